#pragma once
// The check of the asset pack before the game starts.
//
// The pack's folder holds manifest.tsv, one line per file: name<TAB>width<TAB>height<TAB>role
// (width and height 0 for files that are not images). checkPack() reads it and looks for every
// file it lists, so that an incomplete install fails at once with one message listing every
// missing file, instead of at the first scene that happens to need one of them.
//
//     PackReport report = checkPack("/opt/earclinic/assets");
//     if (!report.ok) { std::fprintf(stderr, "%s\n", report.message.c_str()); return 3; }

#include <string>
#include <vector>

namespace earclinic::harness {

struct PackReport {
    bool ok = false;
    std::string message;              // what is wrong, naming the folder or manifest line
    std::vector<std::string> missing; // files the manifest lists that are not there
    std::size_t listed = 0;           // files the manifest lists
};

PackReport checkPack(const std::string& assetDir);

} // namespace earclinic::harness
