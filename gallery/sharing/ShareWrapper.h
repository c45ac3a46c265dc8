#pragma once

#include <functional>
#include <string>

// The share sheet and the device gallery, reached through the platform's stand-ins. Static: every
// screen shares the same services.
class ShareWrapper {
public:
    using SavedHandler = std::function<void(bool saved)>;

    static void ShareText(const std::string& handline, const std::string& subject, const std::string& text);
    // The file is handed over as a "file://" address.
    static void ShareImage(const std::string& handline, const std::string& subject, const std::string& text,
                           const std::string& filePath);
    // Saves the file into the gallery under a new random title (a GUID; `title` is not used). Without the
    // storage permission it is requested first; the handler gets the outcome once (false when refused).
    static void SaveIntoGallery(const std::string& imagePath, const std::string& title,
                                const std::string& description, SavedHandler handler);
    static void OpenAppSettings();

    // A random GUID in its 36-character hyphenated form.
    static std::string NewGuid();
};
