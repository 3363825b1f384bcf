/*
 * Moves whole files between disk and byte strings in binary mode, and replaces a file only when
 * its contents differ.
 */
#include "tools/assetgen/files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ag {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error(p.string() + ": cannot write the file");
    }
}

void writeIfChanged(const fs::path& p, const std::string& bytes) {
    std::error_code ec;
    // The cheap size test comes first, so the old file is read only when the lengths agree.
    if (fs::exists(p, ec) && fs::file_size(p, ec) == bytes.size() && readFile(p) == bytes) {
        return;
    }
    // Kept in the same folder, so the rename stays within one file system.
    const fs::path tmp = p.string() + ".part";
    writeFile(tmp, bytes);
    fs::rename(tmp, p);
}

} // namespace ag
