/*
 * Refreshes the content tables held in the model store. RefreshCoroutine awaits the versions table
 * first, since its stamps decide what else is fetched, then the server list, since the later
 * requests walk it, and then starts the other tables side by side through FetchRow. The tasks
 * share the store and the static RuntimeGameConfig::Server, which moves to whichever server
 * answered last. ChangeServerCoroutine moves that server separately, by probing the others on the
 * list.
 */
#include "core/content/DatabaseManager.h"

#include "core/device/InternetManager.h"
#include "engine/base/DateTime.h"
#include "engine/di/Container.h"
#include "engine/scene/Engine.h"
#include "engine/tasks/Awaitables.h"

#include <algorithm>

namespace {

// Each run of the game in one process (tests, benches) starts with no content-table status.
[[maybe_unused]] const bool g_statusResetRegistered =
    (engine::Engine::AddRunStateReset([] { DatabaseManager::Status = GameEnums::DatabaseStatus::None; }),
     true);

} // namespace

// Falls back to the shared runner when the container gives none. The store and configuration may
// stay null; ReadConfigs checks for that.
void DatabaseManager::Construct(engine::Container& container) {
    GlobalCoroutineManager* runner = container.Resolve<GlobalCoroutineManager>();
    Use(container.Resolve<RuntimeGameConfig>(), container.Resolve<GameConfig>(),
        runner != nullptr ? runner : GlobalCoroutineManager::Instance());
}

void DatabaseManager::Use(RuntimeGameConfig* store, const GameConfig* config,
                          GlobalCoroutineManager* runner) {
    _services.store = store;
    _services.config = config;
    _runner = runner;
}

void DatabaseManager::ReadConfigs() {
    DebugManager::Log("ReadConfigs from Database");
    if (_services.store == nullptr || _services.config == nullptr || _runner.Get() == nullptr) {
        // Nothing to refresh with: the catalogue stays as loaded, and nobody waits forever.
        Status = GameEnums::DatabaseStatus::Connected;
        return;
    }
    // The services go in by value and the callback touches only a static, so the task does not
    // depend on this object. Connected means that the refresh ended, not that a table arrived: the
    // offline path runs the callback too.
    StartOnRunner(_runner.Get(),
                  RefreshCoroutine(_services, [] { Status = GameEnums::DatabaseStatus::Connected; }));
}

void DatabaseManager::StartOnRunner(GlobalCoroutineManager* runner, engine::Task task) {
    if (runner == nullptr) {
        // The task is dropped unstarted; its callback cannot run. Only a broken wiring gets here.
        DebugManager::LogError("DatabaseManager: no task runner");
        return;
    }
    runner->StartTask(std::move(task));
}

// An empty path makes GetValueCoroutine refuse the request, so a table without a configured path
// ends as a null table and nothing is sent.
std::string DatabaseManager::TablePath(const Services& services, GameEnums::GameConfigs config) {
    return services.config != nullptr ? services.config->GetGameConfigValue(config, "") : std::string();
}

std::vector<std::string> DatabaseManager::PrepareServerWalk(const Services& services) {
    // GetDataCoroutine reads the server in use right after this call, so on a first run an answer
    // from the default server counts as unchanged.
    if (RuntimeGameConfig::Server.empty() && services.config != nullptr) {
        RuntimeGameConfig::Server = services.config->DefaultServer;
    }
    // The result holds copies: a walk is suspended between requests, and SetServers may replace
    // the stored list meanwhile.
    std::vector<std::string> servers;
    if (services.store == nullptr) {
        return servers;
    }
    // A reference on purpose: the default server is added to the stored list itself, where
    // ChangeServerCoroutine also finds it. Only an empty list gets it; a list of nothing but
    // unusable addresses gives an empty walk.
    std::vector<std::string>& list = services.store->Servers().Servers;
    if (list.empty() && services.config != nullptr) {
        list.push_back(services.config->DefaultServer);
    }
    for (const std::string& server : list) {
        if (IsServerAddress(server)) {
            servers.push_back(server);
        } else {
            DebugManager::LogWarning("Skipped content server: " + server);
        }
    }
    return servers;
}

engine::Task DatabaseManager::ChangeServerCoroutine(Services services, std::function<void(bool)> callback) {
    const std::string oldServer = RuntimeGameConfig::Server;
    // Collected before the first co_await, so a list replaced during a probe does not disturb the
    // loop. The server in use is left out.
    std::vector<std::string> candidates;
    if (services.store != nullptr) {
        for (const std::string& server : services.store->Servers().Servers) {
            if (server != oldServer && IsServerAddress(server)) {
                candidates.push_back(server);
            }
        }
    }
    const std::string path = TablePath(services, GameEnums::GameConfigs::db_servers);
    for (const std::string& server : candidates) {
        bool answered = false;
        // The server table serves as the probe: only whether it arrived counts, and its content is
        // discarded. Probes run one after another, so three silent candidates take about 3 seconds
        // at ProbeTimeout. The reference to answered holds because the task is awaited within the
        // same pass.
        engine::Task probe = GetValueCoroutine<ServersModel>(
            services, server, path,
            [&answered](std::unique_ptr<ServersModel> table) { answered = table != nullptr; }, ProbeTimeout);
        co_await std::move(probe);
        if (answered) {
            // Set before the callback, which can then already use the new server. When no
            // candidate answers, the old server stays.
            RuntimeGameConfig::Server = server;
            NetworkManager::Deliver(callback, true);
            co_return;
        }
    }
    NetworkManager::Deliver(callback, false);
}

// Fetches one table if the versions table says the held one is out of date. The member pointers
// name the table's version stamp, getter and setter, so one body serves every table type. The
// store must not be null; RefreshCoroutine has checked it.
template <class T>
void DatabaseManager::FetchRow(const Services& services, GameEnums::GameConfigs config,
                               int64_t VersionsModel::*version, T& (RuntimeGameConfig::*held)(),
                               void (RuntimeGameConfig::*set)(std::unique_ptr<T>),
                               const std::shared_ptr<int>& waiting, GlobalCoroutineManager* runner) {
    RuntimeGameConfig* store = services.store;
    if (!(store->*held)().NeedUpdate(store->Versions().*version)) {
        return;
    }
    // Counted before the task starts, so that a task that ends at once cannot lower the counter
    // first.
    if ((store->*held)().NeedWaiting()) {
        ++*waiting;
    }
    // Holds the counter by shared pointer, because a table nobody waits for may arrive after
    // RefreshCoroutine has ended.
    TableCallback<T> arrived = [store, version, held, set, waiting](std::unique_ptr<T> table, bool) {
        if (table) {
            // Stamped from the versions table before the move hands the table over. Without a
            // table, the held one and its stamp stay as they are.
            table->Timestamp = store->Versions().*version;
            (store->*set)(std::move(table));
        }
        if ((store->*held)().NeedWaiting()) {
            --*waiting;
        }
    };
    StartOnRunner(runner, GetDataCoroutine<T>(services, config, std::move(arrived), TableTimeout));
}

engine::Task DatabaseManager::RefreshCoroutine(Services services, std::function<void()> callback) {
    if (services.store == nullptr || !InternetManager::CheckInternetConnection()) {
        NetworkManager::Deliver(callback);
        co_return;
    }
    RuntimeGameConfig* store = services.store;

    std::unique_ptr<VersionsModel> versions;
    engine::Task versionsRequest = GetDataCoroutine<VersionsModel>(
        services, GameEnums::GameConfigs::db_versions,
        [&versions](std::unique_ptr<VersionsModel> table, bool) { versions = std::move(table); },
        PlanTimeout);
    co_await std::move(versionsRequest);
    // If the request failed, the versions already held go on deciding what is due below.
    if (versions) {
        store->SetVersions(std::move(versions));
    }

    if (store->Servers().NeedUpdate(store->Versions().Servers)) {
        std::unique_ptr<ServersModel> servers;
        engine::Task serversRequest = GetDataCoroutine<ServersModel>(
            services, GameEnums::GameConfigs::db_servers,
            [&servers](std::unique_ptr<ServersModel> table, bool) { servers = std::move(table); },
            PlanTimeout);
        co_await std::move(serversRequest);
        if (servers) {
            // A bad entry is refused before it is stored, not only before it is used.
            std::erase_if(servers->Servers,
                          [](const std::string& server) { return !IsServerAddress(server); });
            // If the filter left no entry, the empty list is stored, and the next
            // PrepareServerWalk puts the default server into it.
            servers->Timestamp = store->Versions().Servers;
            store->SetServers(std::move(servers));
        }
    }

    // The remaining tables load side by side; the refresh waits for those the start-up needs.
    GlobalCoroutineManager* runner = GlobalCoroutineManager::Instance();
    auto waiting = std::make_shared<int>(0);
    using C = GameEnums::GameConfigs;
    using R = RuntimeGameConfig;
    FetchRow<CategoriesModel>(services, C::db_categories, &VersionsModel::Categories, &R::Categories,
                              &R::SetCategories, waiting, runner);
    FetchRow<CollectionsModel>(services, C::db_collections, &VersionsModel::Collections, &R::Collections,
                               &R::SetCollections, waiting, runner);
    FetchRow<ImagesModel>(services, C::db_images, &VersionsModel::Images, &R::Images, &R::SetImages, waiting,
                          runner);
    FetchRow<LocalizationModel>(services, C::db_localization, &VersionsModel::Localization, &R::Localization,
                                &R::SetLocalization, waiting, runner);
    FetchRow<MusicsModel>(services, C::db_musics, &VersionsModel::Musics, &R::Musics, &R::SetMusics, waiting,
                          runner);
    FetchRow<OurGamesModel>(services, C::db_our_games, &VersionsModel::OurGames, &R::OurGames,
                            &R::SetOurGames, waiting, runner);
    FetchRow<EventsModel>(services, C::db_events, &VersionsModel::Events, &R::Events, &R::SetEvents, waiting,
                          runner);
    FetchRow<TopBannersModel>(services, C::db_banners, &VersionsModel::Banners, &R::Banners, &R::SetBanners,
                              waiting, runner);

    // Passes at once when no due table needs waiting for; the other tables may still be loading
    // afterwards.
    co_await engine::WaitUntil([&waiting] { return *waiting <= 0; });
    // Set even when single tables failed to load; the offline exit above leaves the old time.
    RuntimeGameConfig::TimeLastUpdateDataBase = engine::DateTime::UtcNow();
    NetworkManager::Deliver(callback);
}
