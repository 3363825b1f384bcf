// assetgen: makes, checks and reviews the Ear Clinic asset pack.
//
//   assetgen generate --sources DIR --output DIR [--work DIR] [--jobs N] [--espeak PROG]
//                     [--oggenc PROG] [--optipng PROG] [--no-sounds]
//   assetgen check DIR                 lists every problem of the pack in DIR, exit 1 if any
//   assetgen parts DIR                 writes DIR/parts.tsv from its manifest and scene files
//   assetgen sheet DIR OUTPUT.png      contact sheet of every image in DIR
//   assetgen icons DIR                 the game's icon set (assets/art/icon.h) into DIR
//   assetgen compose DIR LAYOUT OUT.png  a scene preview from a layout (assets/previews)
#include "assets/art/icon.h"
#include "tools/assetgen/compose.h"
#include "tools/assetgen/pack.h"
#include "tools/assetgen/parts.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: assetgen generate --sources DIR --output DIR [--work DIR] [--jobs N] "
                 "[--espeak PROG] [--oggenc PROG] [--optipng PROG] [--no-sounds]\n"
                 "       assetgen check DIR\n"
                 "       assetgen parts DIR\n"
                 "       assetgen sheet DIR OUTPUT.png\n"
                 "       assetgen icons DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    try {
        if (command == "generate") {
            ag::PackOptions o;
            for (int i = 2; i < argc; ++i) {
                const std::string a = argv[i];
                auto value = [&]() -> std::string {
                    if (i + 1 >= argc) {
                        throw std::runtime_error("option " + a + " needs a value");
                    }
                    return argv[++i];
                };
                if (a == "--sources") {
                    o.sources = value();
                } else if (a == "--output") {
                    o.output = value();
                } else if (a == "--work") {
                    o.work = value();
                } else if (a == "--jobs") {
                    o.jobs = std::stoi(value());
                } else if (a == "--espeak") {
                    o.espeak = value();
                } else if (a == "--oggenc") {
                    o.oggenc = value();
                } else if (a == "--optipng") {
                    o.optipng = value();
                } else if (a == "--no-sounds") {
                    o.sounds = false;
                } else {
                    return usage();
                }
            }
            if (o.sources.empty() || o.output.empty()) {
                return usage();
            }
            ag::generatePack(o);
            return 0;
        }
        if (command == "check" && argc == 3) {
            const auto problems = ag::checkPack(argv[2]);
            for (const auto& p : problems) {
                std::fprintf(stderr, "%s\n", p.c_str());
            }
            return problems.empty() ? 0 : 1;
        }
        if (command == "parts" && argc == 3) {
            ag::writePartManifest(argv[2]);
            return 0;
        }
        if (command == "compose" && argc == 5) {
            ag::composeLayout(argv[2], argv[3], argv[4]);
            return 0;
        }
        if (command == "icons" && argc == 3) {
            art::writeIcons(argv[2]);
            return 0;
        }
        if (command == "sheet" && argc == 4) {
            ag::writeContactSheet(argv[2], argv[3]);
            std::printf("contact sheet: %s\n", argv[3]);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return usage();
}
