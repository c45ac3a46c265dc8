/*
 * Exercises the refresh of the configuration tables and the choice of server against two local
 * servers. A refresh reads the versions table and then fetches the tables whose stored timestamp
 * is behind it. The tests change the server answers between refreshes and compare the hit counts
 * with what the store holds. The later tests set a server list directly and watch which address
 * ends up in RuntimeGameConfig::Server.
 */
#include "engine/testing/LogCapture.h"
#include "tests/core/content/ContentFixture.h"

#include <functional>
#include <string>

namespace {

// Builds a versions table in which three versions can vary and the others stay at 1. Versions(6,
// 5, 5) therefore announces a newer images table and leaves the rest as in Versions(5, 5, 5).
std::string Versions(int images, int categories, int servers) {
    return R"({"Categories":)" + std::to_string(categories) + R"(,"Collections":1,"Images":)" +
           std::to_string(images) + R"(,"Localization":1,"Musics":1,"OurGames":1,"Servers":)" +
           std::to_string(servers) + R"(,"Events":1,"Banners":1})";
}

class DatabaseManagerTest : public ContentFixture {
protected:
    void Refresh() {
        // Set back before the start, because Connected left over from an earlier refresh would end
        // the wait below at once.
        DatabaseManager::Status = GameEnums::DatabaseStatus::Connectivity;
        database.ReadConfigs();
        ASSERT_TRUE(RunUntil([] { return DatabaseManager::Status == GameEnums::DatabaseStatus::Connected; }));
    }

    template <class T>
    std::pair<std::unique_ptr<T>, bool> Fetch(GameEnums::GameConfigs config) {
        bool done = false;
        std::pair<std::unique_ptr<T>, bool> result;
        database.GetData<T>(
            config,
            [&](std::unique_ptr<T> table, bool changed) {
                result = {std::move(table), changed};
                done = true;
            },
            2);
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return result;
    }
};

TEST_F(DatabaseManagerTest, RefreshStoresNewerTablesAndSkipsEqualOnes) {
    serverA.SetJson("/db/versions.json", Versions(5, 5, 5));
    serverA.SetJson("/db/servers.json", R"({"Servers":[")" + serverA.Base() + R"(","file:///etc/passwd",")" +
                                            serverB.Base() + R"("]})");
    serverA.SetJson("/db/images.json", R"({"Images":{"p1":{"Key":"p1"},"p2":{"Key":"p2"}}})");
    serverA.SetJson("/db/categories.json", R"({"Categories":{"c1":{"Image":"c1.png"}}})");

    Refresh();
    EXPECT_EQ(store().Versions().Images, 5);
    EXPECT_EQ(store().Images().Images.Count(), 2u);
    // The timestamp of a stored table is the version announced for it, here 5.
    EXPECT_EQ(store().Images().Timestamp, 5);
    EXPECT_EQ(store().Categories().Timestamp, 5);
    EXPECT_EQ(store().Servers().Servers, (std::vector<std::string>{serverA.Base(), serverB.Base()}));
    EXPECT_EQ(store().Servers().Timestamp, 5);
    EXPECT_NE(RuntimeGameConfig::TimeLastUpdateDataBase, engine::DateTime::MinValue());

    // Same versions: nothing but the versions table is asked for again.
    Refresh();
    EXPECT_EQ(serverA.Hits("/db/versions.json"), 2);
    EXPECT_EQ(serverA.Hits("/db/images.json"), 1);
    EXPECT_EQ(serverA.Hits("/db/categories.json"), 1);
    EXPECT_EQ(serverA.Hits("/db/servers.json"), 1);

    // A newer images table whose answer is not the table leaves the held one.
    serverA.SetJson("/db/versions.json", Versions(6, 5, 5));
    serverA.SetJson("/db/images.json", R"({"error":"maintenance"})");
    Refresh();
    // The second hit shows that the newer table was asked for. Its answer has no Images member, so
    // both the two held images and timestamp 5 stay.
    EXPECT_EQ(serverA.Hits("/db/images.json"), 2);
    EXPECT_EQ(store().Images().Images.Count(), 2u);
    EXPECT_EQ(store().Images().Timestamp, 5);
}

TEST_F(DatabaseManagerTest, AMainMemberOfTheWrongShapeLeavesEveryStoredTable) {
    // One table: where it is served, a valid answer, the name of its main member, and a function
    // that reads the timestamp from the store at the time of the call.
    struct Row {
        const char* path;
        const char* good;
        const char* member;
        std::function<int64_t()> timestamp;
    };
    const std::vector<Row> rows = {
        {"/db/categories.json", R"({"Categories":{"c":{}}})", "Categories",
         [] {
             return store().Categories().Timestamp;
         }},
        {"/db/collections.json", R"({"Collections":{"c":{}}})", "Collections",
         [] {
             return store().Collections().Timestamp;
         }},
        {"/db/images.json", R"({"Images":{"p":{"Key":"p"}}})", "Images",
         [] {
             return store().Images().Timestamp;
         }},
        {"/db/localization.json", R"({"Localization":{"en":{"a":"b"}}})", "Localization",
         [] {
             return store().Localization().Timestamp;
         }},
        {"/db/musics.json", R"({"Items":{"m":{}}})", "Items",
         [] {
             return store().Musics().Timestamp;
         }},
        {"/db/our_games.json", R"({"Items":{"g":{}}})", "Items",
         [] {
             return store().OurGames().Timestamp;
         }},
        {"/db/events.json", R"({"Events":{"e":{}}})", "Events",
         [] {
             return store().Events().Timestamp;
         }},
        {"/db/top_banners.json", R"({"Banners":[{"Name":"b"}]})", "Banners",
         [] {
             return store().Banners().Timestamp;
         }},
    };
    // Gives the eight tables under test the same version, so that one call makes all of them
    // newer. Servers stays at 1, as it is not part of this test.
    const auto versions = [](int version) {
        const std::string v = std::to_string(version);
        return R"({"Categories":)" + v + R"(,"Collections":)" + v + R"(,"Images":)" + v +
               R"(,"Localization":)" + v + R"(,"Musics":)" + v + R"(,"OurGames":)" + v +
               R"(,"Servers":1,"Events":)" + v + R"(,"Banners":)" + v + "}";
    };
    serverA.SetJson("/db/versions.json", versions(5));
    for (const Row& row : rows) {
        serverA.SetJson(row.path, row.good);
    }
    Refresh();
    for (const Row& row : rows) {
        // Establishes that the valid answers were stored. Without it, the later checks for an
        // unchanged timestamp would say little.
        ASSERT_EQ(row.timestamp(), 5) << row.path;
    }

    DebugModeManager::SetDebug(true);
    // A string, null, an array holding a number, and a number. For Banners, whose valid value is
    // an array, the third case is wrong in its element.
    for (const char* wrong : {R"("oops")", "null", "[1]", "7"}) {
        SCOPED_TRACE(wrong);
        // The stored tables are still at 5 after a failed round, so announcing 6 again makes the
        // next round request them again.
        serverA.SetJson("/db/versions.json", versions(6));
        for (const Row& row : rows) {
            // For the images row and the first wrong value this gives {"Images":"oops"}.
            serverA.SetJson(row.path, std::string(R"({")") + row.member + R"(":)" + wrong + "}");
        }
        // Created anew in each round, so an error logged for an earlier value cannot satisfy the
        // check below.
        engine::testing::LogCapture log;
        Refresh();
        for (const Row& row : rows) {
            EXPECT_EQ(row.timestamp(), 5) << row.path;
        }
        EXPECT_EQ(store().Images().Images.Count(), 1u);
        EXPECT_EQ(store().Banners().Banners.size(), 1u);
        EXPECT_EQ(store().Events().Events.Count(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not of the table's shape") ||
                    log.Contains(engine::LogLevel::Error, "is null"));

        // A versions table of the wrong shape keeps the held versions (a number is a versions table).
        if (std::string(wrong) != "7") {
            serverA.SetJson("/db/versions.json", std::string(R"({"Images":)") + wrong + "}");
            Refresh();
            // 6 comes from the versions table accepted earlier in this round.
            EXPECT_EQ(store().Versions().Images, 6);
            EXPECT_EQ(store().Versions().Banners, 6);
        }
    }
}

TEST_F(DatabaseManagerTest, RefreshEndsWhenTheTablesFailEverywhere) {
    serverA.SetJson("/db/versions.json", Versions(5, 5, 1));
    // The refresh must still reach Connected, or the wait inside Refresh would fail. The images
    // table is tried once and its timestamp stays 0.
    Refresh(); // images and categories answer 404
    EXPECT_EQ(store().Images().Timestamp, 0);
    EXPECT_EQ(serverA.Hits("/db/images.json"), 1);
}

TEST_F(DatabaseManagerTest, OfflineStartFetchesNothing) {
    // Overrides the reachable state set by the fixture. The refresh still ends, but without a
    // single request and without an update time.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    serverA.SetJson("/db/versions.json", Versions(5, 5, 5));
    Refresh();
    EXPECT_EQ(serverA.TotalHits(), 0);
    EXPECT_EQ(RuntimeGameConfig::TimeLastUpdateDataBase, engine::DateTime::MinValue());
}

TEST_F(DatabaseManagerTest, ServerWalkTakesTheFirstThatAnswersAndStartsAgainFromTheTop) {
    // The first entry is not an HTTP address and is passed over. The second answers 503, so the
    // walk ends at the third.
    SetServers({"file:///etc/passwd", serverA.Base(), serverB.Base()});
    serverA.SetDown(true);
    serverB.SetJson("/db/versions.json", Versions(2, 2, 2));
    auto [table, changed] = Fetch<VersionsModel>(GameEnums::GameConfigs::db_versions);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Images, 2);
    EXPECT_TRUE(changed); // the default server (A) was in use
    EXPECT_EQ(RuntimeGameConfig::Server, serverB.Base());

    auto again = Fetch<VersionsModel>(GameEnums::GameConfigs::db_versions);
    EXPECT_TRUE(again.first);
    EXPECT_FALSE(again.second);
    // The second fetch asked the first server again although the other one was in use, so the walk
    // begins at the top of the list. The flag is false this time because it ended at the same
    // server.
    EXPECT_EQ(serverA.Hits("/db/versions.json"), 2);

    serverB.SetDown(true);
    auto none = Fetch<VersionsModel>(GameEnums::GameConfigs::db_versions);
    EXPECT_FALSE(none.first);
    EXPECT_FALSE(none.second);
    // When no server delivers the table, the address in use stays as it was.
    EXPECT_EQ(RuntimeGameConfig::Server, serverB.Base());
}

TEST_F(DatabaseManagerTest, EmptyListUsesTheDefaultServer) {
    serverA.SetJson("/db/versions.json", Versions(3, 3, 3));
    auto [table, changed] = Fetch<VersionsModel>(GameEnums::GameConfigs::db_versions);
    ASSERT_TRUE(table);
    EXPECT_FALSE(changed);
    EXPECT_EQ(RuntimeGameConfig::Server, serverA.Base());
    // With no list in the store, the default server is used and becomes the one entry of the list.
    // It was already in use, so no change is reported.
    EXPECT_EQ(store().Servers().Servers, std::vector<std::string>{serverA.Base()});
}

TEST_F(DatabaseManagerTest, ChangeServerProbesTheOthers) {
    serverA.SetJson("/db/servers.json", R"({"Servers":[]})");
    serverB.SetJson("/db/servers.json", R"({"Servers":[]})");
    RuntimeGameConfig::Server = serverA.Base();
    // Runs one probe to its end. The optional separates an answer of false from no answer yet.
    const auto probe = [&] {
        std::optional<bool> changed;
        runner->StartTask(database.ChangeServer([&](bool value) { changed = value; }));
        EXPECT_TRUE(RunUntil([&] { return changed.has_value(); }));
        return changed.value_or(false);
    };
    // The list holds just the server in use, so there is nothing to change to.
    SetServers({serverA.Base()});
    EXPECT_FALSE(probe());
    SetServers({serverA.Base(), "ftp://" + serverB.Base().substr(7), serverB.Base()});
    EXPECT_TRUE(probe());
    EXPECT_EQ(RuntimeGameConfig::Server, serverB.Base());
    // The server in use was not probed in either run, although it could have answered.
    EXPECT_EQ(serverA.Hits("/db/servers.json"), 0);
}

} // namespace
