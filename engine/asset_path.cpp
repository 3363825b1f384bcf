#include "engine/asset_path.h"

#include "engine/asset_error.h"

#include <sys/stat.h>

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

std::string AssetPath::find(const std::string& name) {
    if (name.empty())
        return {};
    if (name.front() == '/')
        return isRegularFile(name) ? name : std::string();
    for (const std::string& folder : list()) {
        const std::string path = join(folder, name);
        if (isRegularFile(path))
            return path;
    }
    return {};
}

std::string AssetPath::require(const std::string& name) {
    std::string path = find(name);
    if (path.empty())
        throw AssetError(name, list().empty() ? "no asset search path is set"
                                              : "not found in the asset search path");
    return path;
}

} // namespace eng
