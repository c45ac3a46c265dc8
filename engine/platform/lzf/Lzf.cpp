/*
 * Packs bytes into a framed LZF block and unpacks them again through liblzf. Both directions
 * compare sizes with a cap before they allocate, and both end in Refuse or Accept, which set the
 * optional status and build the return value together. Decompress checks the header, then the
 * stated length, then the block's size, so the output buffer is allocated only for a length the
 * block could reach. The overloads without a cap read a process-wide one that may change while the
 * program runs.
 */
#include "engine/platform/lzf/Lzf.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <lzf.h>
#include <new>

namespace engine {

namespace {

constexpr std::size_t LengthFieldMax = std::numeric_limits<std::uint32_t>::max();

// Relaxed access is enough: the cap is a single value and no other data is published through it.
std::atomic<std::size_t> g_maxUnpackedLength{Lzf::DefaultMaxUnpackedLength};

// Holding every cap to the length field's range also keeps the later casts of lengths to 32 bits
// lossless.
std::size_t ClampCap(std::size_t length) {
    return std::min(length, LengthFieldMax);
}

std::optional<std::vector<std::uint8_t>> Refuse(LzfStatus* status, LzfStatus reason) {
    if (status != nullptr) {
        *status = reason;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Accept(LzfStatus* status, std::vector<std::uint8_t> bytes) {
    if (status != nullptr) {
        *status = LzfStatus::Ok;
    }
    return bytes;
}

// Writes by index, so the buffer must already hold the eight header bytes. The length goes lowest
// byte first: 1000 (0x3E8) is stored as E8 03 00 00.
void WriteHeader(std::vector<std::uint8_t>& out, std::uint32_t length) {
    std::copy(Lzf::Magic.begin(), Lzf::Magic.end(), out.begin());
    for (std::size_t i = 0; i < 4; ++i) {
        out[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
}

// An LZF block of literal runs only (a control byte of run length - 1, then up to 32 bytes).
void StoreLiterals(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    // 40 bytes become a run of 32 with control byte 31 and a run of 8 with control byte 7, 42
    // bytes in all. Empty data adds nothing.
    for (std::size_t at = 0; at < data.size(); at += 32) {
        const std::size_t run = std::min<std::size_t>(32, data.size() - at);
        out.push_back(static_cast<std::uint8_t>(run - 1));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + run));
    }
}

std::uint32_t ReadLength(std::span<const std::uint8_t> framed) {
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        length |= static_cast<std::uint32_t>(framed[4 + i]) << (8 * i);
    }
    return length;
}

} // namespace

std::size_t Lzf::maxUnpackedLength() {
    return g_maxUnpackedLength.load(std::memory_order_relaxed);
}

void Lzf::SetMaxUnpackedLength(std::size_t length) {
    g_maxUnpackedLength.store(ClampCap(length), std::memory_order_relaxed);
}

void Lzf::ResetToDefaults() {
    g_maxUnpackedLength.store(DefaultMaxUnpackedLength, std::memory_order_relaxed);
}

std::optional<std::vector<std::uint8_t>> Lzf::Compress(std::span<const std::uint8_t> data,
                                                       LzfStatus* status) {
    return Compress(data, maxUnpackedLength(), status);
}

std::optional<std::vector<std::uint8_t>> Lzf::Compress(std::span<const std::uint8_t> data,
                                                       std::size_t maxUnpackedLength, LzfStatus* status) {
    if (data.size() > ClampCap(maxUnpackedLength)) {
        return Refuse(status, LzfStatus::OverCap);
    }
    // LZF's worst case (all literals) is one control byte per 32 input bytes.
    const std::size_t bound = data.size() + data.size() / 32 + 16;
    std::vector<std::uint8_t> out;
    try {
        // The 16 spare bytes in the bound also cover the control byte of a last, partial run,
        // which the division drops: 100 bytes make four runs, but 100 / 32 counts three.
        out.resize(HeaderSize + bound);
    } catch (...) {
        return Refuse(status, LzfStatus::OutOfMemory);
    }
    WriteHeader(out, static_cast<std::uint32_t>(data.size()));
    if (data.size() < MinCompressedInput) {
        // liblzf reads its first hash from two input bytes, one past the end of a 1-byte input, and
        // nothing shorter than a back-reference can shrink anyway.
        out.resize(HeaderSize);
        // Appends after the header, within the capacity already reserved: 3 input bytes give 8 + 1
        // + 3 = 12 bytes.
        StoreLiterals(data, out);
        return Accept(status, std::move(out));
    }
    const unsigned int written = lzf_compress(data.data(), static_cast<unsigned int>(data.size()),
                                              out.data() + HeaderSize, static_cast<unsigned int>(bound));
    if (written == 0) {
        return Refuse(status, LzfStatus::Corrupt);
    }
    out.resize(HeaderSize + written);
    out.shrink_to_fit();
    return Accept(status, std::move(out));
}

std::optional<std::vector<std::uint8_t>> Lzf::Decompress(std::span<const std::uint8_t> framed,
                                                         LzfStatus* status) {
    return Decompress(framed, maxUnpackedLength(), status);
}

std::optional<std::vector<std::uint8_t>> Lzf::Decompress(std::span<const std::uint8_t> framed,
                                                         std::size_t maxUnpackedLength, LzfStatus* status) {
    if (framed.size() < HeaderSize) {
        return Refuse(status, LzfStatus::Truncated);
    }
    if (!std::equal(Magic.begin(), Magic.end(), framed.begin())) {
        return Refuse(status, LzfStatus::BadMagic);
    }
    const std::size_t length = ReadLength(framed);
    if (length > ClampCap(maxUnpackedLength)) {
        return Refuse(status, LzfStatus::OverCap);
    }
    const std::span<const std::uint8_t> block = framed.subspan(HeaderSize);
    // Settled before liblzf is called, since a return of 0 from it is read as failure below.
    if (length == 0) {
        return block.empty() ? Accept(status, {}) : Refuse(status, LzfStatus::LengthMismatch);
    }
    if (block.empty()) {
        return Refuse(status, LzfStatus::Truncated);
    }
    // A 10-byte block may state at most 880 bytes, so 881 is refused here. The size test also
    // keeps the block within the 32-bit argument of the call below.
    if (block.size() > LengthFieldMax || length > block.size() * MaxExpansion) {
        return Refuse(status, LzfStatus::Corrupt);
    }

    std::vector<std::uint8_t> out;
    try {
        out.resize(length);
    } catch (...) {
        return Refuse(status, LzfStatus::OutOfMemory);
    }
    // liblzf sets errno only when it fails; clearing it keeps an older value from being read as
    // this call's reason.
    errno = 0;
    const unsigned int produced = lzf_decompress(block.data(), static_cast<unsigned int>(block.size()),
                                                 out.data(), static_cast<unsigned int>(length));
    if (produced == 0) {
        // E2BIG: valid so far but more bytes than stated; EINVAL: not an LZF block.
        return Refuse(status, errno == E2BIG ? LzfStatus::LengthMismatch : LzfStatus::Corrupt);
    }
    // The block ended cleanly before filling the buffer, so the partial output is dropped rather
    // than returned.
    if (produced != length) {
        return Refuse(status, LzfStatus::LengthMismatch);
    }
    return Accept(status, std::move(out));
}

} // namespace engine
