#pragma once

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// What a stand-in service received: kept in memory for tests and appended as JSON lines to
// persistentDataPath()/services/<fileName>. Every record gets a "time" (UTC, ISO 8601) unless it has one.
// A file that would grow past its cap is moved to <fileName>.1 (replacing the one before) and started
// again, so a journal keeps at most twice its cap on disk however many runs append to it.
class ServiceJournal {
public:
    static constexpr std::uintmax_t DefaultMaxFileBytes = 256 * 1024;

    explicit ServiceJournal(std::string fileName, std::uintmax_t maxFileBytes = DefaultMaxFileBytes);

    void Append(nlohmann::json record);
    std::vector<nlohmann::json> Records() const;
    void Clear();
    // Where the next record goes (follows persistentDataPath()).
    std::string filePath() const;

    // Process-wide switch for the files; the in-memory records are always kept.
    static void SetFileOutputEnabled(bool enabled);
    static bool fileOutputEnabled();

    static std::string UtcTimestamp();

private:
    std::string _fileName;
    std::uintmax_t _maxFileBytes;
    mutable std::mutex _mutex;
    std::vector<nlohmann::json> _records;
    bool _warnedAboutFile = false;
};

} // namespace engine
