/*
 * Turns asset names into paths of files inside an ordered list of folders, and reads such files
 * under a size limit. A name first passes a check of its spelling, then a lookup that takes the
 * first folder holding a regular file that still lies inside it with links resolved. Both the
 * quiet and the throwing search use these steps and differ only in how they report failure: an
 * empty path or an AssetError with the reason. The folder list and the listener are shared by the
 * whole process.
 */
#include "engine/asset_path.h"

#include "engine/asset_error.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace eng {

namespace {
std::vector<std::string>& list() {
    static std::vector<std::string> folders;
    return folders;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// Why a name can never be a file of a pack, or null: it would leave the folder by its spelling.
const char* badSpelling(const std::string& name) {
    // front() needs a non-empty name, so both callers deal with the empty one first.
    if (name.front() == '/')
        return "is an absolute path; asset names are files of the pack's folder";
    // Whole segments are compared, so "a..b" passes while "img/../x" is refused. The bound is <=
    // because a trailing slash leaves an empty last segment starting at size(), where compare() is
    // still valid.
    for (std::size_t at = 0; at <= name.size();) {
        std::size_t end = name.find('/', at);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(at, end - at, "..") == 0)
            return "climbs out of the pack's folder (\"..\")";
        at = end + 1;
    }
    return nullptr;
}

std::string realPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter.
    // Failure becomes an empty string.
    std::unique_ptr<char, void (*)(void*)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// Whether `path` (an existing file) lies inside `folder` once every link is followed.
bool staysInside(const std::string& path, const std::string& folder) {
    const std::string real = realPath(path);
    std::string root = realPath(folder.empty() ? "." : folder);
    if (real.empty() || root.empty())
        return false;
    // Without the closing slash, the root "/data/pack" would also match "/data/pack2/a.png".
    if (root.back() != '/')
        root += '/';
    return real.compare(0, root.size(), root) == 0;
}

AssetPath::FoundListener& foundListener() {
    static AssetPath::FoundListener listener;
    return listener;
}

enum class Lookup { Found, Missing, Outside };

Lookup lookup(const std::string& name, std::string& path) {
    bool outside = false;
    for (const std::string& folder : list()) {
        path = join(folder, name);
        if (!isRegularFile(path))
            continue;
        if (staysInside(path, folder)) {
            // The listener receives the name as requested, not the resolved path.
            if (foundListener())
                foundListener()(name);
            return Lookup::Found;
        }
        // The search goes on, since a later folder may hold an acceptable file; the flag only
        // selects the reason if none does.
        outside = true;
    }
    // Drops the last candidate tried, so that find() returns an empty string on failure.
    path.clear();
    return outside ? Lookup::Outside : Lookup::Missing;
}
} // namespace

void AssetPath::set(const std::vector<std::string>& folders) {
    list() = folders;
}

void AssetPath::add(const std::string& folder) {
    list().push_back(folder);
}

const std::vector<std::string>& AssetPath::folders() {
    return list();
}

void AssetPath::setFoundListener(FoundListener listener) {
    foundListener() = std::move(listener);
}

std::string AssetPath::find(const std::string& name) {
    if (name.empty() || badSpelling(name) != nullptr)
        return {};
    std::string path;
    lookup(name, path);
    return path;
}

std::string AssetPath::require(const std::string& name) {
    if (name.empty())
        throw AssetError(name, "an empty asset name");
    if (const char* why = badSpelling(name))
        throw AssetError(name, why);
    if (list().empty())
        throw AssetError(name, "no asset search path is set");
    std::string path;
    switch (lookup(name, path)) {
    case Lookup::Found:
        return path;
    case Lookup::Outside:
        throw AssetError(name, "is a link to a file outside the pack's folder");
    case Lookup::Missing:
        break;
    }
    throw AssetError(name, "not found in the asset search path");
}

// The limit applies to the whole file, even when only its start is wanted: with maxBytes 4000 and
// prefix 16, a 5000-byte file throws, while a 3000-byte one yields 16 bytes.
std::vector<std::uint8_t> readAssetFile(const std::string& path, std::size_t maxBytes,
                                        std::size_t prefix) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        throw AssetError(path, "cannot be opened");
    struct stat st {};
    // Asking the open handle rather than the path ties the type and size to the very file being
    // read, even if the path is replaced meanwhile.
    if (::fstat(::fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode))
        throw AssetError(path, "is not a regular file");
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > maxBytes)
        throw AssetError(path, "is " + std::to_string(size) +
                                   " bytes; a file of this kind is at "
                                   "most " +
                                   std::to_string(maxBytes) + " bytes");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size < prefix ? size : prefix));
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get()))
        throw AssetError(path, "read error");
    bytes.resize(got); // a file that shrank since the stat
    return bytes;
}

} // namespace eng
