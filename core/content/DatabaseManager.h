#pragma once

#include "core/config/GameConfig.h"
#include "core/content/NetworkManager.h"
#include "core/content/RequestCaps.h"
#include "core/content/ServerAddress.h"
#include "core/debug/DebugManager.h"
#include "core/enums/GameEnums.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Container;
}

// The content-table client: fetches the versions table, the server list when due and every content
// table whose version is newer than the one held, and hands them to the model store. It picks the
// first server of the list that answers and remembers it for the run (RuntimeGameConfig::Server), and
// offers the download queue a probe for another server (ChangeServer).
//
// Tasks run on the global task runner and capture only the run-wide store and configuration, never the
// manager itself: a scene change may end the manager while a refresh is under way.
class DatabaseManager {
public:
    // Connected once a refresh ended; the start-up sets Connectivity before it starts one.
    static inline GameEnums::DatabaseStatus Status = GameEnums::DatabaseStatus::Connectivity;

    // Time-outs of the refresh plan, in seconds.
    static constexpr int PlanTimeout = 3;
    static constexpr int TableTimeout = 10;
    static constexpr int ProbeTimeout = 1;

    template <class T>
    using TableCallback = std::function<void(std::unique_ptr<T> table, bool changed)>;
    template <class T>
    using ServerCallback = std::function<void(std::unique_ptr<T> table)>;

    // What the tasks use; both run-wide.
    struct Services {
        RuntimeGameConfig* store = nullptr;
        const GameConfig* config = nullptr;
    };

    void Construct(engine::Container& container);
    // The same without a container (tests, tools).
    void Use(RuntimeGameConfig* store, const GameConfig* config, GlobalCoroutineManager* runner);

    // Starts a refresh; Status becomes Connected when it ends.
    void ReadConfigs();
    // A refresh as a task; callback runs once at its end (also offline).
    engine::Task ReadConfigsCoroutine(std::function<void()> callback) const {
        return RefreshCoroutine(_services, std::move(callback));
    }

    // One table over the server list, started on the global runner; callback(table, changed) once.
    template <engine::nrbf::Model T>
    void GetData(GameEnums::GameConfigs config, TableCallback<T> callback, int timeout) {
        StartOnRunner(_runner.Get(), GetDataCoroutine<T>(_services, config, std::move(callback), timeout));
    }
    template <engine::nrbf::Model T>
    engine::Task GetDataCoroutine(GameEnums::GameConfigs config, TableCallback<T> callback,
                                  int timeout) const {
        return GetDataCoroutine<T>(_services, config, std::move(callback), timeout);
    }
    // One request of the table path to one server.
    template <engine::nrbf::Model T>
    engine::Task GetDataCoroutine(std::string server, std::string path, ServerCallback<T> callback,
                                  int timeout) const {
        return GetValueCoroutine<T>(_services, std::move(server), std::move(path), std::move(callback),
                                    timeout);
    }
    template <engine::nrbf::Model T>
    engine::Task GetValueCoroutine(std::string server, std::string method, ServerCallback<T> callback,
                                   int timeout) const {
        return GetValueCoroutine<T>(_services, std::move(server), std::move(method), std::move(callback),
                                    timeout);
    }
    template <engine::nrbf::Model T>
    void GetValue(std::string method, ServerCallback<T> callback) {
        GetValue<T>(RuntimeGameConfig::Server, std::move(method), std::move(callback));
    }
    template <engine::nrbf::Model T>
    void GetValue(std::string server, std::string method, ServerCallback<T> callback) {
        StartOnRunner(_runner.Get(), GetValueCoroutine<T>(_services, std::move(server), std::move(method),
                                                          std::move(callback), 0));
    }

    // Looks for another server of the list that answers; callback(changed) once.
    engine::Task ChangeServer(std::function<void(bool)> callback) const {
        return ChangeServerCoroutine(_services, std::move(callback));
    }

    const Services& services() const { return _services; }

    // --- The tasks themselves ---

    static engine::Task RefreshCoroutine(Services services, std::function<void()> callback);
    static engine::Task ChangeServerCoroutine(Services services, std::function<void(bool)> callback);

    template <engine::nrbf::Model T>
    static engine::Task GetDataCoroutine(Services services, GameEnums::GameConfigs config,
                                         TableCallback<T> callback, int timeout) {
        const std::string path = TablePath(services, config);
        const std::vector<std::string> servers = PrepareServerWalk(services);
        const std::string oldServer = RuntimeGameConfig::Server;
        for (const std::string& server : servers) {
            std::unique_ptr<T> table;
            engine::Task request = GetValueCoroutine<T>(
                services, server, path,
                [&table](std::unique_ptr<T> received) { table = std::move(received); }, timeout);
            co_await std::move(request);
            if (table) {
                NetworkManager::Deliver(callback, std::move(table), server != oldServer);
                RuntimeGameConfig::Server = server;
                co_return;
            }
        }
        NetworkManager::Deliver(callback, std::unique_ptr<T>{}, false);
    }

    template <engine::nrbf::Model T>
    static engine::Task GetValueCoroutine(Services services, std::string server, std::string method,
                                          ServerCallback<T> callback, int timeout) {
        if (!IsServerAddress(server) || method.empty() || services.config == nullptr) {
            DebugManager::LogWarning("Refused content server request: " + server + " " + method);
            return RefusedRequest<T>(std::move(callback));
        }
        return NetworkManager::GetRequestCoroutine<T>(server + services.config->ServerApi() + method,
                                                      std::move(callback), timeout,
                                                      RequestCaps::Tables(services.config));
    }

    // The table's path from the configuration ("" when it has none).
    static std::string TablePath(const Services& services, GameEnums::GameConfigs config);
    // Fills in the server in use and the in-memory list (default server) when missing, and gives the
    // list to try: usable addresses only, in list order.
    static std::vector<std::string> PrepareServerWalk(const Services& services);

private:
    template <class T>
    static engine::Task RefusedRequest(ServerCallback<T> callback) {
        NetworkManager::Deliver(callback, std::unique_ptr<T>{});
        co_return;
    }
    static void StartOnRunner(GlobalCoroutineManager* runner, engine::Task task);

    template <class T>
    static void FetchRow(const Services& services, GameEnums::GameConfigs config,
                         int64_t VersionsModel::*version, T& (RuntimeGameConfig::*held)(),
                         void (RuntimeGameConfig::*set)(std::unique_ptr<T>),
                         const std::shared_ptr<int>& waiting, GlobalCoroutineManager* runner);

    Services _services;
    engine::Ref<GlobalCoroutineManager> _runner;
};
