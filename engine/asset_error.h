// The error for an asset that is missing or cannot be read.
//
// Thrown by image, texture, sound and particle loading; what() names the file and the reason,
// e.g. "asset 'Face.png': not found in the asset search path". The executable turns it into
// exit status 3; tests catch it.
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& reason)
        : std::runtime_error("asset '" + file + "': " + reason), file_(file), reason_(reason) {}

    /// The asset name (or path) at fault.
    const std::string& file() const { return file_; }
    /// Why it failed.
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string reason_;
};

} // namespace eng
