// picturebuilder: turns flat-colour artwork into picture archives, number files, previews and
// catalogue rows. See docs/tools/picturebuilder.md.
#include "tools/picturebuilder/Catalogue.h"
#include "tools/picturebuilder/NumberFont.h"
#include "tools/picturebuilder/RgbaImage.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage:\n"
        "  picturebuilder catalogue <catalogue.json> <out dir> [--jobs N]\n"
        "  picturebuilder digits <font.ttf> <out header>\n"
        "  picturebuilder picture <artwork.png|svg> <key> <category> <out dir> [side] [--tutorial]\n");
    // Exit code 2 marks a bad command line; work that fails returns 1.
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    if ((argc == 4 || (argc == 6 && std::strcmp(argv[4], "--jobs") == 0)) &&
        std::strcmp(argv[1], "catalogue") == 0) {
        // Text that is not a number becomes 0 in atoi, which the range check below turns into the
        // usage message.
        const int jobs =
            argc == 6 ? std::atoi(argv[5]) : static_cast<int>(std::thread::hardware_concurrency());
        if (jobs < 1 || jobs > picturebuilder::MaxJobs) {
            return Usage();
        }
        if (!picturebuilder::BuildCatalogue(argv[2], argv[3], jobs, error)) {
            std::fprintf(stderr, "picturebuilder: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "digits") == 0) {
        picturebuilder::NumberFont font;
        if (!picturebuilder::NumberFont::Load(argv[2], font, error)) {
            std::fprintf(stderr, "picturebuilder: %s\n", error.c_str());
            return 1;
        }
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out << font.GeneratedHeader();
        // Closing flushes the buffered text, so the test that follows also catches a write that
        // fails only at the end.
        out.close();
        if (!out) {
            std::fprintf(stderr, "picturebuilder: %s: write failed\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (argc >= 6 && std::strcmp(argv[1], "picture") == 0) {
        // The side is optional: a seventh argument that starts with '-' is taken as an option and
        // the side stays 1024. "abc" becomes 0, falls below MinSide and ends in the usage message.
        const int side = argc >= 7 && argv[6][0] != '-' ? std::atoi(argv[6]) : 1024;
        // The flag is recognised only as the last argument, so with a side given it has to follow
        // it.
        const bool tutorial = std::strcmp(argv[argc - 1], "--tutorial") == 0;
        if (side < picturebuilder::MinSide || side > picturebuilder::MaxSide) {
            return Usage();
        }
        // The output directory is argv[5] but is passed after the side and the tutorial flag,
        // unlike on the command line.
        if (!picturebuilder::BuildOne(argv[2], argv[3], argv[4], side, tutorial, argv[5], error)) {
            std::fprintf(stderr, "picturebuilder: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    return Usage();
}
