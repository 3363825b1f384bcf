// The dress-up scene's items: rings and tattoos from the strips' taps, ears from the ear
// thumbnails, tattoos dragged and resized, the appreciation lines and the closing line.

#include "scenes/PlayArea_4.h"

#include "engine/math.h"
#include "kit/ZEBButtonImage.h"
#include "scenes/Settings.h"
#include "scenes/play/dressup_layout.h"
#include "scenes/play/kit.h"

#include <algorithm>
#include <cmath>

using namespace dressup;

namespace {

float distance(eng::Vec2 a, eng::Vec2 b) {
    return eng::math::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void PlayArea_4::Blast_At(eng::Vec2 p) {
    Blast_Particle->setPosition(p);
    Burst(Blast_Particle);
}

// A call during the rest is dropped, not queued, and the turn of the lines does not move on. With
// kVocalRest at 2, items put on within two seconds of a praise line get none of their own.
void PlayArea_4::Appreciate() {
    if (Vocal_Busy)
        return;
    PlayAppriciation();
    Vocal_Busy = true;
    ZEBTimer::ZEBScheduleOnce(this, &PlayArea_4::reset_vocal, kVocalRest);
}

void PlayArea_4::reset_vocal(float) {
    Vocal_Busy = false;
}

// Polled by a timer until a ring, an ear and a tattoo have each been put on at least once. Nothing
// here clears the three flags, so an item taken off again still counts. Unscheduling at the end
// makes the line play once; a random bit picks which of the two.
void PlayArea_4::PlayVocal(float) {
    if (!(Ring_Used && Ear_Used && Tattoo_Used))
        return;
    Play_Effect((Random_Bits() & 1) != 0 ? "Doctor you made me look gorgeous.m4a"
                                         : "I look Stunning.m4a");
    ZEBTimer::ZEBUnschedule(this, &PlayArea_4::PlayVocal);
}

// ---- Rings -------------------------------------------------------------------------------------

void PlayArea_4::EarRingAction(ZEBButtonImage* button) {
    if (button == nullptr)
        return;
    const int t = button->fetchTag();
    eng::log("EarRingAction%d", t);
    // Thumbnails are tagged 0 to 14; anything else is not a ring.
    if (t < 0 || t >= static_cast<int>(Ring_Points.size()))
        return;
    // Updated before the comparison, so a second tap on the same thumbnail finds both equal and
    // does nothing. With ring 5 on, a tap on 7 gives previous 5 and current 7: ring 5 goes to
    // kRingOff and ring 7 hangs at Ring_Points[7].
    Previous_Ring = Current_Ring;
    Current_Ring = t;
    if (Current_Ring == Previous_Ring)
        return;
    // Neither -1 nor 0 stands for a hanging ring, so there is nothing to take off and thumbnail 0
    // stays silent.
    if (Previous_Ring != -1 && Previous_Ring != 0) {
        if (t == 0)
            Play_Effect("Button.m4a");
        Ear_Rings[static_cast<std::size_t>(Previous_Ring)]->applyPosition(kRingOff);
    }
    // Returns before Ring_Used is set: taking a ring off does not count towards the closing line.
    if (t == 0)
        return;
    const eng::Vec2 at = Ring_Points[static_cast<std::size_t>(t)];
    Blast_At(at);
    Ear_Rings[static_cast<std::size_t>(t)]->applyPosition(at);
    Play_Effect("Ear ring.m4a");
    Appreciate();
    Ring_Used = true;
}

// ---- Tattoos -----------------------------------------------------------------------------------

void PlayArea_4::TattooAction(ZEBButtonImage* button) {
    if (button == nullptr)
        return;
    const int t = button->fetchTag();
    eng::log("TattooAction");
    // The bound is the strip's 15 thumbnails, so Tattoos must have an entry for each tag from 1 to
    // 14.
    if (t < 0 || t >= kStripThumbs)
        return;
    // Unlike a ring, the previous tattoo stays on, so several can be worn together.
    // Previous_Tattoo serves only to ignore a repeated tap.
    Previous_Tattoo = Current_Tattoo;
    Current_Tattoo = t;
    if (Current_Tattoo == Previous_Tattoo)
        return;
    if (t == 0) {
        Play_Effect("Button.m4a");
        // Several tattoos may be on, so every slot from 1 up is cleared, and each gets its
        // starting scale back for the next time it is chosen.
        for (std::size_t k = 1; k < Tattoos.size(); ++k) {
            Tattoos[k]->applyPosition(kItemOff);
            Tattoos[k]->applyScale(kTattooStartScale);
        }
        Dragged_Tattoo = -1;
        Tattoo_Bigger->applyHidden(true);
        Tattoo_Smaller->applyHidden(true);
        return;
    }
    // A tattoo chosen again jumps back to the tattoo place, keeping its size.
    Blast_At(kTattooPlace);
    Tattoos[static_cast<std::size_t>(t)]->applyPosition(kTattooPlace);
    Play_Effect("Sticker.m4a");
    Appreciate();
    Tattoo_Used = true;
    if (Settings::oneFinger()) {
        Tattoo_Bigger->applyHidden(false);
        Tattoo_Smaller->applyHidden(false);
    }
}

// A valid Dragged_Tattoo wins over Current_Tattoo. Slot 0, -1 and numbers past the end give null,
// so callers must check the result.
ZEBImage* PlayArea_4::Sized_Tattoo() const {
    const auto slot = [this](std::int32_t k) {
        return k >= 1 && k < static_cast<std::int32_t>(Tattoos.size())
                   ? Tattoos[static_cast<std::size_t>(k)]
                   : nullptr;
    };
    ZEBImage* dragged = slot(Dragged_Tattoo);
    return dragged != nullptr ? dragged : slot(Current_Tattoo);
}

bool PlayArea_4::Tattoo_Size_Down() {
    // The two size buttons are shown and hidden together, so one stands for both.
    if (!Tattoo_Bigger->isVisible())
        return Go_On;
    const bool bigger = Tattoo_Bigger->boundingBox().containsPoint(Touch_Point);
    if (!bigger && !Tattoo_Smaller->boundingBox().containsPoint(Touch_Point))
        return Go_On;
    ZEBImage* tattoo = Sized_Tattoo();
    if (tattoo == nullptr)
        return Go_On;
    const float step = bigger ? kTattooSizeStep : -kTattooSizeStep;
    // The clamp holds at both ends: 0.5 less a step of 0.1 stays 0.5, and 1.25 plus a step becomes
    // 1.3, not 1.35.
    tattoo->applyScale(std::clamp(tattoo->fetchScaleX() + step, kTattooSmallest, kTattooLargest));
    Play_Effect("Button.m4a");
    return Go_On;
}

// Allows a drag only for a lone finger. One that hits no tattoo leaves Dragged_Tattoo as it was,
// so a tap on a size button still resizes the tattoo dragged last.
bool PlayArea_4::Tattoo_Pick_Down() {
    if (Touch_Points.size() != 1) {
        Single_Touch = false;
        Dragged_Tattoo = -1;
        return Go_On;
    }
    Single_Touch = true;
    // The highest slot is drawn on top: it is the one the finger takes.
    for (std::size_t k = Tattoos.size() - 1; k >= 1; --k)
        if (Tattoos[k]->boundingBox().containsPoint(Touch_Point)) {
            Dragged_Tattoo = static_cast<std::int32_t>(k);
            break;
        }
    return Go_On;
}

bool PlayArea_4::Tattoo_Pinch_Or_Drag_Move() {
    if (Touch_Points.size() == 2) {
        // Stays false until a new one-finger touch down, so the finger left over from a pinch does
        // not drag a tattoo.
        Single_Touch = false;
        const float now = distance(Touch_Points[0], Touch_Points[1]);
        const float before = distance(Previous_Points[0], Previous_Points[1]);
        // Fingers that were (or are) on one spot give no ratio: the size stays.
        const float factor = now > 0 && before > 0 ? now / before : 1;
        // Each move multiplies the current scale by the change since the last one: fingers going
        // from 100 to 120 apart take 0.5 to 0.6. Overlapping tattoos under Touch_Point all resize.
        for (std::size_t k = 1; k < Tattoos.size(); ++k) {
            ZEBImage* tattoo = Tattoos[k];
            if (tattoo->boundingBox().containsPoint(Touch_Point))
                tattoo->applyScale(
                    std::clamp(tattoo->fetchScaleX() * factor, kTattooSmallest, kTattooLargest));
        }
        return Go_On;
    }
    if (Current_Tattoo == -1 || !Single_Touch || Dragged_Tattoo < 1 ||
        Dragged_Tattoo >= static_cast<std::int32_t>(Tattoos.size()))
        return Go_On;
    ZEBImage* tattoo = Tattoos[static_cast<std::size_t>(Dragged_Tattoo)];
    // The tattoo follows only while the finger is still inside its box; a move that jumps beyond
    // the edge leaves it behind.
    if (tattoo->boundingBox().containsPoint(Touch_Point)) {
        tattoo->applyPosition(Touch_Point);
        eng::log("MOVE");
    }
    return Go_On;
}

// ---- Ears --------------------------------------------------------------------------------------

bool PlayArea_4::Ear_Thumbs_Down() {
    // Taps are ignored while the thumbnail layer is running an action, such as its glide.
    if (Ear_Thumb_Layer->fetchRunAction() != 0)
        return Go_On;
    for (std::size_t i = 0; i < Ear_Thumbs.size(); ++i) {
        // The box as laid out in the thumbnail layer, without the layer's own offset: with the
        // panel open each hit area lies 10 units above its drawn thumbnail.
        if (Open_Category != 2 || !Ear_Thumbs[i]->boundingBox().containsPoint(Touch_Point))
            continue;
        Previous_Ear = Current_Ear;
        Current_Ear = static_cast<std::int32_t>(i);
        // Runs before the new ear is placed, so choosing the same ear again parks it and then puts
        // it back. Previous_Ear can be 0, so Ears[0] must hold a sprite too.
        if (Previous_Ear != -1)
            Ears[static_cast<std::size_t>(Previous_Ear)]->applyPosition(kItemOff);
        if (i != 0) {
            Blast_At(Ear_Points[i]);
            Ears[i]->applyPosition(Ear_Points[i]);
            Play_Effect("Button.m4a");
            // The patient's own ear and its inner part are hidden and shown as a pair, so only the
            // ear is tested.
            if (Ear_Big->isVisible()) {
                Ear_Big->applyHidden(true);
                Ear_Inner_Part->applyHidden(true);
            }
            Ear_Used = true;
            break;
        }
        // Thumbnail 0: the patient's own ear comes back (burst and click even when it shows).
        Play_Effect("Button.m4a");
        Blast_At(Ear_Points[3]);
        Ear_Big->applyHidden(false);
        Ear_Inner_Part->applyHidden(false);
    }
    return Go_On;
}

bool PlayArea_4::Log_Ear_Point_Up() {
    eng::log("\nEar_Points[%d] = (%f, %f);", 0, static_cast<double>(Touch_Point.x),
             static_cast<double>(Touch_Point.y));
    return Go_On;
}
