#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One queued download.
struct DownloadFileInfo {
    using Bytes = std::optional<std::vector<std::uint8_t>>;
    using Callback = std::function<void(Bytes)>;

    // The cache folder: the persistent folder joined with the request's folder.
    std::string directory;
    // The file's name, also its name on the content server; one path component.
    std::string fileName;
    // directory joined with fileName.
    std::string localFile;
    // The server's bytes are LZF-framed.
    bool compressed = false;
    // The download ends only after its cache copy is written.
    bool waitSaving = false;
    // Request time-out in seconds; 0 or less: none.
    int timeout = 0;
    Callback callback;
};
