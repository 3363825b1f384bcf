#include "tools/assetgen/optimise.h"

#include "tools/assetgen/files.h"
#include "tools/assetgen/process.h"

#include <filesystem>
#include <stdexcept>

namespace ag {

namespace fs = std::filesystem;

std::string contentDigest(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h = (h ^ c) * 1099511628211ull;
    }
    static const char hex[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) {
        out[static_cast<std::size_t>(i)] = hex[h & 15];
    }
    return out;
}

PngOptimiser::PngOptimiser(std::string program, std::string cache)
    : program_(std::move(program)), cache_(std::move(cache)) {}

std::string PngOptimiser::optimise(const std::string& raw, const std::string& name) const {
    if (program_.empty()) {
        return raw;
    }
    // The length joins the digest, so two inputs must collide in both to share an entry.
    const std::string key = contentDigest(raw) + "-" + std::to_string(raw.size());
    const fs::path cached = fs::path(cache_) / (key + ".png");
    std::error_code ec;
    if (fs::is_regular_file(cached, ec)) {
        return readFile(cached);
    }
    fs::create_directories(cache_);
    // Files of their own per input, so that threads optimising other images never meet; the
    // result joins the cache by a rename, whole or not at all.
    const std::string own = key + "." + contentDigest(name);
    const fs::path in = fs::path(cache_) / (own + ".in.png");
    const fs::path out = fs::path(cache_) / (own + ".out.png");
    writeFile(in, raw);
    fs::remove(out, ec);
    const int rc =
        runProgram({program_, "-quiet", "-o2", "-strip", "all", "-out", out.string(), in.string()});
    fs::remove(in, ec);
    if (rc != 0 || !fs::is_regular_file(out, ec)) {
        fs::remove(out, ec);
        throw std::runtime_error(name + ": " + program_ + " failed (status " + std::to_string(rc) +
                                 "); is optipng installed?");
    }
    std::string small = readFile(out);
    if (small.size() >= raw.size()) {
        small = raw; // already as small as the optimiser makes it
        writeFile(out, small);
    }
    fs::rename(out, cached);
    return small;
}

} // namespace ag
