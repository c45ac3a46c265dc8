#pragma once

#include "engine/services/ServiceJournal.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct ShareSheetRecord {
    std::string kind; // "text", "image" or "app_settings"
    std::string chooserTitle;
    std::string subject;
    std::string text;
    std::string uri; // the image's "file://" address
};

// Stand-in for the share sheet and the app's system settings page: nothing on the desktop receives a
// share, so each is only recorded (in memory and in "share_sheet.jsonl").
class ShareSheetService {
public:
    static ShareSheetService& Shared();

    ShareSheetService() = default;
    ShareSheetService(const ShareSheetService&) = delete;
    ShareSheetService& operator=(const ShareSheetService&) = delete;

    void ShareText(const std::string& chooserTitle, const std::string& subject, const std::string& text);
    void ShareImage(const std::string& chooserTitle, const std::string& subject, const std::string& text,
                    const std::string& uri);
    void OpenAppSettings();

    std::vector<ShareSheetRecord> Records() const;
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    void Record(ShareSheetRecord record);

    ServiceJournal _journal{"share_sheet.jsonl"};
    mutable std::mutex _mutex;
    std::vector<ShareSheetRecord> _records;
};

} // namespace engine
