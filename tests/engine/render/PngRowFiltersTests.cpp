/*
 * Checks UnfilterRgbaRow against a plain byte-by-byte version of the PNG filters. Reference
 * restores a row from its filtered bytes and the restored row above, and the tests compare whole
 * rows for equality. One test gives input and output separate buffers; the other lets them
 * overlap, which also limits how far ahead of its reads the function may write.
 */
#include "engine/render/PngRowFilters.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace engine;

namespace {

// The filters as the format defines them, byte by byte.
std::vector<std::uint8_t> Reference(int filter, const std::vector<std::uint8_t>& in,
                                    const std::vector<std::uint8_t>& prior) {
    std::vector<std::uint8_t> row(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Four bytes back is the same channel of the pixel to the left. It is read from `row`, the
        // restored output, and not from `in`, so the bytes have to be worked out from left to
        // right. The first pixel has no left neighbour and uses 0.
        const int left = i >= 4 ? row[i - 4] : 0;
        const int up = prior[i];
        const int upLeft = i >= 4 ? prior[i - 4] : 0;
        int predicted = 0;
        if (filter == 1) {
            predicted = left;
        } else if (filter == 2) {
            predicted = up;
        } else if (filter == 3) {
            predicted = (left + up) / 2;
        } else if (filter == 4) {
            const int p = left + up - upLeft;
            const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
            predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
        }
        // The sum wraps modulo 256: a filtered 10 on a prediction of 250 gives 260, stored as 4.
        row[i] = static_cast<std::uint8_t>(in[i] + predicted);
    }
    return row;
}

} // namespace

// Random rows of several widths (past and short of the 16-byte steps), from the full byte range and from a
// narrow one where the Paeth distances tie often.
TEST(PngRowFilters, UndoEveryFilterAsTheFormatDefinesIt) {
    std::mt19937 random(4002);
    for (const int range : {256, 3}) {
        std::uniform_int_distribution<int> byte(0, range - 1);
        // The rows are 4, 12, 16, 20, 68 and 256 bytes long. So some are shorter than one 16-byte
        // step, some are whole steps, and 20 and 68 leave one pixel over.
        for (const std::size_t pixels : {1u, 3u, 4u, 5u, 17u, 64u}) {
            for (int filter = 0; filter <= 4; ++filter) {
                for (int round = 0; round < 20; ++round) {
                    std::vector<std::uint8_t> in(pixels * 4), prior(pixels * 4);
                    for (std::size_t i = 0; i < in.size(); ++i) {
                        in[i] = static_cast<std::uint8_t>(byte(random));
                        // In the narrow range the row above holds 250 to 252 and the filtered
                        // bytes 0 to 2, so neighbours differ by little and the Paeth choice often
                        // hangs on the order of the tie rules.
                        prior[i] =
                            static_cast<std::uint8_t>(range == 256 ? byte(random) : 250 + byte(random));
                    }
                    std::vector<std::uint8_t> row(in.size());
                    ASSERT_TRUE(UnfilterRgbaRow(static_cast<std::uint8_t>(filter), in.data(), prior.data(),
                                                row.data(), row.size()));
                    ASSERT_EQ(row, Reference(filter, in, prior))
                        << "filter " << filter << ", " << pixels << " pixels, range " << range;
                }
            }
        }
    }
    std::vector<std::uint8_t> bytes(8);
    // Filter types end at 4, so 5 has to be reported as a failure.
    EXPECT_FALSE(UnfilterRgbaRow(5, bytes.data(), bytes.data(), bytes.data(), 4));
}

// Unfiltering in place: the row lands one byte (plus one per row above) below its filtered bytes.
TEST(PngRowFilters, UnfilterOntoTheBytesBeingRead) {
    std::mt19937 random(16);
    for (int filter = 0; filter <= 4; ++filter) {
        // Once n bytes are written, the unread input starts at n + shift. A 16-byte step must
        // therefore load all its input before it stores: with shift 1, its output covers 15 of the
        // bytes it reads. With shift 40, a step's output and input do not touch.
        for (const std::size_t shift : {1u, 2u, 5u, 40u}) {
            // 76 bytes are four 16-byte steps and 12 bytes over, so the remainder is also restored
            // onto its own input.
            const std::size_t rowBytes = 4 * 19;
            std::vector<std::uint8_t> in(rowBytes), prior(rowBytes);
            for (std::size_t i = 0; i < rowBytes; ++i) {
                in[i] = static_cast<std::uint8_t>(random());
                prior[i] = static_cast<std::uint8_t>(random());
            }
            std::vector<std::uint8_t> buffer(rowBytes + shift);
            std::copy(in.begin(), in.end(), buffer.begin() + static_cast<std::ptrdiff_t>(shift));
            ASSERT_TRUE(UnfilterRgbaRow(static_cast<std::uint8_t>(filter), buffer.data() + shift,
                                        prior.data(), buffer.data(), rowBytes));
            // Drops the last `shift` bytes, which are leftover input. The reference works from
            // `in`, since the copy in the buffer has been overwritten by now.
            buffer.resize(rowBytes);
            EXPECT_EQ(buffer, Reference(filter, in, prior)) << "filter " << filter << ", shift " << shift;
        }
    }
}
