/*
 * Turns each request into a record of one kind and four texts, leaving empty those that do not
 * apply, and sends it through one private method that feeds both the journal and the list.
 */
#include "engine/services/ShareSheetService.h"

namespace engine {

ShareSheetService& ShareSheetService::Shared() {
    static ShareSheetService service;
    return service;
}

void ShareSheetService::ShareText(const std::string& chooserTitle, const std::string& subject,
                                  const std::string& text) {
    Record({"text", chooserTitle, subject, text, ""});
}

void ShareSheetService::ShareImage(const std::string& chooserTitle, const std::string& subject,
                                   const std::string& text, const std::string& uri) {
    Record({"image", chooserTitle, subject, text, uri});
}

void ShareSheetService::OpenAppSettings() {
    Record({"app_settings", "", "", "", ""});
}

void ShareSheetService::Record(ShareSheetRecord record) {
    std::lock_guard lock(_mutex);
    // The journal entry is built first because the move below empties the record. The lock spans
    // both steps to keep journal and list in the same order; the journal's own mutex is taken
    // inside this one, as in Reset.
    _journal.Append({{"kind", record.kind},
                     {"chooser_title", record.chooserTitle},
                     {"subject", record.subject},
                     {"text", record.text},
                     {"uri", record.uri}});
    _records.push_back(std::move(record));
}

std::vector<ShareSheetRecord> ShareSheetService::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

void ShareSheetService::Reset() {
    std::lock_guard lock(_mutex);
    _records.clear();
    _journal.Clear();
}

} // namespace engine
