// Making, checking and reviewing the asset pack.
//
// generatePack() writes every file of the pack flat into one folder, under the exact names the
// game asks for (sounds as stem.ogg or stem.wav, see assets/sounds.tsv), and manifest.tsv with
// one line per file: name, width, height (0 for sounds and particle files) and role.
// Generation is deterministic: the same sources give the same bytes, so a file whose bytes are
// unchanged is not rewritten (its time stamp stays) and a clean build equals an incremental one.
//
//     ag::PackOptions o;
//     o.sources = "assets"; o.output = "build/assets";
//     ag::generatePack(o);                       // throws std::runtime_error naming the file
//     auto problems = ag::checkPack("build/assets");  // empty when the pack is sound
//     ag::writeContactSheet("build/assets", "build/assets-sheet.png");
#pragma once

#include <string>
#include <vector>

namespace ag {

struct PackOptions {
    std::string sources;              // the assets/ folder (images.tsv, sounds.tsv)
    std::string output;               // the pack folder
    std::string work;                 // scratch folder for the encoders ("" : output + ".work")
    std::string espeak = "espeak-ng"; // speech synthesizer
    std::string oggenc = "oggenc";    // Ogg Vorbis encoder
    std::string optipng = "optipng";  // lossless PNG optimiser ("" : images stored as drawn)
    std::string pngCache;             // the optimiser's results by content ("" : work/png-cache)
    int jobs = 8;                     // worker threads for drawing and encoding
    bool sounds = true;               // false: images and particles only (quick previews)
};

/// Writes the whole pack; throws std::runtime_error naming the file or table line at fault.
void generatePack(const PackOptions& options);

/// Reads manifest.tsv in `folder` and checks every file it lists: present, an image decodes
/// and has the listed size, a particle file is a well-formed property list whose texture is in
/// the pack, a sound starts like an Ogg or WAV file. Returns one message per problem, each
/// naming the file (empty when all is well).
std::vector<std::string> checkPack(const std::string& folder);

/// One PNG showing every image of the pack with its name and size, for review.
void writeContactSheet(const std::string& folder, const std::string& outputPng);

} // namespace ag
