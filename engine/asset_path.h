// The asset search path: the folders asset names are looked up in.
//
// Assets are named by file name only ("Face.png", "BG.m4a"). The executable sets the search path
// from --assets or EARCLINIC_ASSET_DIR, tests set a temporary folder. Names are tried against
// each folder in order; an absolute path is taken as it is.
//
//     eng::AssetPath::set({"/path/to/build/assets"});
//     std::string path = eng::AssetPath::find("Face.png");   // "" when not found
//
// The search path is process-wide configuration, like a command-line option; Director::reset()
// does not clear it.
#pragma once

#include <string>
#include <vector>

namespace eng {

class AssetPath {
public:
    /// Replaces the list of folders.
    static void set(const std::vector<std::string>& folders);
    /// Appends a folder.
    static void add(const std::string& folder);
    static const std::vector<std::string>& folders();
    /// True when at least one folder is set.
    static bool isSet() { return !folders().empty(); }
    /// The full path of the first existing regular file of that name, or "" when none.
    static std::string find(const std::string& name);
    /// Like find(), but throws AssetError naming the file when it is not found.
    static std::string require(const std::string& name);
};

} // namespace eng
