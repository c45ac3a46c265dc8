/*
 * Passes share requests to the share sheet and saves pictures into the gallery, asking for the
 * storage permission when it is missing. A save takes one of three paths: at once when the
 * permission is already granted, in a delayed task when a CoroutineManager exists, or with an
 * immediate second check when there is none. Each path ends by giving the handler, if there is
 * one, a single result.
 */
#include "gallery/sharing/ShareWrapper.h"

#include "core/wiring/CoroutineManager.h"
#include "engine/services/GalleryService.h"
#include "engine/services/ShareSheetService.h"
#include "engine/tasks/Awaitables.h"

#include <cstdio>
#include <random>

namespace {

constexpr float PermissionRetryDelay = 0.5f;

bool Save(const std::string& imagePath, const std::string& description) {
    return engine::GalleryService::Shared().SaveIntoGallery(imagePath, ShareWrapper::NewGuid(), description);
}

// The arguments are taken by value because SaveIntoGallery returns while this task is still
// suspended, so references to its parameters would dangle.
engine::Task RequestAndSave(std::string imagePath, std::string description,
                            ShareWrapper::SavedHandler handler) {
    engine::GalleryService::Shared().RequestWritePermission();
    co_await engine::WaitForSeconds{PermissionRetryDelay};
    // The permission is read once, half a second after the request. A grant that arrives later
    // does not count for this attempt, and the handler gets false.
    const bool granted =
        engine::GalleryService::Shared().CheckWritePermission() == engine::StoragePermission::Granted;
    const bool saved = granted && Save(imagePath, description);
    if (handler) {
        handler(saved);
    }
}

} // namespace

std::string ShareWrapper::NewGuid() {
    static std::random_device device;
    static std::mt19937_64 random(device());
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(random));
    }
    // These two lines set the version 4 and variant bits of a random GUID. For example, 0xa7 in
    // byte 6 becomes 0x47, and 0xf3 in byte 8 becomes 0xb3.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    // Holds 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof(text), "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

void ShareWrapper::ShareText(const std::string& handline, const std::string& subject,
                             const std::string& text) {
    engine::ShareSheetService::Shared().ShareText(handline, subject, text);
}

void ShareWrapper::ShareImage(const std::string& handline, const std::string& subject,
                              const std::string& text, const std::string& filePath) {
    engine::ShareSheetService::Shared().ShareImage(handline, subject, text, "file://" + filePath);
}

void ShareWrapper::SaveIntoGallery(const std::string& imagePath, const std::string& title,
                                   const std::string& description, SavedHandler handler) {
    (void)title;
    if (engine::GalleryService::Shared().CheckWritePermission() == engine::StoragePermission::Granted) {
        const bool saved = Save(imagePath, description);
        if (handler) {
            handler(saved);
        }
        return;
    }
    if (CoroutineManager* runner = CoroutineManager::Instance()) {
        runner->StartTask(RequestAndSave(imagePath, description, std::move(handler)));
        return;
    }
    // No task runner: the request's answer is taken at once.
    engine::GalleryService::Shared().RequestWritePermission();
    const bool saved =
        engine::GalleryService::Shared().CheckWritePermission() == engine::StoragePermission::Granted &&
        Save(imagePath, description);
    if (handler) {
        handler(saved);
    }
}

void ShareWrapper::OpenAppSettings() {
    engine::ShareSheetService::Shared().OpenAppSettings();
}
