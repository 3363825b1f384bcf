// The patient's images. Each is drawn in scene coordinates through the frame of the place the
// treatment scenes give it, so that every part lines up with the others.
#include "assets/art/art.h"
#include "assets/art/common.h"
#include "assets/art/people.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace art {

namespace {

// Where each image's centre lies in the scene (Create_Character's table).
Frame frameOf(const ag::ImageSpec& s, double x, double y) {
    return {x, y, static_cast<double>(s.width), static_cast<double>(s.height)};
}

// "char3_face_1.png" -> 1: the number after the last underscore or the word "eyebrow".
int lastNumber(const std::string& name) {
    // Takes the digits directly before the last dot, so "char3_face_1.png" gives 1 and the 3 is
    // left out. The name needs a dot with a digit in front of it: without the digit the substring
    // is empty and std::stoi throws.
    const auto dot = name.rfind('.');
    std::size_t i = dot;
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) {
        --i;
    }
    return std::stoi(name.substr(i, dot - i));
}

// Shared by the three mood wrappers, which are needed because a table drawer gets just the canvas
// and the spec. The closing cairo_restore balances the state saved on entering the scene, so a new
// drawer must keep the pair.
void face(ag::Canvas& c, const ag::ImageSpec& s, Mood mood) {
    enterScene(c.cr(), frameOf(s, 477, 382));
    drawFace(c.cr(), s.index, mood);
    cairo_restore(c.cr());
}
void faceHappy(ag::Canvas& c, const ag::ImageSpec& s) {
    face(c, s, Mood::Happy);
}
void faceNormal(ag::Canvas& c, const ag::ImageSpec& s) {
    face(c, s, Mood::Normal);
}
void faceHurt(ag::Canvas& c, const ag::ImageSpec& s) {
    face(c, s, Mood::Hurt);
}

void brow(ag::Canvas& c, const ag::ImageSpec& s, Mood mood) {
    enterScene(c.cr(), frameOf(s, 623, 575));
    drawEyebrow(c.cr(), s.index, mood);
    cairo_restore(c.cr());
}
void browHappy(ag::Canvas& c, const ag::ImageSpec& s) {
    brow(c, s, Mood::Happy);
}
void browNormal(ag::Canvas& c, const ag::ImageSpec& s) {
    brow(c, s, Mood::Normal);
}
void browHurt(ag::Canvas& c, const ag::ImageSpec& s) {
    brow(c, s, Mood::Hurt);
}

void hair(ag::Canvas& c, const ag::ImageSpec& s) {
    // Hair places per character (Create_Character step 3).
    const double places[][2] = {
        {379, 649}, {369.033356, 333.264679}, {210.2, 116.7}, {367.088226, 446.081879}};
    // Clamped before both uses, so the place and the hairstyle agree and the lookup stays within
    // the four rows: index 3 takes row 2, (210.2, 116.7), and index 0 is treated as character 1.
    const int ch = std::clamp(s.index, 1, 4);
    enterScene(c.cr(), frameOf(s, places[ch - 1][0], places[ch - 1][1]));
    drawHair(c.cr(), ch);
    cairo_restore(c.cr());
}

void eyeWhite(ag::Canvas& c, const ag::ImageSpec& s) {
    enterScene(c.cr(), frameOf(s, 615, 497));
    drawEyeWhite(c.cr());
    cairo_restore(c.cr());
}

void eyeball(ag::Canvas& c, const ag::ImageSpec& s) {
    enterScene(c.cr(), frameOf(s, 621, 489));
    // drawEyeball has two looks: index 1 uses character 1's eye colour, and any other index uses
    // character 2's.
    drawEyeball(c.cr(), s.index);
    cairo_restore(c.cr());
}

void eyelid(ag::Canvas& c, const ag::ImageSpec& s) {
    enterScene(c.cr(), frameOf(s, 624, 497));
    // The frame comes from the file name, not from s.index. A name ending in 3 gives a cover of
    // 2/3, which puts the lid's edge at 540 - 86 * 2/3, about 482.7.
    drawEyelid(c.cr(), lastNumber(s.name));
    cairo_restore(c.cr());
}

void earBig(ag::Canvas& c, const ag::ImageSpec& s) {
    enterScene(c.cr(), frameOf(s, 371, 439));
    drawEarBig(c.cr());
    cairo_restore(c.cr());
}

void earCanal(ag::Canvas& c, const ag::ImageSpec& s) {
    enterScene(c.cr(), frameOf(s, 372.059082, 432.033783));
    // Scale 1 fits the opening that drawEarBig clears: the canal's radii are 149 and 164 against
    // the opening's 150 and 165.
    drawEarCanal(c.cr(), 1.0);
    cairo_restore(c.cr());
}

void earInner(ag::Canvas& c, const ag::ImageSpec& s) {
    enterScene(c.cr(), frameOf(s, 370, 451));
    drawEarInner(c.cr());
    cairo_restore(c.cr());
}

} // namespace

void addPatientArt(ag::DrawerTable& t) {
    t.add("face_happy", faceHappy);
    t.add("face_normal", faceNormal);
    t.add("face_hurt", faceHurt);
    t.add("brow_happy", browHappy);
    t.add("brow_normal", browNormal);
    t.add("brow_hurt", browHurt);
    t.add("hair", hair);
    t.add("eye_white", eyeWhite);
    t.add("eyeball", eyeball);
    t.add("eyelid", eyelid);
    t.add("ear_big", earBig);
    t.add("ear_canal", earCanal);
    t.add("ear_inner", earInner);
}

} // namespace art
