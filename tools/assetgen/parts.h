// The pack in parts: what a page fetches first, and the rest in the order a player needs it.
//
// writePartManifest() reads the pack's manifest.tsv and the scene_files.txt the built game wrote
// (the files each scene reads, in play order) and writes parts.tsv beside them, one file a line:
//
//     FILE<TAB>BYTES<TAB>DIGEST<TAB>PART
//
// A part is named for the scene that first reads its files; the parts come in play order, the
// title's first. The title's part also holds what start-up and a waiting page read before any
// scene (the manifest, the plans, the loading picture). A file no scene was seen to read joins
// the part of the first scene that read a file of its role (the manifest's column: another
// patient's face, another spoken line); those of a role no scene read form the last part, "rest".
// DIGEST is contentDigest() of the bytes (16 hex digits): a cache key.
//
//     ag::writePartManifest("build/assets");   // throws std::runtime_error naming file:line
#pragma once

#include <string>

namespace ag {

/// The part manifest's name in the pack, and the last part's name.
inline constexpr const char* kPartManifest = "parts.tsv";
inline constexpr const char* kRestPart = "rest";

/// Writes `folder`/parts.tsv (rewritten only when it changed).
void writePartManifest(const std::string& folder);

} // namespace ag
