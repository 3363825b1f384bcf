// A path in the temporary folder that no other process uses: test runs of several build trees
// on one machine must not write into each other's files.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

inline std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("earclinic_" + std::to_string(::getpid()) + "_" + name);
}
