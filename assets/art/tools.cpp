// The tools of the three treatment phases and the ear machine. Where a tool has a working
// point that the touch logic tests (a tip, a nozzle, a needle), the drawing puts it there.
#include "assets/art/art.h"
#include "assets/art/common.h"

#include <string>

namespace art {

namespace {

// The test is an exact match on the role text. The upward dropper and the torch ask it after their
// normal drawing is done, so one drawer serves both the coloured picture and its dark target
// shape.
bool isOutline(const ag::ImageSpec& s) {
    return s.role == "outline";
}

// Outline images are the tool's silhouette: a dark, half transparent target shape.
void silhouette(ag::Canvas& c) {
    // This has to be the last step of a drawer, because it recolours whatever is already on the
    // canvas and anything painted later would keep its own colour.
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // With IN the new colour is kept in proportion to the alpha already there, so the paint covers
    // the whole canvas yet empty pixels stay empty. A glass pixel of alpha 0.85 ends at 0.55 *
    // 0.85, about 0.47, while an opaque one ends at 0.55. The save and restore around it keep this
    // operator from leaking into later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_IN);
    ag::setColor(cr, ag::rgb(0x1a1a2a, 0.55));
    cairo_paint(cr);
    cairo_restore(cr);
}

// Draws a bottle around the vertical axis x, starting at top, with its parts given as fractions of
// w and h. The three spray drawers differ just in placement, size, facing and body colour.
void sprayBottle(cairo_t* cr, double x, double top, double w, double h, bool right,
                 const ag::Color& body) {
    // The sign mirrors the offsets measured from the axis: +1 puts the nozzle on the right and the
    // trigger lever on the left, -1 swaps them.
    const double d = right ? 1 : -1;
    // Trigger head with the nozzle pointing sideways at the top.
    ag::roundRect(cr, x - w * 0.22, top + h * 0.02, w * 0.44, h * 0.22, 8);
    ag::fillShaded(cr, ag::rgb(0xf2f2f2), top, top + h * 0.24, 3);
    const double nx = x + d * w * 0.22;
    // A rectangle is given by its left edge, so the sign alone can't mirror it. Facing right it
    // starts at nx - 2; facing left it starts a full nozzle length further out and ends at nx + 2.
    // Either way it overlaps the head by 2 units and leaves no gap.
    ag::roundRect(cr, right ? nx - 2 : nx - w * 0.28 + 2, top + h * 0.04, w * 0.28, h * 0.07, 4);
    ag::fillOutlined(cr, ag::rgb(0xdedede), 3);
    cairo_move_to(cr, x - d * w * 0.05, top + h * 0.22);
    cairo_line_to(cr, x - d * w * 0.3, top + h * 0.36);
    ag::strokeRound(cr, ag::rgb(0x8a8a8a), 7);
    // Body.
    ag::roundRect(cr, x - w * 0.3, top + h * 0.24, w * 0.6, h * 0.74, w * 0.16);
    ag::fillShaded(cr, body, top + h * 0.24, top + h * 0.98, 4);
    ag::roundRect(cr, x - w * 0.22, top + h * 0.5, w * 0.44, h * 0.24, 6);
    ag::fillOutlined(cr, kWhite, 2);
    ag::heart(cr, x, top + h * 0.62, w * 0.2);
    ag::setColor(cr, ag::rgb(0xff5a7a));
    cairo_fill(cr);
    ag::shine(cr, x - w * 0.16, top + h * 0.4, w * 0.06, h * 0.1, 0.6);
}

void sprayStanding(ag::Canvas& c, const ag::ImageSpec&) {
    // Starting at 2 and giving up 4 units of height leaves a margin of 2 at the top and bottom for
    // the outline.
    sprayBottle(c.cr(), c.cx(), 2, c.width() * 0.95, c.height() - 4, true, ag::rgb(0x4fc3f7));
}
void sprayRight(ag::Canvas& c, const ag::ImageSpec&) {
    // Nozzle at the top right edge: the mist starts about (66, 55) from the centre.
    sprayBottle(c.cr(), c.cx() - 12, 20, c.width() * 0.8, c.height() - 22, true, ag::rgb(0x4fc3f7));
}
void sprayLeft(ag::Canvas& c, const ag::ImageSpec& s) {
    // The file name picks the variant: the phase 2 spray is green, and any other image that uses
    // this drawer gets the violet body.
    const ag::Color body = s.name == "Phase2_Spray.png" ? ag::rgb(0x7ee081) : ag::rgb(0xb388ff);
    // The axis is moved right by a tenth of the width to make room for the nozzle, whose outer end
    // lies half of the bottle's w to the left: 0.1 - 0.4 puts it about 0.3 of the canvas width
    // left of the centre.
    sprayBottle(c.cr(), c.cx() + c.width() * 0.1, 2, c.width() * 0.8, c.height() - 4, false, body);
}

// Draws a stick between two points with a cotton tip on both ends. The tip value is the half
// height of the cotton, which stands upright however the stick leans.
void cottonBud(cairo_t* cr, double x0, double y0, double x1, double y1, double tip) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    // A wide dark stroke goes under a narrower light one along the same line. The difference of 8
    // and 4 leaves an edge of 2 units on both sides; in the other order the dark stroke would hide
    // the light one.
    ag::strokeRound(cr, ag::rgb(0x5aa0d8), 8);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    ag::strokeRound(cr, ag::rgb(0xbfe3ff), 4);
    // The tips come after the stick so that they cover its ends.
    for (int i = 0; i < 2; ++i) {
        const double x = i ? x1 : x0, y = i ? y1 : y0;
        ag::ellipse(cr, x, y, tip * 0.55, tip);
        ag::fillShaded(cr, kWhite, y - tip, y + tip, 2.5);
    }
}

void earbud(ag::Canvas& c, const ag::ImageSpec&) {
    // Tips at the very top and bottom, where the probes of the touch logic look.
    cottonBud(c.cr(), c.cx(), 15, c.cx(), c.height() - 15, 14);
}

void earbudBox(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < 5; ++i) {
        // The upper ends are spaced 16 apart and the lower ends 14, so the buds fan out: the first
        // runs from x 22 to 34, the last from 86 to 90. Their lower tips reach y 47, behind the
        // box front.
        cottonBud(cr, 22 + i * 16, 14, 34 + i * 14, 40, 7);
    }
    // The front begins at y 28 and is painted after the buds, which makes them look as if they
    // stand inside the box.
    ag::roundRect(cr, 8, 28, c.width() - 16, c.height() - 32, 10);
    ag::fillShaded(cr, ag::rgb(0x8ed0ff), 28, c.height(), 3);
    ag::text(cr, "BUDS", c.cx(), 50, 18, kWhite, ag::rgb(0x2f7fb8), 4, c.width() - 30);
}

void dropsBottle(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double x = c.cx(), h = c.height();
    // The parts are stacked from the top with small overlaps: bulb 4 to 38, collar 34 to 50, body
    // from 48 down to h - 4. Painting them in this order lets the lower part hide the seam above
    // it.
    ag::roundRect(cr, x - 10, 4, 20, 34, 8);
    ag::fillShaded(cr, ag::rgb(0xff6f91), 4, 38, 3);
    ag::roundRect(cr, x - 16, 34, 32, 16, 4);
    ag::fillOutlined(cr, kWhite, 3);
    ag::roundRect(cr, 6, 48, c.width() - 12, h - 52, 14);
    ag::fillShaded(cr, ag::rgb(0x9be7c4), 48, h, 3);
    ag::roundRect(cr, 12, 70, c.width() - 24, 36, 6);
    ag::fillOutlined(cr, kWhite, 2);
    ag::droplet(cr, x, 88, 14, 20);
    ag::setColor(cr, ag::rgb(0x3aa0ff));
    cairo_fill(cr);
}

void dryer(ag::Canvas& c, const ag::ImageSpec& s) {
    // Barrel pointing up and right; the air leaves from the top right corner.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const ag::Color body = ag::rgb(0xff7eb6);
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.5);
    // In cairo's downward y axis a negative angle turns counterclockwise, which lifts the right
    // end of the barrel. The origin was moved to the canvas centre first, so the offsets below are
    // measured from there and the turn is about that point.
    cairo_rotate(cr, rad(-35));
    // The grip is drawn before the barrel because its top, at -0.02 h, reaches under the barrel's
    // lower edge at 0.02 h.
    ag::roundRect(cr, -w * 0.14, -h * 0.02, w * 0.2, h * 0.52, 12);
    ag::fillShaded(cr, body.darker(0.1), 0, h * 0.5, 4);
    ag::roundRect(cr, -w * 0.38, -h * 0.32, w * 0.72, h * 0.34, h * 0.17);
    ag::fillShaded(cr, body, -h * 0.32, h * 0.02, 4);
    ag::roundRect(cr, w * 0.26, -h * 0.28, w * 0.16, h * 0.26, 6);
    ag::fillShaded(cr, ag::rgb(0x9aa5b1), -h * 0.28, 0, 4);
    ag::circle(cr, -w * 0.22, -h * 0.15, h * 0.09);
    ag::fillOutlined(cr, ag::rgb(0xffe066), 3);
    cairo_restore(cr);
    // The extra highlight belongs to the image held in the hand. It comes after the restore, so
    // its position is in plain canvas coordinates and doesn't tilt with the barrel.
    if (s.role == "held-tool") {
        ag::shine(cr, w * 0.4, h * 0.3, 16, 6, 0.6);
    }
}

void dropperUp(ag::Canvas& c, const ag::ImageSpec& s) {
    // Glass tip at the top centre (the drop hangs from it), rubber bulb at the bottom.
    cairo_t* cr = c.cr();
    const double x = c.cx(), h = c.height();
    // The name selects the squeezed frame; the glass, liquid and collar are identical in both
    // frames, so swapping them makes just the bulb move.
    const bool pressed = s.name == "Dropper_move_2.png";
    cairo_move_to(cr, x - 4, 2);
    cairo_line_to(cr, x + 4, 2);
    cairo_line_to(cr, x + 12, 40);
    cairo_line_to(cr, x + 12, h * 0.62);
    cairo_line_to(cr, x - 12, h * 0.62);
    cairo_line_to(cr, x - 12, 40);
    cairo_close_path(cr);
    ag::fillOutlined(cr, ag::rgb(0xd8f1ff, 0.85), 3);
    // The liquid starts at y 52 and ends at 0.55 h, which needs a canvas taller than about 95. At
    // a height of 200 it ends at 110, above the glass end at 124, which the collar from 120 to 132
    // covers.
    cairo_rectangle(cr, x - 8, 52, 16, h * 0.55 - 52);
    ag::setColor(cr, ag::rgb(0x7cc8ff, 0.8));
    cairo_fill(cr);
    ag::roundRect(cr, x - 16, h * 0.6, 32, 12, 4);
    ag::fillOutlined(cr, ag::rgb(0xeeeeee), 3);
    const double bw = pressed ? 20 : 25, bh = pressed ? 24 : 30;
    // The centre is placed one half height below a fixed upper edge, so squeezing pulls in the
    // lower end and the sides while the bulb stays attached to the collar. Its height goes from 60
    // to 48 and its width from 50 to 40.
    ag::ellipse(cr, x, h * 0.6 + 14 + bh, bw, bh);
    ag::fillShaded(cr, ag::rgb(0xff5a7a), h * 0.6, h, 4);
    if (isOutline(s)) {
        silhouette(c);
    }
}

void torch(ag::Canvas& c, const ag::ImageSpec& s) {
    // Lens at the left: the light goes out to the left (the scenes turn the torch to the ear).
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The lit state comes from the file name and changes the lens and the switch colour. Other
    // names give the unlit torch.
    const bool on = s.name == "torch_on.png";
    ag::roundRect(cr, w * 0.3, h * 0.22, w * 0.66, h * 0.56, h * 0.22);
    ag::fillShaded(cr, ag::rgb(0xff9f1c), h * 0.22, h * 0.78, 4);
    cairo_move_to(cr, w * 0.32, h * 0.2);
    cairo_line_to(cr, w * 0.1, h * 0.04);
    cairo_line_to(cr, w * 0.1, h * 0.96);
    cairo_line_to(cr, w * 0.32, h * 0.8);
    cairo_close_path(cr);
    ag::fillShaded(cr, ag::rgb(0xffc94d), 0, h, 4);
    // This path is laid before the branch, and both branches begin by filling it. The lit one then
    // adds a smaller white core on top.
    ag::ellipse(cr, w * 0.09, h * 0.5, w * 0.06, h * 0.44);
    if (on) {
        ag::fillOutlined(cr, ag::rgb(0xfffbd0), 3);
        ag::ellipse(cr, w * 0.09, h * 0.5, w * 0.05, h * 0.3);
        ag::setColor(cr, ag::rgb(0xffffff));
        cairo_fill(cr);
    } else {
        ag::fillOutlined(cr, ag::rgb(0x9aa5b1), 3);
    }
    ag::roundRect(cr, w * 0.55, h * 0.14, w * 0.12, h * 0.16, 4);
    ag::fillOutlined(cr, on ? ag::rgb(0x4cd964) : ag::rgb(0xff3b30), 3);
    ag::shine(cr, w * 0.6, h * 0.34, w * 0.2, h * 0.06, 0.5);
    if (isOutline(s)) {
        silhouette(c);
    }
}

void torchLight(ag::Canvas& c, const ag::ImageSpec&) {
    // A cone widening to the left from the torch's lens at the right edge.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_move_to(cr, w, h * 0.42);
    cairo_line_to(cr, 10, 8);
    // The control points lie left of the canvas, so the curve bulges to about x -12 at its middle
    // and the canvas edge cuts it. The beam therefore has no visible rounded end there.
    cairo_curve_to(cr, -20, h * 0.35, -20, h * 0.65, 10, h - 8);
    cairo_line_to(cr, w, h * 0.58);
    cairo_close_path(cr);
    // The gradient runs from right to left: offset 0 is at the lens with alpha 0.75, and offset 1
    // at the far end with 0.12, so the light fades with distance.
    cairo_pattern_t* p = cairo_pattern_create_linear(w, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.7, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.96, 0.6, 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern; this gives up the one obtained at
    // creation, which would otherwise leak with each image drawn.
    cairo_pattern_destroy(p);
}

void hintHand(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double x = c.cx();
    // The pointing finger goes first, with its tip at the top centre. The palm then covers its
    // lower part from y 44 to 66, so no outline shows across the joint.
    ag::roundRect(cr, x - 12, 6, 24, 60, 12);
    ag::fillOutlined(cr, kSkin, 4);
    ag::roundRect(cr, x - 34, 44, 68, 62, 24);
    ag::fillShaded(cr, kSkin, 44, 106, 4);
    for (int i = 0; i < 3; ++i) {
        // The left edges come out at x - 12, x and x + 12 with a width of 18, so a folded finger
        // overlaps the one before it by 6 units.
        ag::roundRect(cr, x - 2 + i * 12 - 10, 46, 18, 28, 9);
        ag::fillOutlined(cr, kSkin, 3);
    }
    ag::roundRect(cr, x - 30, 100, 60, 16, 6);
    ag::fillOutlined(cr, ag::rgb(0x4aa3ff), 3);
}

void arrow(ag::Canvas& c, const ag::ImageSpec&) {
    // Points to the right; the scenes rotate and flip it toward each target.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The outline is symmetric about half the height and ends in a point at w - 6, so flipping it
    // vertically leaves the same shape.
    cairo_move_to(cr, 6, h * 0.34);
    cairo_line_to(cr, w * 0.56, h * 0.34);
    cairo_line_to(cr, w * 0.56, h * 0.08);
    cairo_line_to(cr, w - 6, h * 0.5);
    cairo_line_to(cr, w * 0.56, h * 0.92);
    cairo_line_to(cr, w * 0.56, h * 0.66);
    cairo_line_to(cr, 6, h * 0.66);
    cairo_close_path(cr);
    ag::fillShaded(cr, ag::rgb(0xffd23f), 0, h, 4);
}

void scissors(ag::Canvas& c, const ag::ImageSpec& s) {
    // Blades point up; the tip is at the top centre, where the cutting square sits.
    cairo_t* cr = c.cr();
    const double x = c.cx(), h = c.height();
    // The angle is in radians and is applied to both halves in opposite directions: 0.22 opens the
    // blades by about 25 degrees in total, 0.06 leaves them nearly closed at about 7.
    const double open = s.name == "scissor1.png" ? 0.22 : 0.06;
    // Draws one half per pass about the shared pivot at 0.55 h. The save and restore inside the
    // loop keep the second half from adding its turn to that of the first.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, x, h * 0.55);
        cairo_rotate(cr, side * open);
        cairo_move_to(cr, 0, 0);
        // The blade reaches 0.53 h above the pivot, which brings its point to about 0.02 h from
        // the top edge when nearly closed. Moving the pivot or the length moves the cutting point.
        cairo_line_to(cr, side * 3, -h * 0.53);
        cairo_line_to(cr, side * 12, -h * 0.2);
        cairo_close_path(cr);
        ag::fillShaded(cr, kMetal, -h * 0.5, 0, 3);
        cairo_move_to(cr, 0, 0);
        // The handle lies on the opposite side from its blade, so the two halves cross at the
        // pivot as real scissors do.
        cairo_line_to(cr, -side * 16, h * 0.18);
        ag::strokeRound(cr, ag::rgb(0xff5a5f), 9);
        ag::circle(cr, -side * 20, h * 0.3, 13);
        ag::strokeRound(cr, ag::rgb(0xff5a5f), 8);
        cairo_restore(cr);
    }
    ag::circle(cr, x, h * 0.55, 4);
    ag::setColor(cr, ag::rgb(0x555555));
    cairo_fill(cr);
}

void hand(ag::Canvas& c, const ag::ImageSpec&) {
    // An open hand reaching in from the left, palm up: it holds the tools and takes the germs.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The sleeve starts 20 units outside the canvas, so its rounded left corners are cut off and
    // the arm seems to continue beyond the image.
    ag::roundRect(cr, -20, h * 0.42, w * 0.35, h * 0.42, 18);
    ag::fillShaded(cr, ag::rgb(0x4aa3ff), h * 0.42, h * 0.84, 4);
    ag::roundRect(cr, w * 0.24, h * 0.4, w * 0.52, h * 0.44, h * 0.2);
    ag::fillShaded(cr, kSkin, h * 0.4, h * 0.84, 4);
    for (int i = 0; i < 4; ++i) {
        // The step of 0.095 h is slightly less than the finger height of 0.1 h, so neighbours
        // touch without a gap. The length drops by 8 per finger, making the last one 24 shorter
        // than the first.
        const double y = h * 0.44 + i * h * 0.095;
        ag::roundRect(cr, w * 0.6, y, w * 0.36 - i * 8, h * 0.1, h * 0.05);
        ag::fillOutlined(cr, kSkin, 3);
    }
    ag::roundRect(cr, w * 0.5, h * 0.22, w * 0.12, h * 0.28, w * 0.06);
    ag::fillOutlined(cr, kSkin, 3);
}

void drop(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::droplet(cr, c.cx(), c.cy(), c.width() - 6, c.height() - 6);
    ag::fillShaded(cr, ag::rgb(0x5cc8ff, 0.9), 0, c.height(), 2);
    ag::shine(cr, c.cx() - 3, c.cy() + 2, 2.5, 4, 0.9);
}

void machineBase(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    ag::roundRect(cr, 2, 8, w - 4, h - 12, 16);
    ag::fillShaded(cr, ag::rgb(0x5c6bc0), 8, h - 4, 4);
    ag::roundRect(cr, 40, 14, w - 80, 14, 7);
    ag::fillOutlined(cr, ag::rgb(0x2a2f5a), 2);
    for (int i = 0; i < 3; ++i) {
        // Spreads the three knobs evenly: x is 22 for the first, w / 2 for the second and w - 22
        // for the third.
        ag::circle(cr, 22 + i * (w - 44) / 2, h - 18, 7);
        ag::fillOutlined(cr, ag::rgb(0xffd23f), 2);
    }
}

void machineGear(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double x = c.cx(), y = c.cy(), r = c.width() * 0.46;
    // Clears the current point, so the first line_to of the loop acts as a move_to and no stray
    // line leads in from an earlier shape.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of 18 degrees alternate between the full radius and 0.8 of it, giving ten
        // teeth. Both corners of a step lie 0.14 radians, about 8 degrees, to either side, so a
        // step takes 16 degrees and the remaining 2 form the steep flank.
        const double a = i * kPi / 10, rr = (i % 2 == 0) ? r : r * 0.8;
        cairo_line_to(cr, x + std::cos(a - 0.14) * rr, y + std::sin(a - 0.14) * rr);
        cairo_line_to(cr, x + std::cos(a + 0.14) * rr, y + std::sin(a + 0.14) * rr);
    }
    cairo_close_path(cr);
    ag::fillShaded(cr, ag::rgb(0xffb703), y - r, y + r, 4);
    ag::circle(cr, x, y, r * 0.42);
    ag::fillOutlined(cr, ag::rgb(0xfb8500), 3);
    ag::circle(cr, x, y, r * 0.14);
    ag::fillOutlined(cr, ag::rgb(0x6b3e00), 2);
}

void machineHandle(ag::Canvas& c, const ag::ImageSpec&) {
    // An arm rising from the machine at the left, over to the opener at (0.92, 0.15) of the
    // image: that point sits in the ear canal and the arm grows about it.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The anchor's 0.15 is counted from the bottom of the image, while cairo counts down from the
    // top, hence 0.85 here. The jaws and the end of the arm are placed relative to this point, so
    // it must change together with the anchor.
    const double tx = w * 0.92, ty = h * 0.85;
    cairo_move_to(cr, w * 0.08, h - 10);
    cairo_curve_to(cr, w * 0.1, h * 0.2, w * 0.5, h * 0.1, tx - 40, ty - 28);
    ag::strokeRound(cr, ag::rgb(0x2a2f5a), 24);
    cairo_move_to(cr, w * 0.08, h - 10);
    cairo_curve_to(cr, w * 0.1, h * 0.2, w * 0.5, h * 0.1, tx - 40, ty - 28);
    ag::strokeRound(cr, ag::rgb(0x7986cb), 15);
    // The two jaws of the opener around the anchor point.
    cairo_move_to(cr, tx - 44, ty - 36);
    cairo_line_to(cr, w - 2, ty - 20);
    // This corner of the upper jaw is exactly the anchor, and the lower jaw ends 4 units away from
    // it. The opener therefore stays in place when the image is scaled about that point.
    cairo_line_to(cr, tx, ty);
    cairo_close_path(cr);
    ag::fillOutlined(cr, kMetal, 3);
    cairo_move_to(cr, tx - 44, ty - 20);
    cairo_line_to(cr, w - 2, ty + 18);
    cairo_line_to(cr, tx - 4, ty + 4);
    cairo_close_path(cr);
    ag::fillOutlined(cr, kMetal.darker(0.1), 3);
    // The joint is painted last, over the end of the arm and the back of both jaws.
    ag::circle(cr, tx - 40, ty - 28, 9);
    ag::fillOutlined(cr, ag::rgb(0xffd23f), 3);
}

void cotton(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    // The fixed seed gives the same sequence of numbers on each call, so the stains don't depend
    // on which images were drawn before. Just the dirty variant takes numbers from it.
    ag::Rng rng(21);
    const bool dirty = s.name == "Cotton_2.png";
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7;
        // The seven puffs sit on a flattened ring of 22 by 16. With their radius of 20 the ball
        // reaches 42 units to the sides and 36 up and down from the centre.
        const double x = c.cx() + std::cos(a) * 22, y = c.cy() + std::sin(a) * 16;
        ag::circle(cr, x, y, 20);
        if (dirty) {
            ag::setColor(cr, ag::rgb(0x9c7a3c, 0.75));
            cairo_fill(cr);
        } else {
            ag::fillShaded(cr, kWhite, y - 20, y + 20, 3);
        }
    }
    // The middle puff is laid here and filled by whichever branch follows.
    ag::circle(cr, c.cx(), c.cy(), 24);
    if (dirty) {
        ag::setColor(cr, ag::rgb(0x8a6a30, 0.8));
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            ag::circle(cr, c.cx() + rng.range(-30, 30), c.cy() + rng.range(-20, 20),
                       rng.range(4, 9));
            ag::setColor(cr, ag::rgb(0x5a4218, 0.7));
            cairo_fill(cr);
        }
    } else {
        // An outline width of 0 lets this puff cover the inner outlines of the ring without adding
        // one of its own, so the ball reads as one soft mass.
        ag::fillShaded(cr, kWhite, c.cy() - 24, c.cy() + 24, 0);
        ag::shine(cr, c.cx() - 10, c.cy() - 10, 12, 7, 0.9);
    }
}

// --- phase 2

void bandaidBox(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::roundRect(cr, 6, 10, c.width() - 12, c.height() - 14, 12);
    ag::fillShaded(cr, ag::rgb(0xff8fab), 10, c.height(), 4);
    cairo_save(cr);
    // The origin moves to the middle of the box so that the plaster and its pad, both centred on
    // zero, tilt together by about 17 degrees.
    cairo_translate(cr, c.cx(), c.cy() + 2);
    cairo_rotate(cr, -0.3);
    ag::roundRect(cr, -42, -12, 84, 24, 12);
    ag::fillOutlined(cr, ag::rgb(0xf4c28a), 3);
    ag::roundRect(cr, -12, -9, 24, 18, 4);
    ag::fillOutlined(cr, ag::rgb(0xfff1dc), 2);
    cairo_restore(cr);
}

// Draws two mirrored legs from baseY to tipY along the axis x. The lower control point assumes
// that the tip is above the base by well over 20 units.
void tweezersShape(cairo_t* cr, double x, double tipY, double baseY, double spread) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x + side * 6, baseY);
        // The spread bends the legs but leaves their ends at 6 and 2 units from the axis. Open
        // (14) puts the control points at 24 and 5.6, closed (4) at 14 and 1.6, so the catching
        // point stays put between the two frames.
        cairo_curve_to(cr, x + side * (10 + spread), (baseY + tipY) / 2, x + side * spread * 0.4,
                       tipY + 20, x + side * 2, tipY);
        ag::strokeRound(cr, ag::rgb(0x4a5560), 9);
        cairo_move_to(cr, x + side * 6, baseY);
        cairo_curve_to(cr, x + side * (10 + spread), (baseY + tipY) / 2, x + side * spread * 0.4,
                       tipY + 20, x + side * 2, tipY);
        ag::strokeRound(cr, kMetal, 5);
    }
    ag::roundRect(cr, x - 10, baseY - 6, 20, 14, 5);
    ag::fillOutlined(cr, ag::rgb(0x36c28b), 3);
}

void tweezers(ag::Canvas& c, const ag::ImageSpec& s) {
    // Tip at the top centre: the germ is caught there.
    const bool closed = s.name == "Plucker_germs_move_2.png";
    tweezersShape(c.cr(), c.cx(), 3, c.height() - 10, closed ? 4 : 14);
}

void tweezersLying(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_save(c.cr());
    cairo_translate(c.cr(), c.cx(), c.cy());
    // A quarter turn to the left brings the tip from the top to the left side, and the extra 0.15
    // raises it a little: the point (0, -62) lands near (-61, -9) from the centre.
    cairo_rotate(c.cr(), -kPi / 2 + 0.15);
    tweezersShape(c.cr(), 0, -62, 60, 12);
    cairo_restore(c.cr());
}

// The open value is half the gap between the jaws at the tip, so 8 sets them 16 apart and 1 nearly
// closes them. The handles don't follow it: their ends stay 18 units from the axis.
void pliersShape(cairo_t* cr, double tipX, double y, double length, double open) {
    // Jaws at the left (tipX), handles to the right.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, tipX, y + side * open);
        cairo_line_to(cr, tipX + length * 0.4, y + side * 4);
        cairo_line_to(cr, tipX + length, y + side * 18);
        // The widest dark stroke runs the whole length first and serves as the edge for the
        // coloured handle and the metal jaw painted over it.
        ag::strokeRound(cr, ag::rgb(0x3a3a4a), 12);
        cairo_move_to(cr, tipX + length * 0.48, y + side * 6);
        cairo_line_to(cr, tipX + length, y + side * 18);
        ag::strokeRound(cr, ag::rgb(0xff9f1c), 9);
        cairo_move_to(cr, tipX, y + side * open);
        cairo_line_to(cr, tipX + length * 0.4, y + side * 4);
        ag::strokeRound(cr, kMetal, 6);
    }
    ag::circle(cr, tipX + length * 0.4, y, 6);
    ag::fillOutlined(cr, ag::rgb(0x888888), 2);
}

void pliers(ag::Canvas& c, const ag::ImageSpec& s) {
    const bool closed = s.name == "Plucker_move_2.png";
    // The dark stroke is 12 wide, so with the tip at x 6 its rounded end just touches the left
    // edge of the image, where the jaws grip.
    pliersShape(c.cr(), 6, c.cy(), c.width() - 16, closed ? 1 : 8);
}

void pliersLying(ag::Canvas& c, const ag::ImageSpec&) {
    pliersShape(c.cr(), 10, c.cy(), c.width() - 22, 6);
}

// The vertical positions are given from the needle down, so the standing, lying and layered
// syringes share one drawing. plungerTop is where the stopper sits inside the barrel; it isn't
// read when glassOnly is set.
void syringeParts(cairo_t* cr, double x, double needleTop, double barrelTop, double barrelBottom,
                  double plungerTop, bool glassOnly) {
    // Needle.
    cairo_move_to(cr, x, needleTop);
    cairo_line_to(cr, x, barrelTop);
    ag::strokeRound(cr, ag::rgb(0x7a8896), 5);
    cairo_move_to(cr, x, needleTop);
    cairo_line_to(cr, x, barrelTop);
    ag::strokeRound(cr, kMetal.lighter(0.3), 2);
    ag::roundRect(cr, x - 7, barrelTop - 6, 14, 8, 2);
    ag::fillOutlined(cr, ag::rgb(0x9be7c4), 2);
    // Glass barrel with scale marks and the finger flanges.
    ag::roundRect(cr, x - 18, barrelTop, 36, barrelBottom - barrelTop, 6);
    ag::fillOutlined(cr, ag::rgb(0xe3f6ff, 0.35), 3);
    for (int i = 1; i < 6; ++i) {
        // The five marks divide the barrel into sixths. For the standing syringe, 24 to 126, they
        // are 17 apart, from y 41 to 109. They are collected as one path and stroked together
        // after the loop.
        const double y = barrelTop + i * (barrelBottom - barrelTop) / 6;
        cairo_move_to(cr, x + 6, y);
        cairo_line_to(cr, x + 16, y);
    }
    ag::strokeRound(cr, ag::rgb(0x4a7fa8, 0.8), 2);
    ag::roundRect(cr, x - 27, barrelBottom - 6, 54, 10, 5);
    ag::fillOutlined(cr, ag::rgb(0x9be7c4), 3);
    ag::shine(cr, x - 10, (barrelTop + barrelBottom) / 2, 3, (barrelBottom - barrelTop) * 0.35,
              0.6);
    // The placed syringe has its plunger as an image of its own, so its barrel must be drawn
    // without one.
    if (glassOnly) {
        return;
    }
    ag::roundRect(cr, x - 15, plungerTop, 30, 10, 3);
    ag::fillOutlined(cr, ag::rgb(0x444a55), 2);
    cairo_move_to(cr, x, plungerTop + 10);
    cairo_line_to(cr, x, barrelBottom + 22);
    ag::strokeRound(cr, ag::rgb(0xdddddd), 7);
    // The thumb plate hangs on barrelBottom, not on plungerTop. Moving the stopper alone just
    // changes the length of the rod between them.
    ag::roundRect(cr, x - 14, barrelBottom + 20, 28, 9, 4);
    ag::fillOutlined(cr, ag::rgb(0xdddddd), 3);
}

void syringe(ag::Canvas& c, const ag::ImageSpec&) {
    syringeParts(c.cr(), c.cx(), 1, 24, 126, 30, false);
}

void syringeLying(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_save(c.cr());
    cairo_translate(c.cr(), c.cx(), c.cy());
    cairo_rotate(c.cr(), -kPi / 2);
    // The coordinates are centred on zero for the turn. The needle tip at -72 comes out on the
    // left and the thumb plate, ending at 34 + 29 = 63, on the right.
    syringeParts(c.cr(), 0, -72, -50, 34, -44, false);
    cairo_restore(c.cr());
}

// The placed syringe in four layers (barrel with needle, contents, back of the barrel,
// plunger), drawn so that they line up at the places the injection uses: needle tip at the
// top of the barrel image, plunger stopper 27 units below the plunger image's top.
void syringeBarrel(ag::Canvas& c, const ag::ImageSpec&) {
    // The barrel spans y 22 to 112 here, and the back layer is fitted to these numbers. The 0 is a
    // filler for the unread plunger position.
    syringeParts(c.cr(), c.cx(), 1, 22, 112, 0, true);
}

void syringeBack(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    // Two units inside the barrel on all sides: 24 to 110 against 22 to 112, and 32 wide against
    // 36, so it doesn't show past the glass outline.
    ag::roundRect(cr, c.cx() - 16, 24, 32, 86, 6);
    ag::setColor(cr, ag::rgb(0xb8dff5, 0.35));
    cairo_fill(cr);
}

void syringeLiquid(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    // The liquid fills its canvas from top to bottom without an outline, so the image size alone
    // sets how tall the column is.
    ag::roundRect(cr, 2, 0, c.width() - 4, c.height(), 4);
    ag::fillShaded(cr, ag::rgb(0xd4e157, 0.9), 0, c.height(), 0);
}

void syringePlunger(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double x = c.cx();
    ag::roundRect(cr, x - 15, 27, 30, 12, 3);
    ag::fillOutlined(cr, ag::rgb(0x444a55), 2);
    // The rod starts at the stopper's lower edge, 27 + 12 = 39, and runs 4 units under the top of
    // the thumb plate, so the three parts stay joined.
    cairo_move_to(cr, x, 39);
    cairo_line_to(cr, x, 108);
    ag::strokeRound(cr, ag::rgb(0xdddddd), 8);
    ag::roundRect(cr, x - 18, 104, 36, 12, 5);
    ag::fillOutlined(cr, ag::rgb(0xdddddd), 3);
}

void targetRing(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::circle(cr, c.cx(), c.cy(), c.width() * 0.42);
    ag::strokeRound(cr, ag::rgb(0xff3b30, 0.9), 6);
    ag::circle(cr, c.cx(), c.cy(), c.width() * 0.24);
    ag::strokeRound(cr, ag::rgb(0xffffff, 0.9), 4);
    for (int i = 0; i < 4; ++i) {
        // The four ticks lie a quarter turn apart and run from 0.32 to 0.5 of the width, crossing
        // the ring at 0.42. Width is used for both axes to keep the target round.
        const double a = i * kPi / 2;
        cairo_move_to(cr, c.cx() + std::cos(a) * c.width() * 0.32,
                      c.cy() + std::sin(a) * c.width() * 0.32);
        cairo_line_to(cr, c.cx() + std::cos(a) * c.width() * 0.5,
                      c.cy() + std::sin(a) * c.width() * 0.5);
    }
    ag::strokeRound(cr, ag::rgb(0xff3b30, 0.9), 5);
}

// --- phase 3

void ice(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    // Taking the shorter side keeps the cube square on any canvas, with at least 7 units free
    // around it.
    const double s = std::min(c.width(), c.height()) - 14;
    ag::roundRect(cr, c.cx() - s / 2, c.cy() - s / 2, s, s, s * 0.22);
    ag::fillShaded(cr, ag::rgb(0xbdefff, 0.95), c.cy() - s / 2, c.cy() + s / 2, 4);
    ag::roundRect(cr, c.cx() - s * 0.32, c.cy() - s * 0.32, s * 0.3, s * 0.3, 6);
    ag::setColor(cr, ag::rgb(0xffffff, 0.8));
    cairo_fill(cr);
    cairo_move_to(cr, c.cx() + s * 0.05, c.cy() + s * 0.3);
    cairo_line_to(cr, c.cx() + s * 0.3, c.cy() + s * 0.05);
    ag::strokeRound(cr, ag::rgb(0xffffff, 0.8), 4);
}

// The phase-3 dropper, lying (tip left), as an outline standing (tip down), and in the three
// layers of the placed dropper (glass, bulb, liquid) that meet at the places the scene uses.
void dropperHorizontal(cairo_t* cr, double w, double h) {
    const double y = h / 2;
    cairo_move_to(cr, 3, y - 2);
    cairo_line_to(cr, 40, y - 12);
    cairo_line_to(cr, w * 0.62, y - 12);
    cairo_line_to(cr, w * 0.62, y + 12);
    cairo_line_to(cr, 40, y + 12);
    cairo_line_to(cr, 3, y + 2);
    cairo_close_path(cr);
    ag::fillOutlined(cr, ag::rgb(0xd8f1ff, 0.9), 3);
    cairo_rectangle(cr, 46, y - 7, w * 0.5 - 46, 14);
    ag::setColor(cr, ag::rgb(0x7cc8ff, 0.8));
    cairo_fill(cr);
    ag::roundRect(cr, w * 0.6, y - 17, 12, 34, 4);
    ag::fillOutlined(cr, ag::rgb(0xeeeeee), 3);
    ag::ellipse(cr, w * 0.8, y, w * 0.17, h * 0.42);
    ag::fillShaded(cr, ag::rgb(0x9b5de5), 0, h, 4);
}

void dropperLying(ag::Canvas& c, const ag::ImageSpec&) {
    dropperHorizontal(c.cr(), c.width(), c.height());
}

void dropperStanding(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_save(c.cr());
    // Cairo applies the last transform to a point first. Together these four steps send (x, y) to
    // (width - y, height - x), so the tip at x 3 ends 3 units above the bottom and the bulb near
    // the top.
    cairo_translate(c.cr(), c.width(), 0);
    cairo_rotate(c.cr(), kPi / 2);
    // Rotated a quarter turn: the lying dropper's left tip comes out at the bottom.
    cairo_translate(c.cr(), c.height(), 0);
    cairo_scale(c.cr(), -1, 1);
    // Height is passed as length and width as thickness, because the drawing is turned on its
    // side.
    dropperHorizontal(c.cr(), c.height(), c.width());
    cairo_restore(c.cr());
    // This image serves just as a target shape, so the role isn't asked. The restore before it
    // doesn't affect what was painted.
    silhouette(c);
}

void dropperGlass(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double x = 32.6; // the tube's axis, x 488 in the scene
    // These are fixed units, not fractions of the canvas. The tube runs from 40 to 128 and narrows
    // over the next 40 to the tip at 168; the collar from 30 to 44 hides its open top.
    cairo_move_to(cr, x - 3, 168);
    cairo_line_to(cr, x + 3, 168);
    cairo_line_to(cr, x + 13, 128);
    cairo_line_to(cr, x + 13, 40);
    cairo_line_to(cr, x - 13, 40);
    cairo_line_to(cr, x - 13, 128);
    cairo_close_path(cr);
    ag::fillOutlined(cr, ag::rgb(0xe3f6ff, 0.35), 3);
    ag::shine(cr, x - 6, 90, 2.5, 40, 0.7);
    ag::roundRect(cr, x - 18, 30, 36, 14, 4);
    ag::fillOutlined(cr, ag::rgb(0xeeeeee), 3);
}

void dropperBulb(ag::Canvas& c, const ag::ImageSpec& s) {
    // The bulb fills the top 87 units (the squeeze area); the rest is clear.
    cairo_t* cr = c.cr();
    const bool pressed = s.name == "Dropper_Top_pressed.png";
    // Squeezing lowers the top from 4 to 18 and the half width from 36 to 28, while the bottom
    // stays at 82. The bulb thus keeps its hold on the collar, which ends at 86, inside the
    // squeeze area.
    const double x = 43, w = pressed ? 28 : 36, top = pressed ? 18 : 4;
    ag::ellipse(cr, x, (top + 82) / 2, w, (82 - top) / 2);
    ag::fillShaded(cr, ag::rgb(0x9b5de5), top, 82, 4);
    ag::roundRect(cr, x - 14, 74, 28, 12, 4);
    ag::fillOutlined(cr, ag::rgb(0x7a3fc5), 3);
    ag::shine(cr, x - 12, top + 20, 8, 12, 0.55);
}

void dropperLiquid(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, c.cx() - 2, c.height());
    cairo_line_to(cr, c.cx() + 2, c.height());
    // The taper takes the last 40 units, the same length as that of the glass layer, so the liquid
    // follows the glass wall. A canvas of 40 or less would leave no straight part.
    cairo_line_to(cr, c.width() - 1, c.height() - 40);
    cairo_line_to(cr, c.width() - 1, 0);
    cairo_line_to(cr, 1, 0);
    cairo_line_to(cr, 1, c.height() - 40);
    cairo_close_path(cr);
    ag::fillShaded(cr, ag::rgb(0x5cc8ff, 0.85), 0, c.height(), 0);
}

void magnifier(ag::Canvas& c, const ag::ImageSpec& s) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The role, not the file name, tells the lying picture apart. Its lens is sized from the
    // height, the other one from the width.
    const bool lying = s.role == "tool";
    const double lx = lying ? w * 0.34 : w * 0.4, ly = lying ? h * 0.45 : h * 0.4;
    const double r = lying ? h * 0.36 : w * 0.3;
    // At 45 degrees, 0.7 r on both axes is a distance of 0.99 r, so the handle begins at the rim.
    // It is drawn first so that the rim covers the joint.
    cairo_move_to(cr, lx + r * 0.7, ly + r * 0.7);
    cairo_line_to(cr, w - 10, h - 10);
    ag::strokeRound(cr, ag::rgb(0x5a3a1a), 22);
    cairo_move_to(cr, lx + r * 0.7, ly + r * 0.7);
    cairo_line_to(cr, w - 10, h - 10);
    ag::strokeRound(cr, ag::rgb(0xb5651d), 14);
    ag::circle(cr, lx, ly, r);
    // Both colours are about half transparent, so what lies under the lens remains visible.
    ag::fillRadial(cr, lx - r * 0.3, ly - r * 0.3, r * 1.3, ag::rgb(0xeaf8ff, 0.55),
                   ag::rgb(0x9fd8ff, 0.45));
    ag::circle(cr, lx, ly, r);
    ag::strokeRound(cr, ag::rgb(0x3a3f55), 10);
    ag::circle(cr, lx, ly, r);
    ag::strokeRound(cr, ag::rgb(0xffd23f), 5);
    ag::shine(cr, lx - r * 0.35, ly - r * 0.35, r * 0.3, r * 0.18, 0.8);
}

void viewerFrame(cairo_t* cr, double x, double y, double r) {
    ag::circle(cr, x, y, r);
    ag::fillShaded(cr, ag::rgb(0x5c6bc0), y - r, y + r, 4);
    // The inner circle is left as an open path on purpose: the caller has to fill it next, before
    // laying any other path, as both viewers do with different colours.
    ag::circle(cr, x, y, r - 12);
}

void viewer(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    viewerFrame(cr, c.cx(), c.cy(), c.width() / 2.0 - 3);
    ag::fillRadial(cr, c.cx(), c.cy(), c.width() / 2.0, ag::rgb(0x303848), ag::rgb(0x0c0f16));
    ag::shine(cr, c.cx() - 25, c.cy() - 30, 26, 12, 0.3);
}

void viewerPlay(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    viewerFrame(cr, c.cx(), c.cy(), c.width() / 2.0 - 3);
    ag::fillRadial(cr, c.cx(), c.cy(), c.width() / 2.0, ag::rgb(0x7dff9a), ag::rgb(0x21b24b));
    const double r = c.width() * 0.2;
    // The triangle reaches 1.1 r to the right but 0.7 r to the left. That keeps its centre of mass
    // near the middle (0.1 r left of it), so it looks centred in the disc.
    cairo_move_to(cr, c.cx() - r * 0.7, c.cy() - r);
    cairo_line_to(cr, c.cx() + r * 1.1, c.cy());
    cairo_line_to(cr, c.cx() - r * 0.7, c.cy() + r);
    cairo_close_path(cr);
    ag::fillOutlined(cr, kWhite, 4);
}

void playSign(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    ag::circle(cr, c.cx(), c.cy(), c.width() / 2.0 - 4);
    // Unlike the viewer's button, the disc and the triangle are translucent, so the picture under
    // the sign shows through. The triangle has the same proportions in both.
    ag::setColor(cr, ag::rgb(0x000000, 0.45));
    cairo_fill(cr);
    const double r = c.width() * 0.2;
    cairo_move_to(cr, c.cx() - r * 0.7, c.cy() - r);
    cairo_line_to(cr, c.cx() + r * 1.1, c.cy());
    cairo_line_to(cr, c.cx() - r * 0.7, c.cy() + r);
    cairo_close_path(cr);
    ag::setColor(cr, ag::rgb(0xffffff, 0.5));
    cairo_fill(cr);
}

// --- ear-machine scan: a clamp arm; its pad sits at the anchor (0.18, 0.45), the arm reaches
// away to the right (the scene turns it toward a screen corner).
void machinePiece(ag::Canvas& c, const ag::ImageSpec&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // As with the machine handle, the anchor's 0.45 counts from the bottom, which makes it 0.55
    // from the top here. The arm is centred on this height.
    const double px = w * 0.18, py = h * 0.55;
    ag::roundRect(cr, px, py - 22, w - px - 4, 44, 22);
    ag::fillShaded(cr, ag::rgb(0x7986cb), py - 22, py + 22, 4);
    for (int i = 0; i < 4; ++i) {
        // The spacing is fixed, so the last bolt sits 330 units right of the anchor. A canvas
        // narrower than about 420 would let it run past the end of the arm.
        ag::circle(cr, px + 90 + i * 80, py, 8);
        ag::fillOutlined(cr, ag::rgb(0xffd23f), 3);
    }
    // The pad is painted over the start of the arm and extends 36 units past the anchor, hiding
    // the arm's rounded left end.
    ag::roundRect(cr, 6, 8, px + 30, h - 16, 26);
    ag::fillShaded(cr, ag::rgb(0x5c6bc0), 8, h - 8, 5);
    ag::roundRect(cr, 14, 22, 22, h - 44, 11);
    ag::fillOutlined(cr, ag::rgb(0xff9ecb), 3);
}

} // namespace

// Ties the drawing names to the functions above, which have internal linkage and so are reached
// from outside through this table. A new drawer does nothing until it is added here, and its name
// must match the one used to look it up. Shared helpers that need extra arguments, such as the
// spray bottle or the syringe parts, aren't registered.
void addToolArt(ag::DrawerTable& t) {
    t.add("spray_standing", sprayStanding);
    t.add("spray_right", sprayRight);
    t.add("spray_left", sprayLeft);
    t.add("earbud", earbud);
    t.add("earbud_box", earbudBox);
    t.add("drops_bottle", dropsBottle);
    t.add("dryer", dryer);
    t.add("dropper_up", dropperUp);
    t.add("torch", torch);
    t.add("torch_light", torchLight);
    t.add("hint_hand", hintHand);
    t.add("arrow", arrow);
    t.add("scissors", scissors);
    t.add("hand", hand);
    t.add("drop", drop);
    t.add("machine_base", machineBase);
    t.add("machine_gear", machineGear);
    t.add("machine_handle", machineHandle);
    t.add("cotton", cotton);
    t.add("bandaid_box", bandaidBox);
    t.add("tweezers", tweezers);
    t.add("tweezers_lying", tweezersLying);
    t.add("pliers", pliers);
    t.add("pliers_lying", pliersLying);
    t.add("syringe", syringe);
    t.add("syringe_lying", syringeLying);
    t.add("syringe_barrel", syringeBarrel);
    t.add("syringe_back", syringeBack);
    t.add("syringe_liquid", syringeLiquid);
    t.add("syringe_plunger", syringePlunger);
    t.add("target_ring", targetRing);
    t.add("ice", ice);
    t.add("dropper_lying", dropperLying);
    t.add("dropper_standing", dropperStanding);
    t.add("dropper_glass", dropperGlass);
    t.add("dropper_bulb", dropperBulb);
    t.add("dropper_liquid", dropperLiquid);
    t.add("magnifier", magnifier);
    t.add("viewer", viewer);
    t.add("viewer_play", viewerPlay);
    t.add("play_sign", playSign);
    t.add("machine_piece", machinePiece);
}

} // namespace art
