// The things the player treats: dirt, germs, hairs, the dirt film, pimples, swellings, sores
// and tumours.
#include "assets/art/art.h"
#include "assets/art/common.h"

#include <algorithm>
#include <string>

namespace art {

namespace {

// Eyes and mouth are placed and sized in proportion to r, so the face follows the germ's size. The
// pupils' sideways shift is a fixed 1.5 and changes sign between the frames, so the germ looks
// left, then right.
void germFace(cairo_t* cr, double x, double y, double r, bool frame2) {
    for (int i = -1; i <= 1; i += 2) {
        ag::circle(cr, x + i * r * 0.32, y - r * 0.15, r * 0.22);
        ag::setColor(cr, kWhite);
        cairo_fill(cr);
        ag::circle(cr, x + i * r * 0.32 + (frame2 ? 1.5 : -1.5), y - r * 0.12, r * 0.1);
        ag::setColor(cr, ag::rgb(0x1c1420));
        cairo_fill(cr);
    }
    cairo_new_sub_path(cr);
    if (frame2) {
        ag::ellipse(cr, x, y + r * 0.35, r * 0.2, r * 0.14);
        ag::setColor(cr, ag::rgb(0x5a1030));
        cairo_fill(cr);
    } else {
        cairo_arc(cr, x, y + r * 0.2, r * 0.25, rad(20), rad(160));
        ag::strokeRound(cr, ag::rgb(0x3a1030), 2.5);
    }
}

// Germs wriggle between two frames: the spikes turn a little and the face changes.
void germ(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    const std::string& n = s.name;
    // Reads the character before a four-character extension: in "germ_2.png", ten characters long,
    // that is n[5], the '2'. The length test comes first because size() is unsigned and the
    // subtraction would wrap round for a very short name.
    const bool frame2 = n.size() > 6 && n[n.size() - 5] == '2';
    const ag::Color colors[] = {ag::rgb(0x8bd346), ag::rgb(0xb06ef5), ag::rgb(0xff8c42),
                                ag::rgb(0x4ecdc4), ag::rgb(0xff6b9d), ag::rgb(0xf9d423),
                                ag::rgb(0x6c8cff), ag::rgb(0x43d17a)};
    const ag::Color col = colors[(s.index + 7) % 8];
    // Spikes, their knobs and the outline stay inside the canvas.
    const double x = c.cx(), y = c.cy(), r = c.width() * 0.26;
    const double turn = frame2 ? 0.2 : 0;
    // Spikes come before the body so that the blob covers their roots. On a canvas 100 wide, r is
    // 26 and the knobs' centres lie 40.3 from the middle; their radius of 3.5 reaches 43.8, short
    // of the edge at 50.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + turn;
        cairo_move_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        cairo_line_to(cr, x + std::cos(a) * r * 1.5, y + std::sin(a) * r * 1.5);
        ag::strokeRound(cr, col.darker(0.35), 4);
        ag::circle(cr, x + std::cos(a) * r * 1.55, y + std::sin(a) * r * 1.55, 3.5);
        ag::setColor(cr, col.darker(0.35));
        cairo_fill(cr);
    }
    // The seed depends on the index and the frame alone, so a germ keeps its outline each time it
    // is drawn, while its two frames differ: index 3 gives 15 and 16.
    ag::Rng rng(static_cast<std::uint64_t>(s.index) * 5 + (frame2 ? 1 : 0));
    ag::blob(cr, x, y, r * (frame2 ? 1.06 : 1.0), r * (frame2 ? 0.94 : 1.0), 0.08, 8, rng);
    ag::fillShaded(cr, col, y - r, y + r, 3);
    germFace(cr, x, y, r, frame2);
}

void dirt(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    ag::Rng rng(static_cast<std::uint64_t>(s.index) * 13 + s.name.size());
    const ag::Color col =
        s.name.find("big") != std::string::npos ? ag::rgb(0x8d6e3f) : ag::rgb(0xa0804a);
    // Radius plus wobble stays inside the canvas, so no edge is cut straight.
    ag::blob(cr, c.cx(), c.cy(), c.width() * 0.37, c.height() * 0.36, 0.2, 9, rng);
    ag::fillShaded(cr, col, 0, c.height(), 3);
    for (int i = 0; i < 5; ++i) {
        ag::circle(cr, c.cx() + rng.range(-c.width() * 0.25, c.width() * 0.25),
                   c.cy() + rng.range(-c.height() * 0.2, c.height() * 0.2), rng.range(3, 6));
        ag::setColor(cr, col.darker(0.3));
        cairo_fill(cr);
    }
    ag::shine(cr, c.cx() - c.width() * 0.12, c.cy() - c.height() * 0.15, 8, 4, 0.35);
}

void greenDirt(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    // With a fixed seed and an unused spec, the drawing depends on the canvas size alone.
    ag::Rng rng(99);
    ag::blob(cr, c.cx(), c.cy(), c.width() * 0.39, c.height() * 0.36, 0.16, 11, rng);
    ag::fillShaded(cr, ag::rgb(0x9ccc3c, 0.95), 0, c.height(), 3);
    // The margins of 25 and 20 exceed the largest spot radius, 10, so no spot is cut by the canvas
    // edge. The spots are not clipped to the blob.
    for (int i = 0; i < 6; ++i) {
        ag::circle(cr, rng.range(25, c.width() - 25), rng.range(20, c.height() - 20),
                   rng.range(5, 10));
        ag::setColor(cr, ag::rgb(0xd4ef6a, 0.8));
        cairo_fill(cr);
    }
}

// Hair positions on the ear, in order 1 to 33; each tuft grows away from the canal.
const double kHairs[33][2] = {
    {453.970459, 408.26004},  {454.943024, 397.23764},  {388.052338, 360.280273},
    {461.859009, 368.276917}, {405.018158, 414.095398}, {423.929077, 416.256653},
    {374.112274, 448.027008}, {404.045593, 460.130005}, {450.944702, 612.930359},
    {433.006317, 628.707458}, {416.040527, 639.729858}, {333.156616, 662.639099},
    {306.249054, 647.72644},  {290.255798, 642.755615}, {264.320801, 637.784729},
    {220.339386, 592.83075},  {213.315323, 564.950623}, {204.34613, 531.018982},
    {182.409454, 502.92276},  {198.402695, 478.06839},  {192.351196, 454.078522},
    {201.428452, 418.201782}, {236.332626, 421.227509}, {259.241882, 395.292542},
    {266.26593, 372.167145},  {232.33432, 337.371033},  {251.245255, 308.410309},
    {295.226685, 342.341919}, {271.236816, 299.333038}, {282.259186, 288.310669},
    {307.221619, 310.355438}, {353.148163, 297.387939}, {370.113983, 271.452942}};

// Draws a tuft of three strands in the middle of its own image. The table entry sets just the
// direction, from the canal's centre, rounded to (372, 432), through the hair's place.
void earHair(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    const int i = std::clamp(s.index, 1, 33) - 1;
    double dx = kHairs[i][0] - 372, dy = kHairs[i][1] - 432;
    // The lower limit of 1 avoids a division by zero for a hair right on the centre. Hair 7 has dx
    // 2.1 and dy 16.0, so len is about 16.2 and the direction (0.13, 0.99), nearly straight up.
    const double len = std::max(1.0, std::hypot(dx, dy));
    dx /= len;
    dy /= len;
    // Scene y is up, the image's y is down.
    const double ux = dx, uy = -dy;
    // The root lies 12 behind the image's centre and the tips 28 from the root, so the middle
    // strand ends 16 past the centre.
    const double bx = c.cx() - ux * 12, by = c.cy() - uy * 12;
    for (int k = -1; k <= 1; ++k) {
        // Turns the direction by -0.35, 0 and 0.35 radians, about 20 degrees to each side. The k *
        // 4 shift of the first control point bends the outer strands; the middle one stays
        // straight.
        const double spread = k * 0.35;
        const double ex = bx + (ux * std::cos(spread) - uy * std::sin(spread)) * 28;
        const double ey = by + (ux * std::sin(spread) + uy * std::cos(spread)) * 28;
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + ux * 10 + k * 4, by + uy * 10 - k * 4, ex - ux * 6, ey - uy * 6, ex,
                       ey);
        ag::strokeRound(cr, ag::rgb(0x3b2414), 3.2);
    }
}

void tumor(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    const std::string& n = s.name;
    ag::Color col = ag::rgb(0xd95d8a);
    // rfind with start 0 matches at the beginning of the name alone, and case counts:
    // "Tumor_with_shadow.png" matches none of the three prefixes and keeps the pink.
    if (n.rfind("tumor_1", 0) == 0) {
        col = ag::rgb(0xe0703a); // the burner's kind
    } else if (n.rfind("tumor_2", 0) == 0) {
        col = ag::rgb(0xf2c94c); // the pin's kind: a yellow pimple
    } else if (n.rfind("tumor_3", 0) == 0) {
        col = ag::rgb(0x9b5de5); // the laser's kind
    }
    if (n == "Tumor_with_shadow.png") {
        ag::ellipse(cr, c.cx() + 4, c.cy() + 8, c.width() * 0.44, c.height() * 0.36);
        ag::setColor(cr, ag::rgb(0x000000, 0.25));
        cairo_fill(cr);
    }
    ag::Rng rng(n.size() * 7 + static_cast<std::uint64_t>(s.index));
    ag::blob(cr, c.cx(), c.cy(), c.width() * 0.4, c.height() * 0.38, 0.1, 9, rng);
    ag::fillShaded(cr, col, 0, c.height(), 3);
    for (int i = 0; i < 3; ++i) {
        ag::circle(cr, c.cx() + rng.range(-12, 12), c.cy() + rng.range(-10, 10), rng.range(4, 7));
        ag::setColor(cr, col.lighter(0.35));
        cairo_fill(cr);
    }
    ag::shine(cr, c.cx() - 8, c.cy() - 10, 9, 5, 0.6);
}

void earDirt(ag::Canvas& c, const ag::ImageSpec&) {
    // A brown film with smudges over the whole ear; the cotton fades it out.
    cairo_t* cr = c.cr();
    ag::Rng rng(5);
    // The patches are translucent and overlap, so the film is uneven: two at 0.5 hide 75% of what
    // lies below. The margins of 40 need a canvas of more than 80 in each direction.
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(40, c.width() - 40), y = rng.range(40, c.height() - 40);
        ag::blob(cr, x, y, rng.range(22, 50), rng.range(18, 40), 0.25, 8, rng);
        ag::setColor(cr, ag::rgb(0x8a6a2e, rng.range(0.35, 0.6)));
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) {
        ag::circle(cr, rng.range(30, c.width() - 30), rng.range(30, c.height() - 30),
                   rng.range(3, 8));
        ag::setColor(cr, ag::rgb(0x5e4418, 0.55));
        cairo_fill(cr);
    }
}

void pimple(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::circle(cr, c.cx(), c.cy(), c.width() * 0.44);
    ag::fillRadial(cr, c.cx(), c.cy(), c.width() * 0.44, ag::rgb(0xff4d4d, 0.9),
                   ag::rgb(0xff8a8a, 0.2));
    // The head's radius scales with the width, but its shading spans a fixed 16: the two agree on
    // a canvas 40 wide, where the radius is 8.
    ag::circle(cr, c.cx(), c.cy() - 1, c.width() * 0.2);
    ag::fillShaded(cr, ag::rgb(0xffe08a), c.cy() - 8, c.cy() + 8, 2);
    ag::shine(cr, c.cx() - 2, c.cy() - 3, 3, 2, 0.9);
}

// The alpha drives all but the highlight: 0.9 gives 0.9 in the centre, 0.27 at the rim and 0.54 on
// the outline, while the shine stays at 0.5.
void swell(ag::Canvas& c, const ag::Color& col, double alpha) {
    cairo_t* cr = c.cr();
    ag::ellipse(cr, c.cx(), c.cy(), c.width() * 0.46, c.height() * 0.44);
    ag::fillRadial(cr, c.cx(), c.cy() - c.height() * 0.1, c.width() * 0.5, col.alpha(alpha),
                   col.lighter(0.3).alpha(alpha * 0.3));
    ag::ellipse(cr, c.cx(), c.cy(), c.width() * 0.46, c.height() * 0.44);
    ag::strokeRound(cr, col.darker(0.2).alpha(alpha * 0.6), 2.5);
    ag::shine(cr, c.cx() - c.width() * 0.15, c.cy() - c.height() * 0.18, c.width() * 0.12,
              c.height() * 0.07, 0.5);
}
void swellSmall(ag::Canvas& c, const ag::ImageSpec&) {
    swell(c, ag::rgb(0xff6b6b), 0.9);
}
void swellBig(ag::Canvas& c, const ag::ImageSpec&) {
    swell(c, ag::rgb(0xe84a7f), 0.75);
}
void swellOrange(ag::Canvas& c, const ag::ImageSpec&) {
    swell(c, ag::rgb(0xff9f43), 0.85);
}

void swellDots(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::Rng rng(17);
    for (int i = 0; i < 9; ++i) {
        ag::circle(cr, rng.range(10, c.width() - 10), rng.range(8, c.height() - 8),
                   rng.range(3, 5));
        ag::fillOutlined(cr, ag::rgb(0xfff176), 1.5);
    }
}

// The colour is not part of the seed, so a red and a blue sore with the same index and canvas size
// share one outline.
void sore(ag::Canvas& c, const ag::ImageSpec& s, bool red) {
    cairo_t* cr = c.cr();
    ag::Rng rng(static_cast<std::uint64_t>(s.index) * 3 + 1);
    const ag::Color col = red ? ag::rgb(0xe53935) : ag::rgb(0x42a5f5);
    ag::blob(cr, c.cx(), c.cy(), c.width() * 0.41, c.height() * 0.38, 0.12, 9, rng);
    ag::fillRadial(cr, c.cx(), c.cy(), c.width() * 0.45, col, col.lighter(0.4).alpha(0.6));
    // Three scratches, 14 apart, each flatter than the one before: over a width of 10 the first
    // drops 14, the second 9 and the third 4.
    for (int i = 0; i < 3; ++i) {
        const double x = c.cx() - 14 + i * 14;
        cairo_move_to(cr, x - 5, c.cy() - 8 + i * 3);
        cairo_line_to(cr, x + 5, c.cy() + 6 - i * 2);
        ag::strokeRound(cr, col.darker(0.35), 3);
    }
}
void soreRed(ag::Canvas& c, const ag::ImageSpec& s) {
    sore(c, s, true);
}
void soreBlue(ag::Canvas& c, const ag::ImageSpec& s) {
    sore(c, s, false);
}

} // namespace

// swell and sore take extra arguments, so they enter the table through wrappers that fix the
// colour, the alpha or the red flag. A new variant needs both a wrapper and an entry here.
void addTargetArt(ag::DrawerTable& t) {
    t.add("germ", germ);
    t.add("dirt", dirt);
    t.add("green_dirt", greenDirt);
    t.add("ear_hair", earHair);
    t.add("tumor", tumor);
    t.add("ear_dirt", earDirt);
    t.add("pimple", pimple);
    t.add("swell_small", swellSmall);
    t.add("swell_big", swellBig);
    t.add("swell_orange", swellOrange);
    t.add("swell_dots", swellDots);
    t.add("sore_red", soreRed);
    t.add("sore_blue", soreBlue);
}

} // namespace art
