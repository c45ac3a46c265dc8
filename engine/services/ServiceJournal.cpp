/*
 * Adds each record to an in-memory list and, while the process-wide switch is on, writes it as one
 * line to a file that is rotated before it would outgrow its cap. One mutex per journal covers
 * both steps, so lines reach the file in the order of the list. The file is opened and closed for
 * each record, so no handle stays open between calls.
 */
#include "engine/services/ServiceJournal.h"

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

std::atomic<bool>& FileOutput() {
    static std::atomic<bool> enabled{true};
    return enabled;
}

} // namespace

ServiceJournal::ServiceJournal(std::string fileName, std::uintmax_t maxFileBytes)
    : _fileName(std::move(fileName)), _maxFileBytes(maxFileBytes) {}

void ServiceJournal::Append(nlohmann::json record) {
    if (!record.is_object()) {
        // A bare value is wrapped so that "time" has an object to go into: 5 becomes {"value": 5}.
        record = nlohmann::json{{"value", std::move(record)}};
    }
    if (!record.contains("time")) {
        record["time"] = UtcTimestamp();
    }
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(_mutex);
    _records.push_back(std::move(record));
    if (!fileOutputEnabled()) {
        return;
    }
    const std::filesystem::path path = filePath();
    Files::CreateDirectories(path.parent_path());
    const std::optional<std::uintmax_t> length = Files::Length(path);
    // An empty file is not rotated, so a record longer than the cap is still written whole.
    if (length && *length > 0 && *length + line.size() > _maxFileBytes) {
        std::filesystem::path older = path;
        older += ".1";
        Files::Move(path, older, true);
    }
    bool written = false;
    if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
        written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
        // fclose comes first so that it runs even after a short write; it also flushes, so a full
        // disk may show only here.
        written = std::fclose(file) == 0 && written;
    }
    // One warning per journal: a read-only data folder must not flood the log.
    if (!written && !_warnedAboutFile) {
        _warnedAboutFile = true;
        Log::Warning("[ServiceJournal] cannot append to " + path.string());
    }
}

std::vector<nlohmann::json> ServiceJournal::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

void ServiceJournal::Clear() {
    std::lock_guard lock(_mutex);
    _records.clear();
    _warnedAboutFile = false;
}

std::string ServiceJournal::filePath() const {
    return (std::filesystem::path(Application::persistentDataPath()) / "services" / _fileName).string();
}

void ServiceJournal::SetFileOutputEnabled(bool enabled) {
    FileOutput().store(enabled);
}

bool ServiceJournal::fileOutputEnabled() {
    return FileOutput().load();
}

std::string ServiceJournal::UtcTimestamp() {
    const DateTime now = DateTime::UtcNow();
    char text[32];
    // Zero padding keeps the fields at a fixed width: 7 milliseconds end in ".007Z".
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second(), now.Millisecond());
    return text;
}

} // namespace engine
