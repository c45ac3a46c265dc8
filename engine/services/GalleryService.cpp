#include "engine/services/GalleryService.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool PlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
    });
}

std::string PermissionName(StoragePermission permission) {
    switch (permission) {
    case StoragePermission::Denied:
        return "denied";
    case StoragePermission::Granted:
        return "granted";
    case StoragePermission::ShouldAsk:
        return "should_ask";
    }
    return "denied";
}

} // namespace

GalleryService& GalleryService::Shared() {
    static GalleryService service;
    return service;
}

std::string GalleryService::AlbumFolder() {
    fs::path pictures;
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && fs::path(xdg).is_absolute()) {
        pictures = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        pictures = fs::path(home) / "Pictures";
    } else {
        pictures = fs::path(Application::persistentDataPath()) / "Pictures";
    }
    return (pictures / Application::productName()).string();
}

StoragePermission GalleryService::CheckWritePermission() {
    std::lock_guard lock(_mutex);
    _journal.Append({{"call", "check_write_permission"}, {"result", PermissionName(_permission)}});
    return _permission;
}

StoragePermission GalleryService::RequestWritePermission() {
    std::lock_guard lock(_mutex);
    ++_requests;
    if (_requestAnswer == StoragePermission::Granted) {
        _permission = StoragePermission::Granted;
    }
    _journal.Append({{"call", "request_write_permission"}, {"result", PermissionName(_requestAnswer)}});
    return _requestAnswer;
}

bool GalleryService::SaveIntoGallery(const std::string& filePath, const std::string& title,
                                     const std::string& description) {
    GallerySaveRecord record;
    record.source = filePath;
    record.title = title;
    std::string reason;
    std::error_code error;
    StoragePermission permission;
    {
        std::lock_guard lock(_mutex);
        permission = _permission;
    }
    if (permission != StoragePermission::Granted) {
        reason = "no permission";
    } else if (!PlainFileName(title)) {
        reason = "title is not a file name";
    } else if (!fs::is_regular_file(filePath, error)) {
        reason = "no such file";
    } else {
        const fs::path folder = AlbumFolder();
        const fs::path destination = folder / (title + fs::path(filePath).extension().string());
        fs::create_directories(folder, error);
        if (!error) {
            fs::copy_file(filePath, destination, fs::copy_options::overwrite_existing, error);
        }
        if (error) {
            reason = error.message();
        } else {
            record.destination = destination.string();
            record.saved = true;
        }
    }
    if (!record.saved) {
        Log::Warning("[GalleryService] not saved " + filePath + ": " + reason);
    }
    std::lock_guard lock(_mutex);
    _journal.Append({{"call", "save_into_gallery"},
                     {"source", record.source},
                     {"title", title},
                     {"description", description},
                     {"saved", record.saved},
                     {"destination", record.destination},
                     {"reason", reason}});
    _records.push_back(record);
    return record.saved;
}

void GalleryService::SetPermission(StoragePermission permission) {
    std::lock_guard lock(_mutex);
    _permission = permission;
}

void GalleryService::SetRequestAnswer(StoragePermission answer) {
    std::lock_guard lock(_mutex);
    _requestAnswer = answer;
}

std::vector<GallerySaveRecord> GalleryService::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

int GalleryService::requestCount() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

void GalleryService::Reset() {
    std::lock_guard lock(_mutex);
    _permission = StoragePermission::Granted;
    _requestAnswer = StoragePermission::Granted;
    _records.clear();
    _requests = 0;
    _journal.Clear();
}

} // namespace engine
