#pragma once

#include "engine/platform/nrbf/ModelTraits.h"
#include "engine/platform/nrbf/Serialization.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file layer of the model store: where the model files lie, how one is written and how one is read.
//
// A write goes to path+".new", which then takes the target's place while the previous version becomes
// path+".old" (unless the previous version did not read: MarkPrimaryUnread). Content shorter than
// MinimumFileLength replaces nothing. Writes of one path never overlap:
// a write that arrives while the path is being written hands its bytes to the write under way, which
// writes the newest bytes it was handed once it is done, so the last state asked for always reaches the
// disk. Every function is safe from any thread and none throws.
class ModelFiles {
public:
    // A file shorter than this reads as missing, and content shorter than this replaces nothing.
    static constexpr std::uintmax_t MinimumFileLength = 2;

    // root/path/fileName, where root is the packaged folder (streamingPath), else the previous data folder
    // (checkOldFolder: the preference "last_assets_folder"), else the persistent folder. Empty when the
    // root is unknown, or when fileName is neither empty nor a single path component (refused and logged),
    // so that every caller then does nothing. Only the persistent case creates root/path when missing.
    static std::string GetLocalPath(std::string_view fileName, std::string_view path, bool streamingPath,
                                    bool checkOldFolder);

    // The write itself, on the calling thread. When the path is being written already, the bytes are
    // handed to that write; `waitIfBusy` then blocks until they are on disk (synchronous saves), otherwise
    // it returns at once. False when the write (or the one the bytes were handed to) failed.
    static bool WriteBytes(const std::string& path, std::vector<std::uint8_t> bytes, bool waitIfBusy = true);
    // The same write on the shared worker pool.
    static void WriteBytesAsync(std::string path, std::vector<std::uint8_t> bytes);
    static bool WriteText(const std::string& path, std::string_view text, bool waitIfBusy = true);

    // Serialises on the calling thread, so the model may change right after the call; false when the model
    // cannot be serialised (logged).
    template <engine::nrbf::Model T>
    static std::optional<std::vector<std::uint8_t>> Serialize(const T& model) {
        engine::nrbf::Result<std::vector<std::uint8_t>> bytes = engine::nrbf::WriteBinary(model);
        if (!bytes) {
            LogWriteFailure(std::string(T::TypeName), bytes.error());
            return std::nullopt;
        }
        return std::move(bytes).value();
    }

    // One model file: null when it is missing, shorter than MinimumFileLength, unreadable, not a stream of
    // the record format or rooted in another class; every failure but a missing or short file is logged as
    // "{path}\r\n{message}".
    template <engine::nrbf::Model T>
    static std::unique_ptr<T> ReadModel(const std::string& path) {
        std::optional<std::vector<std::uint8_t>> bytes = ReadModelBytes(path);
        if (!bytes) {
            return nullptr;
        }
        engine::nrbf::Result<T> model = engine::nrbf::ReadBinary<T>(*bytes);
        if (!model) {
            LogReadFailure(path, model.error());
            return nullptr;
        }
        return std::make_unique<T>(std::move(model).value());
    }

    // A packaged JSON default, read leniently (members that do not fit are skipped and logged); null when
    // the file is missing or is not a JSON object.
    template <engine::nrbf::Model T>
    static std::unique_ptr<T> ReadJsonModel(const std::string& path) {
        std::optional<std::string> text = ReadPackagedText(path);
        if (!text) {
            return nullptr;
        }
        std::vector<std::string> skipped;
        engine::nrbf::Result<T> model = engine::nrbf::ReadJson<T>(std::string_view(*text), &skipped);
        for (const std::string& member : skipped) {
            LogReadFailure(path, "skipped " + member);
        }
        if (!model) {
            LogReadFailure(path, model.error());
            return nullptr;
        }
        return std::make_unique<T>(std::move(model).value());
    }

    // The bytes of a model file; nullopt when missing, shorter than MinimumFileLength or unreadable.
    static std::optional<std::vector<std::uint8_t>> ReadModelBytes(const std::string& path);
    static std::optional<std::string> ReadPackagedText(const std::string& path);

    // The file at path is there but did not read (damaged, cut short, another class). Until a write of a
    // new primary has succeeded, writes of that path do not move the damaged file onto path+".old": the
    // ".old" copy may be the good one the load fell back to.
    static void MarkPrimaryUnread(const std::string& path);
    static bool IsPrimaryUnread(const std::string& path);

    // Whether the path is being written now.
    static bool IsBusy(const std::string& path);
    // Blocks until every asynchronous write posted so far has ended (tests, and the store before it forgets
    // its models).
    static void WaitForPendingWrites();
    // Asynchronous writes posted and not yet ended.
    static std::size_t PendingWriteCount();

    // Called on the writing thread before each write of a file (tests hold a write open with it).
    static void SetBeforeWriteHook(std::function<void(const std::string& path)> hook);

    static void LogReadFailure(const std::string& path, const std::string& message);
    static void LogWriteFailure(const std::string& path, const std::string& message);
};
