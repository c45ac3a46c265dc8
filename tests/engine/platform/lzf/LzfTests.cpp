/*
 * Checks the LZF wrapper from both ends: real compressor output must survive a round trip, and
 * hand-built or damaged frames must be refused with the right status. Frame rebuilds the container
 * independently of the code under test, as the magic, a little-endian length and the raw block, so
 * a test can pair any block with any stated length. The size cap is static state of Lzf, which the
 * fixture restores after each test.
 */
#include "engine/platform/lzf/Lzf.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

using engine::Lzf;
using engine::LzfStatus;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A fixed seed yields the same bytes on each run, so a failure can be reproduced.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

Bytes Repetitive(std::size_t size) {
    Bytes bytes;
    const std::string phrase = "{\"key\":\"picture_0042\",\"layers\":[1,2,3,4],\"done\":false},";
    while (bytes.size() < size) {
        bytes.insert(bytes.end(), phrase.begin(), phrase.end());
    }
    // Whole phrases overshoot the size, so the tail is cut, possibly in the middle of a phrase.
    bytes.resize(size);
    return bytes;
}

// The length is written as given, even if it does not fit the block. The lowest byte goes first:
// 5000 is 0x1388 and becomes 88 13 00 00.
Bytes Frame(std::uint32_t length, const Bytes& block) {
    Bytes framed = {'L', 'Z', 'F', '1'};
    for (int i = 0; i < 4; ++i) {
        framed.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    }
    framed.insert(framed.end(), block.begin(), block.end());
    return framed;
}

// Gtest's ASSERT macros need a void function, so a failure is recorded here and the caller
// continues with an empty result.
Bytes MustCompress(const Bytes& data) {
    auto packed = Lzf::Compress(data);
    EXPECT_TRUE(packed.has_value());
    return packed.value_or(Bytes{});
}

class LzfTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early, so a lowered cap cannot leak into the next
    // test.
    void TearDown() override { Lzf::ResetToDefaults(); }
};

TEST_F(LzfTest, RoundTripsAndWritesTheDocumentedHeader) {
    struct Case {
        std::string name;
        Bytes data;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {0x7F}},
        {"short text", Text("colour by number")},
        {"repetitive", Repetitive(100000)},
        {"incompressible", RandomBytes(70000, 1)},
        {"zeros at the highest ratio", Bytes(std::size_t{1} << 20, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value other than the expected one, so the check below proves that the call
        // wrote the status.
        LzfStatus status = LzfStatus::Corrupt;
        const auto packed = Lzf::Compress(c.data, &status);
        ASSERT_TRUE(packed.has_value());
        EXPECT_EQ(status, LzfStatus::Ok);
        // Stops the test before the header bytes are indexed below.
        ASSERT_GE(packed->size(), Lzf::HeaderSize);
        EXPECT_EQ(Bytes(packed->begin(), packed->begin() + 4), Text("LZF1"));
        // The top byte is widened first because a byte of 0x80 or more shifted by 24 does not fit
        // a signed int. For 100000, A0 86 01 00 reads back as 0x186A0.
        const std::uint32_t stated = (*packed)[4] | ((*packed)[5] << 8) | ((*packed)[6] << 16) |
                                     (static_cast<std::uint32_t>((*packed)[7]) << 24);
        EXPECT_EQ(stated, c.data.size());

        status = LzfStatus::Corrupt;
        const auto unpacked = Lzf::Decompress(*packed, &status);
        ASSERT_TRUE(unpacked.has_value()) << engine::LzfStatusName(status);
        EXPECT_EQ(status, LzfStatus::Ok);
        EXPECT_EQ(*unpacked, c.data);
    }
    // Storing everything as literals would also pass the round trip, so this demands real
    // compression, to under a fifth.
    EXPECT_LT(MustCompress(Repetitive(100000)).size(), 20000u);
}

TEST_F(LzfTest, InputsTooShortToCompressAreStoredAsLiterals) {
    // liblzf reads one byte past a 1-byte input; such inputs never reach it.
    EXPECT_EQ(MustCompress({0x7F}), Frame(1, {0x00, 0x7F}));
    // A literal run's control byte holds its length minus one, so 0x02 announces three bytes and
    // 0x00 above announces one.
    EXPECT_EQ(MustCompress(Text("abc")), Frame(3, {0x02, 'a', 'b', 'c'}));
    EXPECT_EQ(Lzf::Decompress(Frame(3, {0x02, 'a', 'b', 'c'})), Text("abc"));
}

TEST_F(LzfTest, EveryTruncationAndAnyTrailingByteIsRejected) {
    for (const Bytes& data : {Repetitive(3000), RandomBytes(600, 7), Text("abcabcabcabcabcabc")}) {
        const Bytes packed = MustCompress(data);
        // Runs from an empty input through cuts inside the header to a block missing only its last
        // byte.
        for (std::size_t cut = 0; cut < packed.size(); ++cut) {
            LzfStatus status = LzfStatus::Ok;
            const auto result = Lzf::Decompress(std::span(packed.data(), cut), &status);
            EXPECT_FALSE(result.has_value()) << "accepted a prefix of " << cut << " of " << packed.size();
            EXPECT_NE(status, LzfStatus::Ok);
        }
        Bytes longer = packed;
        longer.push_back(0);
        EXPECT_FALSE(Lzf::Decompress(longer).has_value());
    }
}

TEST_F(LzfTest, MalformedFramesAreRefusedWithTheirReason) {
    const Bytes data = Repetitive(5000);
    const Bytes packed = MustCompress(data);
    // The block without its header, ready to be reframed with false lengths; the true one is 5000,
    // so 4999 and 5001 miss by one.
    const Bytes block(packed.begin() + Lzf::HeaderSize, packed.end());

    struct Case {
        std::string name;
        Bytes framed;
        LzfStatus status;
    };
    Bytes badMagic = packed;
    badMagic[0] = 'X';
    Bytes corrupt = packed;
    corrupt[Lzf::HeaderSize] = 0xFF; // a back-reference before any output
    // Each case expects its own reason, not just a refusal. A back-reference takes three bytes and
    // yields at most 264, so a 16-byte block cannot come near 200000000.
    const std::vector<Case> cases = {
        {"header only part", Bytes(packed.begin(), packed.begin() + 5), LzfStatus::Truncated},
        {"no block", Frame(5000, {}), LzfStatus::Truncated},
        {"bad magic", badMagic, LzfStatus::BadMagic},
        {"plain bytes", data, LzfStatus::BadMagic},
        {"length one short", Frame(4999, block), LzfStatus::LengthMismatch},
        {"length one long", Frame(5001, block), LzfStatus::LengthMismatch},
        {"empty length with a block", Frame(0, block), LzfStatus::LengthMismatch},
        {"not an LZF block", corrupt, LzfStatus::Corrupt},
        {"length no block could make", Frame(200000000, Bytes(16, 0)), LzfStatus::Corrupt},
        {"length over the cap", Frame(0xFFFFFFFFu, block), LzfStatus::OverCap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LzfStatus status = LzfStatus::Ok;
        EXPECT_FALSE(Lzf::Decompress(c.framed, &status).has_value());
        EXPECT_EQ(status, c.status) << engine::LzfStatusName(status);
    }
    // An empty payload is valid: length 0 with no block succeeds, while length 5000 with no block
    // is Truncated above.
    EXPECT_TRUE(Lzf::Decompress(Frame(0, {})).has_value());
}

TEST_F(LzfTest, CapIsSettableAndGuardsBothDirections) {
    const Bytes data = Repetitive(10000);
    const Bytes packed = MustCompress(data);

    LzfStatus status = LzfStatus::Ok;
    // The cap is inclusive: 10000 bytes fail under 9999 and pass under 10000. This overload takes
    // the cap per call; the setter below changes it for calls that pass none.
    EXPECT_FALSE(Lzf::Decompress(packed, 9999, &status).has_value());
    EXPECT_EQ(status, LzfStatus::OverCap);
    EXPECT_TRUE(Lzf::Decompress(packed, 10000).has_value());

    Lzf::SetMaxUnpackedLength(9999);
    EXPECT_EQ(Lzf::maxUnpackedLength(), 9999u);
    EXPECT_FALSE(Lzf::Decompress(packed, &status).has_value());
    EXPECT_EQ(status, LzfStatus::OverCap);
    EXPECT_FALSE(Lzf::Compress(data, &status).has_value());
    EXPECT_EQ(status, LzfStatus::OverCap);

    // The operand is widened so that the shift by 40 is not done in int.
    Lzf::SetMaxUnpackedLength(std::size_t{1} << 40);
    EXPECT_EQ(Lzf::maxUnpackedLength(), 0xFFFFFFFFu) << "no cap beyond what the length field holds";
    Lzf::ResetToDefaults();
    EXPECT_EQ(Lzf::maxUnpackedLength(), Lzf::DefaultMaxUnpackedLength);
}

} // namespace
