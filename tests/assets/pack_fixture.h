// Shared helpers of the asset tests: where the pack is, its manifest, and pixel access.
#pragma once

#include "engine/table_lines.h"

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace assettest {

namespace fs = std::filesystem;

inline fs::path packDir() {
    return EARCLINIC_TEST_ASSET_DIR;
}
inline fs::path sourceDir() {
    return EARCLINIC_SOURCE_DIR;
}

struct Entry {
    int width = 0, height = 0;
    std::string role;
};

/// manifest.tsv of `dir` by file name.
inline std::map<std::string, Entry> manifest(const fs::path& dir = packDir()) {
    std::map<std::string, Entry> out;
    std::ifstream in(dir / "manifest.tsv");
    eng::forEachTableLine(in, [&](int, const std::string& line) {
        std::istringstream f(line);
        std::string name, w, h, role;
        std::getline(f, name, '\t');
        std::getline(f, w, '\t');
        std::getline(f, h, '\t');
        std::getline(f, role);
        out[name] = {std::stoi(w), std::stoi(h), role};
    });
    return out;
}

/// The pack file the engine finds for `name`: the name itself, else stem.ogg, else stem.wav.
inline std::string resolve(const std::string& name, const fs::path& dir = packDir()) {
    const std::string stem = name.substr(0, name.rfind('.'));
    for (const std::string& candidate : {name, stem + ".ogg", stem + ".wav"}) {
        if (fs::is_regular_file(dir / candidate)) {
            return candidate;
        }
    }
    return "";
}

/// A decoded image of the pack, with scene-style access (y up from the bottom row).
class Pixels {
public:
    explicit Pixels(const std::string& name)
        : s_(cairo_image_surface_create_from_png((packDir() / name).c_str())) {}
    ~Pixels() { cairo_surface_destroy(s_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s_); }
    int height() const { return cairo_image_surface_get_height(s_); }
    /// Alpha 0..255 at (x, y) measured from the bottom-left corner, y up; 0 outside.
    int alphaAt(double x, double y) const {
        const int px = static_cast<int>(x), py = height() - 1 - static_cast<int>(y);
        if (px < 0 || py < 0 || px >= width() || py >= height()) {
            return 0;
        }
        cairo_surface_flush(s_);
        const unsigned char* row =
            cairo_image_surface_get_data(s_) + py * cairo_image_surface_get_stride(s_);
        return row[px * 4 + 3]; // ARGB32, little-endian: alpha is the fourth byte
    }

private:
    cairo_surface_t* s_;
};

/// A temporary folder removed at the end of the test.
class TempDir {
public:
    explicit TempDir(const std::string& tag)
        : path_(fs::temp_directory_path() /
                ("earclinic-assets-" + tag + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace assettest
