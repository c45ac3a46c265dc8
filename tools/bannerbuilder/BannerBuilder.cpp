/*
 * Turns a banner description into a content archive: a left-to-right gradient with the artwork
 * blended in on the right, stored as one PNG, plus the title and subtitle as fields of a
 * component. BuildBannerSet reads a JSON list, fills one spec per entry and hands it to
 * BuildBanner, which checks the values, composes the picture and returns the archive bytes. The
 * words are not drawn into the picture. Errors travel back as failure results with a message, and
 * the first one ends the whole set.
 */
#include "tools/bannerbuilder/BannerBuilder.h"

#include "engine/platform/archive/ContentArchiveWriter.h"
#include "tools/picturebuilder/RgbaImage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bannerbuilder {
namespace {

using Failed = engine::Result<std::vector<std::uint8_t>>;

// The artwork takes at most this share of the banner's height and of its width, on the right.
constexpr float ArtworkHeightShare = 0.86f;
// For the default 1000x400 banner the artwork's box is 420 wide and 344 high, so square artwork is
// limited by the height and comes out at 344x344.
constexpr float ArtworkWidthShare = 0.42f;

// The name becomes a file name in the output directory, so a separator as in "a/b" is refused. The
// names "." and ".." consist of allowed characters and therefore need their own test.
bool IsSafeName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
           });
}

// The bytes are promoted to int, so b - a may be negative and a falling gradient works. With t
// from 0 to 1 the result stays between a and b: 40 to 90 at 0.5 gives 65.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// Normal "over" blending of straight-alpha pixels onto an opaque background.
void Over(std::uint8_t* target, const std::uint8_t* source) {
    // Example: source 200 with alpha 128 over target 100 gives 200 * 0.502 + 100 * 0.498, which
    // rounds to 150.
    const float alpha = source[3] / 255.0f;
    for (int c = 0; c < 3; ++c) {
        target[c] = static_cast<std::uint8_t>(std::lround(source[c] * alpha + target[c] * (1.0f - alpha)));
    }
    target[3] = 255;
}

// The artwork scaled (box-filtered) into `box` pixels, keeping its shape.
picturebuilder::RgbaImage Fit(const picturebuilder::RgbaImage& art, int boxWidth, int boxHeight) {
    // The smaller ratio makes both sides fit: 688x688 artwork in a 420x344 box has ratios of 0.61
    // and 0.5, so it becomes 344x344.
    const float scale =
        std::min(static_cast<float>(boxWidth) / art.width, static_cast<float>(boxHeight) / art.height);
    // Very narrow or flat artwork could round down to 0, so each side keeps at least one pixel.
    const int width = std::max(1, static_cast<int>(art.width * scale));
    const int height = std::max(1, static_cast<int>(art.height * scale));
    picturebuilder::RgbaImage out(width, height);
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y / scale);
        // The source rows for one output row are y0 up to but not including y1. At scale 0.5, row
        // 3 averages rows 6 and 7. At scale 2, row 0 would get the empty range 0 to 0, so the
        // range is widened to one row.
        const int y1 = std::max(y0 + 1, std::min(art.height, static_cast<int>((y + 1) / scale)));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x / scale);
            const int x1 = std::max(x0 + 1, std::min(art.width, static_cast<int>((x + 1) / scale)));
            // Premultiplied sums, so transparent pixels do not darken the edges.
            double sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    // The forced minimum of one row or column can reach past the edge after
                    // rounding, so the sample position is held inside the image.
                    const std::uint8_t* p = art.At(std::min(sx, art.width - 1), std::min(sy, art.height - 1));
                    const double a = p[3] / 255.0;
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                }
            }
            const double count = static_cast<double>((y1 - y0) * (x1 - x0));
            std::uint8_t* q = out.At(x, y);
            const double alpha = sum[3] / count;
            for (int c = 0; c < 3; ++c) {
                // Dividing by the summed alpha undoes the premultiplication. One opaque pixel of
                // 200 beside one fully transparent pixel gives colour 200 and alpha 128, not a
                // darkened 100. With no alpha at all the divisor would be 0, so the colour is set
                // to 0.
                q[c] = alpha > 0 ? static_cast<std::uint8_t>(std::lround(sum[c] / sum[3])) : 0;
            }
            q[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0));
        }
    }
    return out;
}

// Accepts exactly "#RRGGBB", in either letter case: "#285AC8" gives 40, 90, 200. On failure the
// returned colour is black or only partly filled, so the caller has to look at ok first.
std::array<std::uint8_t, 3> ParseHex(const std::string& text, bool& ok) {
    std::array<std::uint8_t, 3> colour{0, 0, 0};
    ok = text.size() == 7 && text[0] == '#';
    for (std::size_t i = 0; ok && i < 3; ++i) {
        const std::string part = text.substr(1 + i * 2, 2);
        // Both characters are checked before the conversion, because std::stoi would accept a sign
        // as in "+5" and throws when it finds no digits.
        ok = std::all_of(part.begin(), part.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (ok) {
            colour[i] = static_cast<std::uint8_t>(std::stoi(part, nullptr, 16));
        }
    }
    return colour;
}

} // namespace

engine::Result<std::vector<std::uint8_t>> BuildBanner(const BannerSpec& spec) {
    if (!IsSafeName(spec.name)) {
        return Failed::Failure("banner name \"" + spec.name + "\" is not one plain file name");
    }
    // The lower limit also keeps width - 1 above zero, which the gradient divides by.
    if (spec.width < 64 || spec.height < 32 || spec.width > MaxWidth || spec.height > MaxHeight) {
        return Failed::Failure(spec.name + ": the size is outside 64x32.." + std::to_string(MaxWidth) + "x" +
                               std::to_string(MaxHeight));
    }
    // The limits count bytes, so text with multi-byte characters reaches them with fewer letters.
    if (spec.title.empty() || spec.title.size() > 80 || spec.subtitle.size() > 160) {
        return Failed::Failure(spec.name + ": the title needs 1..80 bytes and the subtitle at most 160");
    }
    picturebuilder::RgbaImage art;
    std::string error;
    // A height of 400 asks for artwork of side 344. The clamp keeps the request within the
    // loader's limits, so the loaded picture may differ in size from the box, and Fit scales it
    // afterwards.
    const int side = static_cast<int>(spec.height * ArtworkHeightShare);
    if (!picturebuilder::LoadArtwork(
            spec.artwork, std::clamp(side, picturebuilder::MinSide, picturebuilder::MaxSide), art, error)) {
        return Failed::Failure(spec.name + ": " + error);
    }
    picturebuilder::RgbaImage banner(spec.width, spec.height);
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            // The first column gets t = 0 and the last t = 1, so both given colours appear unmixed
            // at the edges.
            const float t = static_cast<float>(x) / static_cast<float>(spec.width - 1);
            std::uint8_t* p = banner.At(x, y);
            for (int c = 0; c < 3; ++c) {
                p[c] = Mix(spec.backgroundFrom[static_cast<std::size_t>(c)],
                           spec.backgroundTo[static_cast<std::size_t>(c)], t);
            }
            p[3] = 255;
        }
    }
    const picturebuilder::RgbaImage fitted = Fit(art, static_cast<int>(spec.width * ArtworkWidthShare),
                                                 static_cast<int>(spec.height * ArtworkHeightShare));
    // The right margin is a fourteenth of the height. At 1000x400 with 344x344 artwork it is 28,
    // so left is 628 and top is 28.
    const int left = spec.width - fitted.width - spec.height / 14;
    const int top = (spec.height - fitted.height) / 2;
    for (int y = 0; y < fitted.height; ++y) {
        for (int x = 0; x < fitted.width; ++x) {
            Over(banner.At(left + x, top + y), fitted.At(x, y));
        }
    }
    std::vector<std::uint8_t> png;
    if (!picturebuilder::EncodePng(banner, png, error)) {
        return Failed::Failure(spec.name + ": " + error);
    }

    engine::ContentArchiveWriter writer;
    const int root = writer.AddObject(spec.name);
    writer.SetTransformKind(root, "RectTransform");
    // The PNG bytes are moved into the writer here; the returned index is what the component's
    // artwork field refers to.
    const int texture = writer.AddTexture(std::move(png), spec.width, spec.height);
    nlohmann::json fields = {{"artwork", texture}, {"title", spec.title}, {"textColour", spec.textColour}};
    // An empty subtitle leaves the key out, so a reader of the archive must cope with its absence.
    if (!spec.subtitle.empty()) {
        fields["subtitle"] = spec.subtitle;
    }
    writer.AddComponent(root, "UITopBanner", std::move(fields));
    return writer.Write();
}

// Entries are handled one after another, and the first failure returns at once. Archives written
// before it stay in the output directory.
engine::Status BuildBannerSet(const std::string& listPath, const std::string& outDir) {
    std::ifstream file(listPath, std::ios::binary);
    if (!file) {
        return engine::Status::Failure(listPath + ": cannot be read");
    }
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check turns into a failure.
    const nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: the key may be looked up only once the value is known to be an object
    // that contains it, since indexing a const object with a missing key is not allowed.
    if (list.is_discarded() || !list.is_object() || !list.contains("banners") ||
        !list["banners"].is_array()) {
        return engine::Status::Failure(listPath + ": not a banner list");
    }
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    if (made) {
        return engine::Status::Failure(outDir + ": " + made.message());
    }
    for (const nlohmann::json& entry : list["banners"]) {
        BannerSpec spec;
        bool ok = entry.is_object();
        // Reads one string field and shares the ok flag with the other calls, so after one failure
        // the rest do nothing. A missing optional key keeps the default already in out, but a
        // value of another type fails even for an optional key.
        auto text = [&](const char* key, std::string& out, bool required) {
            if (!ok) {
                return;
            }
            if (!entry.contains(key)) {
                ok = !required;
            } else if (entry[key].is_string()) {
                out = entry[key].get<std::string>();
            } else {
                ok = false;
            }
        };
        text("name", spec.name, true);
        text("artwork", spec.artwork, true);
        text("title", spec.title, true);
        text("subtitle", spec.subtitle, false);
        // These texts equal the defaults in BannerSpec, 40, 90, 200 and 90, 160, 240, and pass
        // through the same parser as colours from the list. Size and text colour are not read here
        // and keep the spec's defaults.
        std::string from = "#285AC8";
        std::string to = "#5AA0F0";
        text("from", from, false);
        text("to", to, false);
        bool fromOk = false;
        bool toOk = false;
        spec.backgroundFrom = ParseHex(from, fromOk);
        spec.backgroundTo = ParseHex(to, toOk);
        if (!ok || !fromOk || !toOk) {
            return engine::Status::Failure(
                listPath + ": a banner needs a name, an artwork, a title and #RRGGBB colours");
        }
        auto archive = BuildBanner(spec);
        if (!archive) {
            return engine::Status::Failure(archive.error());
        }
        // The name is joined to the path only after BuildBanner has accepted it. Two entries with
        // the same name share one file, and the later one replaces the earlier.
        const std::filesystem::path target = std::filesystem::path(outDir) / spec.name;
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(archive.value().data()),
                  static_cast<std::streamsize>(archive.value().size()));
        // Closing flushes the buffered bytes, so an error that shows up only then, such as a full
        // disk, is still caught by the check below.
        out.close();
        if (!out) {
            return engine::Status::Failure(target.string() + ": write failed");
        }
    }
    return engine::Done{};
}

} // namespace bannerbuilder
