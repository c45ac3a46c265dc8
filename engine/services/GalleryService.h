#pragma once

#include "engine/services/ServiceJournal.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The storage-write permission as the gallery package reports it.
enum class StoragePermission { Denied = 0, Granted = 1, ShouldAsk = 2 };

struct GallerySaveRecord {
    std::string source;      // the file given
    std::string destination; // where it went; empty when refused
    std::string title;
    bool saved = false;
};

// Stand-in for the device's photo gallery: a save copies the file into the user's pictures folder
// ($XDG_PICTURES_DIR when absolute, else ~/Pictures) under the game's name, as "<title>.<extension of
// the file>". The permission is scriptable (default granted); a request answers with the scripted
// answer and, when that is granted, grants it from then on. Every call is journalled ("gallery.jsonl").
class GalleryService {
public:
    static GalleryService& Shared();

    GalleryService() = default;
    GalleryService(const GalleryService&) = delete;
    GalleryService& operator=(const GalleryService&) = delete;

    StoragePermission CheckWritePermission();
    StoragePermission RequestWritePermission();

    // False (journalled) without the permission, for a missing file, or a title that is not a plain
    // file name (empty, ".", "..", a path separator or a control character).
    bool SaveIntoGallery(const std::string& filePath, const std::string& title,
                         const std::string& description);

    // The album folder: pictures folder / product name.
    static std::string AlbumFolder();

    // Scripting.
    void SetPermission(StoragePermission permission);
    void SetRequestAnswer(StoragePermission answer);
    std::vector<GallerySaveRecord> Records() const;
    int requestCount() const;
    // Defaults back (granted, requests granted), records forgotten.
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    ServiceJournal _journal{"gallery.jsonl"};
    mutable std::mutex _mutex;
    StoragePermission _permission = StoragePermission::Granted;
    StoragePermission _requestAnswer = StoragePermission::Granted;
    std::vector<GallerySaveRecord> _records;
    int _requests = 0;
};

} // namespace engine
