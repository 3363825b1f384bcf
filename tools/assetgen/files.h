// Reading and writing the pack's files whole.
//
// Every writer goes through writeIfChanged(): the same bytes leave a file (and its time stamp)
// alone, so a regeneration that changes nothing makes nothing downstream rebuild, and new bytes
// go to a file beside it first and are renamed over it, so a reader never sees half a file.
#pragma once

#include <filesystem>
#include <string>

namespace ag {

/// The whole file ("" when it cannot be read).
std::string readFile(const std::filesystem::path& p);
/// Writes `bytes` to `p`; throws std::runtime_error naming the path when it cannot.
void writeFile(const std::filesystem::path& p, const std::string& bytes);
/// Writes `bytes` to `p` unless it holds them already (see above); throws as writeFile().
void writeIfChanged(const std::filesystem::path& p, const std::string& bytes);

} // namespace ag
