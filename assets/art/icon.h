// The game's icon, drawn from the patient's own art at any size: the window's icon, the
// desktop's hicolor icons and the web app's manifest icons all come from here.
//
//     std::vector<std::uint8_t> rgba = art::iconPixels(64, art::IconShape::Badge);
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

enum class IconShape {
    Badge,    // a round badge on a transparent square
    Maskable, // the whole square painted, the badge inside the central 80 % a launcher keeps
};

/// Draws the icon into the square (0, 0)..(size, size) of `cr`'s current frame.
void drawIcon(cairo_t* cr, double size, IconShape shape);

/// size x size straight RGBA8 pixels, top row first; size 1..4096.
std::vector<std::uint8_t> iconPixels(int size, IconShape shape);

/// One file of the icon set: earclinic-<size>.png, or earclinic-maskable-<size>.png.
struct IconFile {
    int size;
    IconShape shape;
    std::string name;
};

/// Every icon the hosts install: the desktop's sizes 16 to 512 and the web manifest's 192, 512
/// and maskable 512.
const std::vector<IconFile>& iconFiles();

/// Writes every file of iconFiles() into `dir` (which must exist); throws std::runtime_error
/// naming the file that could not be written.
void writeIcons(const std::string& dir);

} // namespace art
