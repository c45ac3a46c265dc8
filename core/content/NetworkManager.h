#pragma once

#include "core/content/ContentTable.h"
#include "core/debug/DebugManager.h"
#include "engine/platform/http/HttpRequest.h"
#include "engine/platform/nrbf/Serialization.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HttpLane;
}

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

    // Bodies of JSON tables above this are refused when the caller gives no cap of its own
    // (GameConfig::MaxTableBytes): the largest table is far below it.
    static constexpr std::size_t DefaultMaxFileBytes = std::size_t{64} * 1024 * 1024;
    static constexpr std::size_t MaxTableBytes = std::size_t{4} * 1024 * 1024;

    // GET url, read the body as JSON into T (leniently: a member that does not read keeps its default).
    // The answer must be an object holding ContentTable<T>::MainMember when T names one. timeout in whole
    // seconds; 0 or less means none. A body over maxBodyBytes fails as it arrives.
    template <engine::nrbf::Model T>
    static engine::Task GetRequestCoroutine(std::string url, std::function<void(std::unique_ptr<T>)> callback,
                                            int timeout, std::size_t maxBodyBytes = MaxTableBytes) {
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
            timeout, ContentTable<T>::MainMember, maxBodyBytes);
    }

    // GET url as bytes; only an answer labelled application/octet-stream is accepted. A body over
    // maxBodyBytes fails as it arrives.
    static engine::Task GetFileRequestCoroutine(std::string url, BytesCallback callback, int timeout,
                                                std::size_t maxBodyBytes = DefaultMaxFileBytes);
    // The same, also telling a missing file apart from a failing server.
    static engine::Task GetFileResultCoroutine(std::string url, FileResultCallback callback, int timeout,
                                               std::size_t maxBodyBytes = DefaultMaxFileBytes);
    // How a file request is sent: its cap, the lane it waits in for a place and its priority there, and
    // who wants the request's handle once it is sent (to change its priority while it waits).
    struct FileRequest {
        std::size_t maxBodyBytes = DefaultMaxFileBytes;
        std::shared_ptr<engine::HttpLane> lane;
        int priority = 0;
        std::function<void(const engine::HttpRequest&)> sent;
    };
    static engine::Task GetFileResultCoroutine(std::string url, FileResultCallback callback, int timeout,
                                               FileRequest how);

    // GET url as text; the empty text on failure. No time-out.
    static engine::Task GetRequestCoroutine(std::string url, TextCallback callback);

    // The JSON request without the table step: callback(json object or null). requiredMember, when not
    // empty, must be a member of the object.
    static engine::Task GetJsonCoroutine(std::string url, JsonCallback callback, int timeout,
                                         std::string_view requiredMember,
                                         std::size_t maxBodyBytes = MaxTableBytes);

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
    // The lenient read skips a member that does not read; when that member is the table's main member
    // the answer is no table at all (it would replace a good table with an empty one), as is a null one.
    template <engine::nrbf::Model T>
    static std::unique_ptr<T> ReadTable(const nlohmann::ordered_json& json, const std::string& url) {
        std::vector<std::string> skipped;
        auto result = engine::nrbf::ReadJson<T>(json, &skipped);
        std::string refusal;
        if (!result) {
            refusal = result.error();
        } else if (const std::string_view member = ContentTable<T>::MainMember; !member.empty()) {
            const auto found = json.find(member);
            const std::string path = std::string(T::TypeName) + "." + std::string(member) + ": ";
            if (found != json.end() && found->is_null()) {
                refusal = "the answer's member " + std::string(member) + " is null";
            }
            for (const std::string& entry : skipped) {
                if (refusal.empty() && entry.starts_with(path)) {
                    refusal = "the answer's member " + std::string(member) +
                              " is not of the table's shape: " + entry.substr(path.size());
                }
            }
        }
        if (!refusal.empty()) {
            DebugManager::LogError("GetRequestCoroutine -> url = " + url);
            DebugManager::LogError(refusal);
            return nullptr;
        }
        return std::make_unique<T>(std::move(result.value()));
    }
};
