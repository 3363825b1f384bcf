// The images fit one another and the places the scenes give them: the fits that decide whether
// a task can be done with a natural gesture.
#include "tests/assets/pack_fixture.h"

#include "scenes/play/joystick_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace assettest {
namespace {

constexpr double kPi = 3.14159265358979323846;

Entry sizeOf(const std::string& name) {
    const auto m = manifest();
    const auto it = m.find(name);
    EXPECT_NE(it, m.end()) << name;
    return it == m.end() ? Entry{} : it->second;
}

// Images that the scenes swap inside one sprite keep its size, so its box does not jump.
TEST(PackFits, SwappedImagesShareTheirSize) {
    const std::vector<std::vector<std::string>> groups = {
        {"Sound_on.png", "Sound_off.png", "soundon.png", "soundof.png"},
        {"torch_off.png", "torch_on.png", "torch_off_Black.png"},
        {"char1_eye_ani_1.png", "char1_eye_ani_2.png", "char1_eye_ani_3.png",
         "char1_eye_ani_4.png"},
        {"Dropper_move_1.png", "Dropper_move_2.png", "Dropper_move_1 Black.png"},
        {"scissor1.png", "scissor2.png"},
        {"Plucker_germs_move_1.png", "Plucker_germs_move_2.png"},
        {"Plucker_move_1.png", "Plucker_move_2.png"},
        {"Dropper_Top.png", "Dropper_Top_pressed.png"},
        {"Black_display.png", "PLay_button.png"},
        {"Lasor_beem_2.png", "Lasor_beem_2_2.png"},
        {"Lasor_Beem.png", "Lasor_Beem 2.png"},
        {"Cotton_1.png", "Cotton_2.png"},
        {"Progress_back.png", "Progress_progress.png", "Progress_Glass.png"},
    };
    std::vector<std::vector<std::string>> all = groups;
    for (int c = 1; c <= 4; ++c) {
        const std::string p = "char" + std::to_string(c);
        all.push_back({p + "_face_1.png", p + "_face_2.png", p + "_face_3.png"});
        all.push_back({p + "_eyebrow1.png", p + "_eyebrow2.png", p + "_eyebrow3.png"});
        all.push_back({"Character_" + std::to_string(c) + ".png",
                       "Character_" + std::to_string(c) + "_2.png", "Character_1.png"});
    }
    for (int g = 1; g <= 6; ++g) {
        all.push_back(
            {"Germ" + std::to_string(g) + "_1.png", "Germ" + std::to_string(g) + "_2.png"});
    }
    for (int g = 1; g <= 8; ++g) {
        all.push_back(
            {"germ_" + std::to_string(g) + "_1.png", "germ_" + std::to_string(g) + "_2.png"});
    }
    for (const auto& group : all) {
        const Entry first = sizeOf(group.front());
        for (const std::string& name : group) {
            const Entry e = sizeOf(name);
            EXPECT_TRUE(e.width == first.width && e.height == first.height)
                << name << " is " << e.width << " x " << e.height << ", " << group.front() << " is "
                << first.width << " x " << first.height;
        }
    }
}

// The gear slides between 50 units right of the rail's left edge and 45 left of its right edge.
// Phase 1 starts it at 64 and finishes at 161.5 units from the edge; the ear-machine scene
// starts it at 175, with the handle at full size, and finishes at 68 from the edge. The rail
// sits at x 121.
TEST(PackFits, MachineRailLetsTheGearReachBothEnds) {
    const double w = sizeOf("Base.png").width;
    const double left = 121 - w / 2, right = 121 + w / 2;
    auto draggable = [&](double x) { return x > left + 50 && x < right - 45; };
    EXPECT_TRUE(draggable(64)) << "phase 1 gear out of reach";
    EXPECT_TRUE(draggable(175)) << "ear-machine gear out of reach";
    EXPECT_TRUE(draggable(left + 161.5 + 1)) << "phase 1 cannot finish";
    EXPECT_TRUE(draggable(left + 68 - 1)) << "ear-machine scan cannot finish";
    EXPECT_NEAR((175 - left) / 170, 1.0, 0.05) << "the handle should start at full size";
    // The gear must be big enough to grab where it rests.
    EXPECT_GE(sizeOf("gear.png").width, 60);
}

// The dark mask's hole is the view: the size of Round.png at 1.19 x, centred; and the mask is
// big enough to cover the window wherever the view flies.
TEST(PackFits, DarkMaskHoleMatchesTheViewCircle) {
    Pixels mask("Black_bg.png");
    ASSERT_TRUE(mask.ok());
    const double r = sizeOf("Round.png").width * 1.19 / 2;
    const double cx = mask.width() / 2.0, cy = mask.height() / 2.0;
    EXPECT_GE(mask.width(), 2 * 768);
    EXPECT_GE(mask.height(), 2 * 1024);
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        EXPECT_EQ(mask.alphaAt(cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9), 0)
            << "the hole is too small";
        EXPECT_EQ(mask.alphaAt(cx + std::cos(a) * r * 1.1, cy + std::sin(a) * r * 1.1), 255)
            << "the hole is too big";
    }
    EXPECT_EQ(mask.alphaAt(cx, cy), 0);
    EXPECT_EQ(mask.alphaAt(cx + 760, cy + 1010), 255);
}

// Every target of the inner-ear mission can be brought wholly into the round window by steering
// (the view's centre moves in steps of 5 from its start, stays above y 135 and inside the
// window, and a target counts as in view when its place lies in the view circle's box), and
// can be reached by its tool with the finger inside the window and below the tool's height
// limit. Finger places follow from the held tools' and beams' sizes in the manifest.
TEST(PackFits, EveryMissionTargetCanBeSteeredIntoViewAndReachedByItsTool) {
    using namespace joystick;
    const double half = sizeOf("Round.png").width * kViewScale / 2; // the box's half width
    const double hole = half;                                       // and the hole's radius
    const auto gridNear = [](double want, double start, double low, double high) {
        double v = start + std::round((want - start) / kStep) * kStep;
        while (v < low)
            v += kStep;
        while (v > high)
            v -= kStep;
        return v;
    };
    struct Set {
        const Place* places;
        std::size_t count;
        const char* file; // one image of the set, for its size
        Probe_Index tool;
    };
    const Set sets[] = {
        {kDirts.data(), kDirts.size(), "Dirt(1).png", Bud_Tool},
        {kBurnerTumors.data(), kBurnerTumors.size(), "tumor_1_1.png", Burner_Tool},
        {kPinTumors.data(), kPinTumors.size(), "tumor_2_1.png", Pin_Tool},
        {kLaserTumors.data(), kLaserTumors.size(), "tumor_3_1.png", Laser_Tool},
        {kGerms.data(), kGerms.size(), "germ_1_1.png", Gun_Tool},
    };
    for (const Set& set : sets) {
        const Entry target = sizeOf(set.file);
        const Probe_Row& row = kProbes[set.tool];
        const Entry held = sizeOf(row.held);
        const Entry beam = row.flicker != nullptr ? sizeOf(row.flicker[0]) : Entry{};
        const double above = (1 - row.heldAnchor.y) * held.height; // finger to the held top
        for (std::size_t i = 0; i < set.count; ++i) {
            const Place t = set.places[i];
            SCOPED_TRACE(std::string(row.name) + " target " + std::to_string(i + 1));
            // The view's nearest place to the target on its grid and within its limits.
            const double vx = gridNear(t.x, kViewStart.x, 0, 768);
            const double vy = gridNear(t.y, kViewStart.y, kViewFloor + kStep / 2, 1024);
            EXPECT_LE(std::fabs(t.x - vx), half);
            EXPECT_LE(std::fabs(t.y - vy), half);
            // ... where the whole target shows through the hole.
            const double reach = std::hypot(t.x - vx, t.y - vy) +
                                 std::hypot(target.width / 2.0, target.height / 2.0);
            EXPECT_LE(reach, hole) << "the target shows only in part";
            // The finger that puts the tool's contact point on the target's place.
            double fx = t.x;
            double fy = 0; // every contact below sets it
            switch (row.contact) {
            case Contact::Held_Top:
                fy = t.y - above;
                break;
            case Contact::Held_Bottom:
                fy = t.y + row.heldAnchor.y * held.height;
                break;
            case Contact::Beam_Top:
                fy = t.y - (above + row.attachAtMove.y + beam.height / 2.0 + row.contactDy);
                break;
            case Contact::Beam_Left:
                fx = t.x + row.heldAnchor.x * held.width - row.attachAtMove.x + beam.width / 2.0;
                fy = t.y - above - row.attachAtMove.y;
                break;
            }
            EXPECT_TRUE(fx >= 0 && fx <= 768 && fy >= 0 && fy <= 1024)
                << "the finger would be at (" << fx << ", " << fy << ")";
            EXPECT_LT(fy, row.worksBelow) << "the tool does not work that high";
        }
    }
}

// Older phone GPUs and many WebGL implementations cannot hold textures above 2048 pixels.
TEST(PackFits, EveryImageFitsA2048PixelTexture) {
    for (const auto& [name, entry] : manifest()) {
        EXPECT_LE(entry.width, 2048) << name;
        EXPECT_LE(entry.height, 2048) << name;
    }
}

// The big ear lies above the canal and everything in it, so it is open where the canal image
// lies at scale 1: Ear_big at (371, 439), Ear_black_part_big at (372.059082, 432.033783).
TEST(PackFits, BigEarIsOpenOverTheCanal) {
    Pixels ear("Ear_big.png");
    ASSERT_TRUE(ear.ok());
    const Entry canal = sizeOf("Ear_black_part_big.png");
    const double ox = 372.059082 - 371 + ear.width() / 2.0;
    const double oy = 432.033783 - 439 + ear.height() / 2.0;
    const double rx = canal.width / 2.0, ry = canal.height / 2.0;
    for (int i = 0; i < 24; ++i) {
        const double a = i * kPi / 12;
        EXPECT_EQ(ear.alphaAt(ox + std::cos(a) * rx * 0.92, oy + std::sin(a) * ry * 0.92), 0)
            << "ear covers the canal at angle " << i * 15;
    }
    EXPECT_EQ(ear.alphaAt(ox, oy), 0);
    // ... and solid around it: the rim above and behind the opening.
    EXPECT_EQ(ear.alphaAt(ox, oy + ry + 40), 255);
    EXPECT_EQ(ear.alphaAt(ox - rx - 20, oy), 255);
    // The inner part fills the opening (seen through it when the canal is small).
    const Entry inner = sizeOf("Ear_inner_part.png");
    EXPECT_LE(std::fabs(370 - 372.06) + rx, inner.width / 2.0);
    EXPECT_LE(std::fabs(451 - 432.03) + ry, inner.height / 2.0);
}

// Phase 1's dropper is held at scale 1.1, flipped vertically and turned -50 degrees; parked at
// a target, its tip must sit on the drop it gives: about (71, -55) from the dropper's centre.
TEST(PackFits, PhaseOneDropperTipMeetsItsDrop) {
    Pixels dropper("Dropper_move_1.png");
    ASSERT_TRUE(dropper.ok());
    // The tip is the topmost opaque row's centre, in the image (y up from the centre).
    double tipY = 0;
    for (int y = dropper.height() - 1; y >= 0; --y) {
        if (dropper.alphaAt(dropper.width() / 2.0, y) > 128) {
            tipY = y - dropper.height() / 2.0;
            break;
        }
    }
    const double fx = 0, fy = -tipY * 1.1; // flip, then scale
    const double a = 50 * kPi / 180;       // -50 clockwise = 50 counter-clockwise
    const double wx = fx * std::cos(a) - fy * std::sin(a);
    const double wy = fx * std::sin(a) + fy * std::cos(a);
    // Drop 1 hangs at (486, 471) while the dropper is parked at (414, 526).
    EXPECT_NEAR(wx, 486 - 414, 6);
    EXPECT_NEAR(wy, 471 - 526, 6);
}

// At rest after the slide-in the shelf's column (5 thumbnails, 20 apart, its top 10 below the
// window's edge, slid down 250 and scaled 0.9 about the centre) shows patients 1 to 4 wholly
// above the shelf line (322), with at most a tenth of thumbnail 1 past the top edge.
TEST(PackFits, PatientThumbnailsStandAboveTheShelfLine) {
    const Entry thumb = sizeOf("Character_1_thumb.png");
    for (int n = 0; n <= 4; ++n) {
        const Entry e = sizeOf("Character_" + std::to_string(n) + "_thumb.png");
        EXPECT_EQ(e.height, thumb.height) << n;
    }
    const double h = thumb.height;
    const auto onScreen = [](double y) { return 250 + 512 + 0.9 * (y - 512); };
    EXPECT_GT(onScreen(1024 - 10 - 4 * (h + 20) - h), 322);
    EXPECT_LT(onScreen(1024 - 10 - (h + 20)) - 1024, 0.1 * 0.9 * h);
    // The walking patient stands on the shelf: feet at 580 - h/2, the shelf top at 161 + h/2.
    const double feet = 580 - sizeOf("Character_1.png").height / 2.0;
    const double shelfTop = 161 + sizeOf("Shelf_char_sel.png").height / 2.0;
    EXPECT_NEAR(feet, shelfTop, 8);
}

// The joystick's radius comes from the base's width; the knob must fit inside it.
TEST(PackFits, JoystickKnobFitsTheBase) {
    const double r = sizeOf("Joy_Sticks.png").width / 2.0;
    EXPECT_GE(r, 70) << "too small to steer in eight directions";
    EXPECT_LT(sizeOf("cursor.png").width, r);
    // The base stands at (670, 230) and must stay above the shelf and inside the window.
    EXPECT_LE(670 + r, 768);
    EXPECT_GE(230 - r, 100);
}

// Targets are whole shapes: nothing of them is cut off by the image's edge (a straight cut would
// show as a hard line on the ear).
TEST(PackFits, TargetsAreNotCutByTheirImageEdges) {
    for (const auto& [name, entry] : manifest()) {
        if (entry.role != "target" || name == "Ear_dirt.png") {
            continue; // the dirt film is a wash over the whole ear
        }
        Pixels img(name);
        ASSERT_TRUE(img.ok()) << name;
        int worst = 0;
        for (int x = 0; x < img.width(); ++x) {
            worst = std::max({worst, img.alphaAt(x, 0), img.alphaAt(x, img.height() - 1)});
        }
        for (int y = 0; y < img.height(); ++y) {
            worst = std::max({worst, img.alphaAt(0, y), img.alphaAt(img.width() - 1, y)});
        }
        EXPECT_LT(worst, 60) << name << " is cut at its edge";
    }
}

// Each ear ring hangs from the lobe of the dress-up ear (the big ear at half size, at (381, 439)):
// the ring's top edge, at its place plus half its height, is the lobe's piercing, about
// (431, 339); ring 4 is a stud, centred on it.
TEST(PackFits, EarRingsHangFromTheLobe) {
    const double ringY[] = {303.439423, 300,        300,        335,        309.274811,
                            312.300537, 290,        300,        313.381165, 310.355438,
                            308.410309, 306.249054, 302.358795, 300};
    for (int k = 1; k <= 14; ++k) {
        const Entry e = sizeOf("Ear_Ring" + std::to_string(k) + ".png");
        const double top = k == 4 ? ringY[k - 1] : ringY[k - 1] + e.height / 2.0;
        EXPECT_NEAR(top, 339, 6) << "Ear_Ring" << k;
    }
    // The piercing is on the ear: opaque in Ear_big at (431, 339) mapped back to full size.
    Pixels ear("Ear_big.png");
    ASSERT_TRUE(ear.ok());
    EXPECT_EQ(
        ear.alphaAt((431 - 381) * 2 + ear.width() / 2.0, (339 - 439) * 2 + ear.height() / 2.0),
        255);
}

} // namespace
} // namespace assettest
