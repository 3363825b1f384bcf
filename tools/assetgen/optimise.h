// Storing each image of the pack as the smallest PNG that decodes to the same pixels.
//
// Cairo writes every image as 8-bit RGBA at its default compression. A lossless optimiser
// (optipng, from Debian's package) rewrites it: the smallest colour type and bit depth that hold
// the same pixels, the best of a few filter and zlib settings, no ancillary chunks. Nothing
// visible changes; the pack is about a fifth smaller, and the page downloads that much less.
//
// The optimiser is the slow part of generating an image (a few milliseconds to a second each), so
// its output is kept in a cache folder under a digest of the input bytes: a rebuild, or an image
// whose drawing did not change, copies the cached result and runs nothing.
//
//     PngOptimiser opt("optipng", "build/tools/assetgen/work/png-cache");
//     const std::string small = opt.optimise(cairoBytes, "Ear_big.png");
//
// Without an optimiser program (an empty name) the bytes are stored as drawn.
#pragma once

#include <cstdint>
#include <string>

namespace ag {

/// A 64-bit FNV-1a digest of `bytes`, as 16 hexadecimal digits.
std::string contentDigest(const std::string& bytes);

class PngOptimiser {
public:
    /// `program` is the optimiser ("" : none); `cache` the folder its results are kept in.
    PngOptimiser(std::string program, std::string cache);

    /// The optimised form of the PNG `raw`; `name` names the image in errors. Throws
    /// std::runtime_error when the optimiser fails. Safe to call from several threads.
    std::string optimise(const std::string& raw, const std::string& name) const;

private:
    std::string program_; // the optimiser, or "" to store images as drawn
    std::string cache_;   // one file per input digest
};

} // namespace ag
