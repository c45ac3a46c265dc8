#pragma once

#include "core/content/ContentTable.h"
#include "core/debug/DebugManager.h"
#include "engine/platform/nrbf/Serialization.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The one place that talks HTTP: three GET requests as frame-stepped tasks. Each ends in exactly one
// callback (on the main thread, also on failure) and never throws to its caller. No state.
class NetworkManager {
public:
    // Bytes, or nullopt for "nothing usable".
    using Bytes = std::optional<std::vector<std::uint8_t>>;
    using BytesCallback = std::function<void(Bytes)>;
    // bytes, and whether the server answered that it has no such file (404, 410): a sign about
    // the file, not about the server.
    using FileResultCallback = std::function<void(Bytes bytes, bool fileMissing)>;
    using TextCallback = std::function<void(std::string)>;
    using JsonCallback = std::function<void(const nlohmann::ordered_json*)>;

    // Bodies of JSON tables above this are refused: the largest table is far below it.
    static constexpr std::size_t MaxTableBytes = std::size_t{32} * 1024 * 1024;

    // GET url, read the body as JSON into T (leniently: a member that does not read keeps its default).
    // The answer must be an object holding ContentTable<T>::MainMember when T names one. timeout in whole
    // seconds; 0 or less means none.
    template <engine::nrbf::Model T>
    static engine::Task GetRequestCoroutine(std::string url, std::function<void(std::unique_ptr<T>)> callback,
                                            int timeout) {
        std::string address = url;
        return GetJsonCoroutine(
            std::move(url),
            [callback = std::move(callback),
             address = std::move(address)](const nlohmann::ordered_json* json) {
                std::unique_ptr<T> table;
                if (json != nullptr) {
                    table = ReadTable<T>(*json, address);
                }
                Deliver(callback, std::move(table));
            },
            timeout, ContentTable<T>::MainMember);
    }

    // GET url as bytes; only an answer labelled application/octet-stream is accepted.
    static engine::Task GetFileRequestCoroutine(std::string url, BytesCallback callback, int timeout);
    // The same, also telling a missing file apart from a failing server.
    static engine::Task GetFileResultCoroutine(std::string url, FileResultCallback callback, int timeout);

    // GET url as text; the empty text on failure. No time-out.
    static engine::Task GetRequestCoroutine(std::string url, TextCallback callback);

    // The JSON request without the table step: callback(json object or null). requiredMember, when not
    // empty, must be a member of the object.
    static engine::Task GetJsonCoroutine(std::string url, JsonCallback callback, int timeout,
                                         std::string_view requiredMember);

    // Runs a callback, logging (never passing on) what it throws.
    template <class F, class... Args>
    static void Deliver(const F& callback, Args&&... args) noexcept {
        if (!callback) {
            return;
        }
        try {
            callback(std::forward<Args>(args)...);
        } catch (...) {
            DebugManager::LogException(std::current_exception());
        }
    }

private:
    template <engine::nrbf::Model T>
    static std::unique_ptr<T> ReadTable(const nlohmann::ordered_json& json, const std::string& url) {
        auto result = engine::nrbf::ReadJson<T>(json);
        if (!result) {
            DebugManager::LogError("GetRequestCoroutine -> url = " + url);
            DebugManager::LogError(result.error());
            return nullptr;
        }
        return std::make_unique<T>(std::move(result.value()));
    }
};
