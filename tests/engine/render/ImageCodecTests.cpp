/*
 * Checks image loading from encoded bytes to texture pixels: PNG and JPEG data built in memory is
 * decoded and compared with the pixels it came from. In both formats row 0 of a texture is the
 * bottom of the picture, so the tests use images whose top and bottom differ. Cut, altered or
 * oversized input must be refused, and a refused load must leave the texture as it was. Two
 * further tests cover raw texel bytes, reads outside the texture and the state after destruction.
 */
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"

#include <csetjmp>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>

using namespace engine;

namespace {

// Red follows x, green y, blue their sum and alpha falls with x, so mirrored rows, swapped axes or
// mixed channels change the result. The casts wrap on larger sizes: x = 7 gives red 280, stored as
// 24.
std::shared_ptr<Texture2D> Gradient(int w, int h, TextureFormat format) {
    auto texture = Object::Create<Texture2D>(w, h, format);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            texture->SetPixel32(
                x, y, Color32(uint8_t(x * 40), uint8_t(y * 30), uint8_t(x + y), uint8_t(255 - x * 10)));
        }
    }
    return texture;
}

// A small baseline JPEG made with the same library, so the decode test needs no fixture file.
std::vector<uint8_t> EncodeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager must be in place before jpeg_create_compress, which already reports
    // through it. The standard one ends the process on a fatal error, so no failure path is needed
    // here.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer and size 0, the library allocates the output itself and may replace it
    // as it grows; the caller owns the final block.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are derived from in_color_space, so it has to be set first, and the quality
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(w * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop. JPEG rows run from the top
    // down.
    while (info.next_scanline < info.image_height) {
        // The top half keeps the colour, the bottom half is black, to check the row order.
        std::vector<uint8_t> line =
            info.next_scanline < unsigned(h / 2) ? row : std::vector<uint8_t>(w * 3, 0);
        JSAMPROW p = line.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress. Destroying the compressor does
    // not release the block, hence the separate free.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

} // namespace

TEST(ImageCodec, PngRoundTripKeepsPixelsAndRowOrder) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        auto source = Gradient(7, 5, format);
        std::vector<uint8_t> png = source->EncodeToPNG();
        ASSERT_TRUE(ImageCodec::IsPng(png));
        // Starts at 2 x 2 so that loading has to resize the texture to 7 x 5.
        auto loaded = Object::Create<Texture2D>(2, 2, format);
        ASSERT_TRUE(loaded->LoadImage(png));
        EXPECT_EQ(loaded->width(), 7);
        EXPECT_EQ(loaded->height(), 5);
        EXPECT_EQ(loaded->format(), format);
        EXPECT_EQ(loaded->GetPixels32(), source->GetPixels32());
    }
}

TEST(ImageCodec, PngRowZeroIsTheBottomOfTheImage) {
    auto source = Object::Create<Texture2D>(1, 2);
    source->SetPixel32(0, 0, Color32(255, 0, 0, 255)); // bottom
    source->SetPixel32(0, 1, Color32(0, 0, 255, 255)); // top
    std::optional<DecodedImage> image = ImageCodec::DecodePng(source->EncodeToPNG());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels[0], Color32(255, 0, 0, 255));
}

TEST(ImageCodec, JpegDecodesNearTheColourWithTopRowLast) {
    std::vector<uint8_t> jpeg = EncodeJpeg(16, 16, 200, 40, 90);
    auto texture = Object::Create<Texture2D>(1, 1, TextureFormat::RGB24);
    ASSERT_TRUE(texture->LoadImage(jpeg));
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(texture->format(), TextureFormat::RGB24);
    // File rows 0 to 7 hold the colour. Texture row 13 is file row 15 - 13 = 2 and row 2 is file
    // row 13, both well away from the edge at 8, where lossy compression mixes the halves.
    Color32 top = texture->GetPixel32(8, 13);
    Color32 bottom = texture->GetPixel32(8, 2);
    EXPECT_NEAR(top.r, 200, 6);
    EXPECT_NEAR(top.g, 40, 6);
    EXPECT_NEAR(top.b, 90, 6);
    EXPECT_EQ(top.a, 255);
    EXPECT_LT(bottom.r, 8);
}

TEST(ImageCodec, TruncatedOrGarbageDataIsRefusedAndLeavesTheTexture) {
    std::vector<uint8_t> png = Gradient(32, 32, TextureFormat::RGBA32)->EncodeToPNG();
    std::vector<uint8_t> jpeg = EncodeJpeg(32, 32, 10, 20, 30);
    auto texture = Gradient(3, 3, TextureFormat::RGBA32);
    const auto before = texture->GetPixels32();
    for (const std::vector<uint8_t>* data : {&png, &jpeg}) {
        // The cuts run from no data, through partial signature and header, to a file lacking just
        // its last 4 bytes, which must not pass as a complete image either.
        for (size_t keep :
             {size_t(0), size_t(3), size_t(8), size_t(20), data->size() / 2, data->size() - 4}) {
            std::vector<uint8_t> cut(data->begin(), data->begin() + keep);
            EXPECT_FALSE(texture->LoadImage(cut)) << keep;
        }
    }
    std::vector<uint8_t> garbage(100, 0x5A);
    EXPECT_FALSE(texture->LoadImage(garbage));
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->GetPixels32(), before);
}

TEST(ImageCodec, OversizedHeaderIsRefusedBeforeAllocating) {
    // A PNG header claiming 100000 x 100000 pixels.
    std::vector<uint8_t> png = Gradient(2, 2, TextureFormat::RGBA32)->EncodeToPNG();
    // IHDR width and height are the big-endian words at offsets 16 and 20; the CRC then fails too, so
    // either check refuses it, and neither may allocate 40 GB.
    for (int i : {16, 20}) {
        // 0x000186A0 is 65536 + 134 * 256 + 160 = 100000.
        png[i] = 0x00;
        png[i + 1] = 0x01;
        png[i + 2] = 0x86;
        png[i + 3] = 0xA0;
    }
    EXPECT_FALSE(ImageCodec::DecodePng(png));
}

TEST(Texture2D, RawDataMatchesFormatAndShortDataIsRefused) {
    auto rgb = Object::Create<Texture2D>(2, 1, TextureFormat::RGB24);
    rgb->SetPixel32(0, 0, Color32(1, 2, 3, 4));
    rgb->SetPixel32(1, 0, Color32(5, 6, 7, 8));
    EXPECT_EQ(rgb->GetRawTextureData(), (std::vector<uint8_t>{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(rgb->GetPixel32(0, 0).a, 255);
    // Two RGB24 texels need 6 bytes. With 5 nothing is written, not even the first texel, as the
    // next check shows for the second.
    EXPECT_FALSE(rgb->LoadRawTextureData(std::vector<uint8_t>{9, 9, 9, 9, 9}));
    EXPECT_EQ(rgb->GetPixel32(1, 0), Color32(5, 6, 7, 255));
    ASSERT_TRUE(rgb->LoadRawTextureData(std::vector<uint8_t>{9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(rgb->GetPixel32(1, 0), Color32(6, 5, 4, 255));

    auto rgba = Object::Create<Texture2D>(1, 1, TextureFormat::RGBA32);
    ASSERT_TRUE(rgba->LoadRawTextureData(std::vector<uint8_t>{10, 20, 30, 40}));
    EXPECT_EQ(rgba->GetRawTextureData(), (std::vector<uint8_t>{10, 20, 30, 40}));
}

TEST(Texture2D, WrapModeAndDestroyReleasesPixels) {
    auto texture = Object::Create<Texture2D>(4, 4);
    texture->SetPixel32(0, 0, Color32(9, 9, 9, 9));
    texture->SetPixel32(9, 9, Color32(1, 1, 1, 1)); // outside: ignored
    // Reads repeat by default, so (4, 4) on a 4 x 4 texture is (0, 0). Clamped, -3 becomes 0 and 5
    // becomes 3, a texel that was never set.
    EXPECT_EQ(texture->GetPixel32(4, 4), Color32(9, 9, 9, 9));
    texture->SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(texture->GetPixel32(-3, -3), Color32(9, 9, 9, 9));
    EXPECT_EQ(texture->GetPixel32(5, 5), Color32());
    // The shared pointer still holds the object after this, so its methods can be called and must
    // report an empty texture.
    Object::DestroyImmediate(texture.get());
    EXPECT_EQ(texture->width(), 0);
    EXPECT_EQ(texture->PixelData(), nullptr);
    EXPECT_TRUE(texture->GetRawTextureData().empty());
}

TEST(ImageCodec, MutatedImagesNeverCrashTheDecoders) {
    std::vector<uint8_t> png = Gradient(24, 16, TextureFormat::RGBA32)->EncodeToPNG();
    std::vector<uint8_t> jpeg = EncodeJpeg(24, 16, 90, 160, 30);
    uint32_t seed = 12345;
    // The fixed seed and wrapping 32-bit arithmetic give the same mutations on every run, so a
    // failure can be repeated.
    auto next = [&seed] {
        return seed = seed * 1664525u + 1013904223u;
    };
    int decoded = 0;
    for (const std::vector<uint8_t>* source : {&png, &jpeg}) {
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> data = *source;
            const int flips = 1 + static_cast<int>(next() % 4);
            for (int i = 0; i < flips; ++i) {
                // A position may come up twice or receive the value it already had, so a round can
                // change fewer bytes than flips, or none.
                data[next() % data.size()] = static_cast<uint8_t>(next());
            }
            std::optional<DecodedImage> image = ImageCodec::Decode(data);
            if (image) {
                // Whatever decodes has exactly the pixels its size says.
                EXPECT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height);
                ++decoded;
            }
        }
    }
    // Some mutations only touch pixel data and still decode; the point is that none crashed.
    EXPECT_GT(decoded, 0);
}
