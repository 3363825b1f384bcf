// The table of the pack's images (assets/images.tsv): names, pixel sizes, roles and drawers.
//
// The table is the one place that fixes every image size; the manifest is written from it and
// the scene engineers read it. A line is `name<TAB>width<TAB>height<TAB>role<TAB>drawer`, and a
// name with "{a..b}" stands for one image per number a to b, in order:
//
//     Hairs{1..33}.png	40	40	target	ear_hair    ->  Hairs1.png (index 1) ... Hairs33.png
//
// Without a range the index is the first number in the name (1 for "char1_face_2.png"), so a
// drawer can tell the members of a family apart.
#pragma once

#include <string>
#include <vector>

namespace ag {

struct ImageSpec {
    std::string name;   // file name in the pack, spaces and all
    int width = 0;      // pixels
    int height = 0;     // pixels
    std::string role;   // a word for the manifest: button, tool, target, face, ...
    std::string drawer; // key of the drawing function (assets/art)
    int index = 0;      // the number from the range, or the first number in the name
    int line = 0;       // line in the table, for messages
};

/// Parses the table; throws std::runtime_error naming "file:line" for a malformed line or a
/// name given twice.
std::vector<ImageSpec> readImageTable(const std::string& path);

/// The first number in `name` ("Germ3_2.png" -> 3), 0 when there is none.
int firstNumber(const std::string& name);

} // namespace ag
