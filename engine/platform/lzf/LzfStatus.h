#pragma once

#include <string_view>

namespace engine {

enum class LzfStatus {
    Ok,
    // Shorter than the header, or a non-zero length with no block after it.
    Truncated,
    BadMagic,
    // The stated unpacked length (or, to Compress, the input) is over the cap.
    OverCap,
    // The block is not valid LZF, or could not unpack to the stated length whatever it held.
    Corrupt,
    // The block is valid LZF but unpacks to fewer or more bytes than stated.
    LengthMismatch,
    OutOfMemory,
};

std::string_view LzfStatusName(LzfStatus status);

} // namespace engine
