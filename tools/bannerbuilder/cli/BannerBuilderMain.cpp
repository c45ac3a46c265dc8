// bannerbuilder: makes the top-banner content archives from a list of artworks and words. See
// docs/tools/bannerbuilder.md.
#include "tools/bannerbuilder/BannerBuilder.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bannerbuilder <banners.json> <out dir>\n");
        return 2;
    }
    const engine::Status built = bannerbuilder::BuildBannerSet(argv[1], argv[2]);
    if (!built) {
        std::fprintf(stderr, "bannerbuilder: %s\n", built.error().c_str());
        return 1;
    }
    return 0;
}
