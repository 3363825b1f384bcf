// The patients, drawn in scene coordinates (design units, y up) so that the face, the eye
// parts, the eyebrow, the hair and the ear line up exactly where the treatment scenes put them:
// face at (477, 382), eye white (615, 497), pupil (621, 489), eyelid (624, 497), eyebrow
// (623, 575), ear (371, 439) with its canal at (372.06, 432.03) and inner part at (370, 451).
// Call each layer with the context already in scene coordinates (enterScene).
#pragma once

#include <cairo.h>

namespace art {

enum class Mood { Happy, Normal, Hurt };

/// Mood of image n of a "face_n" / "eyebrown" family: 1 happy, 2 normal, 3 hurt.
Mood moodOf(int n);

void drawFace(cairo_t* cr, int character, Mood mood); // head, neck, shoulders, mouth
void drawEyeWhite(cairo_t* cr);
void drawEyeball(cairo_t* cr, int character);
void drawEyelid(cairo_t* cr, int frame); // 1 open ... 4 closed
void drawEyebrow(cairo_t* cr, int character, Mood mood);
void drawHair(cairo_t* cr, int character); // the character's own hair sprite
void drawEarInner(cairo_t* cr);
void drawEarCanal(cairo_t* cr, double scale); // dark canal, scale about its centre
void drawEarBig(cairo_t* cr);                 // outer ear with its opening

/// The whole patient as the treatment scenes show it (for thumbnails, the walkers and the icon).
void drawPatientScene(cairo_t* cr, int character, Mood mood = Mood::Normal);

/// The patient's head, centred on (x, y) of the current (y-down) canvas, `scale` times the
/// size of a thumbnail portrait (about 180 units wide at 1).
void drawPortrait(cairo_t* cr, double x, double y, double scale, int character);

/// The whole patient walking (step 0 or 1), feet on `groundY`, centred on x.
void drawWalker(cairo_t* cr, double x, double groundY, int character, int step);

} // namespace art
