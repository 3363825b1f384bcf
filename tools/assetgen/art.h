// The drawing functions of the pack, looked up by the drawer key of the image table.
//
// Each file of assets/art adds its drawers to a DrawerTable; the generator draws every image of
// the table with the function of its key, on a canvas of the table's size.
//
//     void drawGear(ag::Canvas& c, const ag::ImageSpec& image);
//     table.add("btn_gear", drawGear);
#pragma once

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/image_table.h"

#include <string>
#include <utility>
#include <vector>

namespace ag {

using DrawFn = void (*)(Canvas&, const ImageSpec&);

class DrawerTable {
public:
    /// Registers `fn` under `key`; a key given twice throws std::logic_error.
    void add(const std::string& key, DrawFn fn);
    /// The function for `key`, or nullptr.
    DrawFn find(const std::string& key) const;

private:
    std::vector<std::pair<std::string, DrawFn>> entries_; // kept sorted by key
};

/// Every drawer of assets/art.
const DrawerTable& allDrawers();

} // namespace ag
