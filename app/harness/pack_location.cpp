#include "app/harness/pack_location.h"

#include <filesystem>
#include <system_error>

namespace earclinic::harness {

std::string executablePath(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Linux keeps the executable's real path; a launcher link or a relative argv[0] cannot fool it.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error && exe.is_absolute()) {
        return exe.lexically_normal().string();
    }
    const std::string given = argv0 != nullptr ? argv0 : "";
    if (given.find('/') == std::string::npos) {
        return {}; // found through PATH: argv[0] says nothing of where
    }
    exe = fs::canonical(given, error);
    return error ? std::string() : exe.string();
}

std::string packBeside(const std::string& exe, const std::string& relative) {
    namespace fs = std::filesystem;
    return (fs::path(exe).parent_path() / relative).lexically_normal().string();
}

} // namespace earclinic::harness
