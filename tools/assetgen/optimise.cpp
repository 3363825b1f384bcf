#include "tools/assetgen/optimise.h"

#include "tools/assetgen/process.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ag {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error(p.string() + ": cannot write the file");
    }
}

} // namespace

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
        return readAll(cached);
    }
    fs::create_directories(cache_);
    // Files of their own per input, so that threads optimising other images never meet; the
    // result joins the cache by a rename, whole or not at all.
    const std::string own = key + "." + contentDigest(name);
    const fs::path in = fs::path(cache_) / (own + ".in.png");
    const fs::path out = fs::path(cache_) / (own + ".out.png");
    writeAll(in, raw);
    fs::remove(out, ec);
    const int rc =
        runProgram({program_, "-quiet", "-o2", "-strip", "all", "-out", out.string(), in.string()});
    fs::remove(in, ec);
    if (rc != 0 || !fs::is_regular_file(out, ec)) {
        fs::remove(out, ec);
        throw std::runtime_error(name + ": " + program_ + " failed (status " + std::to_string(rc) +
                                 "); is optipng installed?");
    }
    std::string small = readAll(out);
    if (small.size() >= raw.size()) {
        small = raw; // already as small as the optimiser makes it
        writeAll(out, small);
    }
    fs::rename(out, cached);
    return small;
}

} // namespace ag
