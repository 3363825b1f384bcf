// The asset search path: the folders asset names are looked up in.
//
// Assets are named by file name only ("Face.png", "BG.m4a"). The executable sets the search path
// from --assets or EARCLINIC_ASSET_DIR, tests set a temporary folder. Names are tried against
// each folder in order.
//
// A pack is one folder, and a name stays inside it: a name that is absolute, has a ".."
// component, or leads through a symbolic link to a file outside the folder is refused (find()
// gives "", require() throws AssetError saying why), whatever a definition file asks for.
//
//     eng::AssetPath::set({"/path/to/build/assets"});
//     std::string path = eng::AssetPath::find("Face.png");   // "" when not found
//
// The search path is process-wide configuration, like a command-line option; Director::reset()
// does not clear it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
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
    /// The full path of the first regular file of that name inside a folder, or "" when none.
    static std::string find(const std::string& name);
    /// Like find(), but throws AssetError naming the file when it is not found or is refused.
    static std::string require(const std::string& name);

    /// Told the name of every file found by find() or require() (none: {}). The pack's plans
    /// record with it which files each scene reads: images, sounds, particle definitions alike.
    using FoundListener = std::function<void(const std::string& name)>;
    static void setFoundListener(FoundListener listener);
};

/// Reads a file whole, or only its first `prefix` bytes. The size is checked before anything is
/// read: a file larger than maxBytes (or not a regular file) throws AssetError naming the path,
/// so a huge or sparse file never reaches memory.
std::vector<std::uint8_t>
readAssetFile(const std::string& path, std::size_t maxBytes,
              std::size_t prefix = std::numeric_limits<std::size_t>::max());

} // namespace eng
