/*
 * Sends coroutine web requests to test servers and checks which answers reach the callback as data
 * and which as nothing. Table and File make the asynchronous calls look synchronous: they start a
 * coroutine on the fixture's runner, run until the callback has fired, and return what it
 * received. The tests then judge statuses, content types, timeouts and malformed JSON by that
 * returned value alone.
 */
#include "core/content/NetworkManager.h"
#include "tests/core/content/ContentFixture.h"
#include "tests/engine/platform/http/TestServer.h"

#include <chrono>
#include <optional>

namespace {

class NetworkManagerTest : public ContentFixture {
protected:
    template <class T>
    std::unique_ptr<T> Table(const std::string& url, int timeout = 5) {
        // A failed request delivers an empty pointer, which looks the same as no callback yet, so
        // completion is tracked apart from the result.
        bool done = false;
        std::unique_ptr<T> table;
        runner->StartTask(NetworkManager::GetRequestCoroutine<T>(
            url,
            [&](std::unique_ptr<T> received) {
                table = std::move(received);
                done = true;
            },
            timeout));
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return table;
    }

    NetworkManager::Bytes File(const std::string& url, int timeout = 5) {
        bool done = false;
        NetworkManager::Bytes bytes;
        runner->StartTask(NetworkManager::GetFileRequestCoroutine(
            url,
            [&](NetworkManager::Bytes received) {
                bytes = std::move(received);
                done = true;
            },
            timeout));
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return bytes;
    }

    engine::testsupport::TestServer routes;
};

TEST_F(NetworkManagerTest, FileAnswersNeedAnOctetStream) {
    struct Case {
        const char* path;
        std::optional<std::size_t> size;
    };
    for (const Case& c : {Case{"/file", 1000}, Case{"/octet-param", 64}, Case{"/wrong-type", std::nullopt},
                          Case{"/json", std::nullopt}, Case{"/status/404", std::nullopt},
                          Case{"/status/500", std::nullopt}, Case{"/cut", std::nullopt}}) {
        const NetworkManager::Bytes bytes = File(routes.Url(c.path));
        // Stops the test on a mismatch, so bytes is known to hold a value wherever c.size does
        // below.
        ASSERT_EQ(bytes.has_value(), c.size.has_value()) << c.path;
        if (c.size) {
            EXPECT_EQ(bytes->size(), *c.size) << c.path;
        }
    }
}

TEST_F(NetworkManagerTest, FileRequestTimesOut) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(File(routes.Url("/hang"), 1));
    // The request may take 1 s; a bound of 4 s would catch one that ran for the helper's default
    // of 5 s instead.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    routes.ReleaseHanging();
}

TEST_F(NetworkManagerTest, TablesAreReadLenientlyButMustBeTheTable) {
    serverA.SetJson("/servers.json", R"({"Servers":["http://a","http://b"],"Timestamp":"late"})");
    serverA.SetJson("/error.json", R"({"error":"maintenance"})");
    serverA.SetJson("/array.json", R"(["http://a"])");
    serverA.SetJson("/broken.json", R"({"Servers":[)");
    // The body is a valid table, so the status 500 alone has to make this answer fail.
    serverA.Set("/fail.json", {500, R"({"Servers":["http://a"]})", "application/json"});

    const auto servers = Table<ServersModel>(serverA.Base() + "/servers.json");
    ASSERT_TRUE(servers);
    EXPECT_EQ(servers->Servers, (std::vector<std::string>{"http://a", "http://b"}));
    EXPECT_EQ(servers->Timestamp, 0); // the unreadable member keeps its default
    for (const char* path : {"/error.json", "/array.json", "/broken.json", "/fail.json", "/missing.json"}) {
        EXPECT_FALSE(Table<ServersModel>(serverA.Base() + path)) << path;
    }
}

TEST_F(NetworkManagerTest, TextRequestGivesEmptyTextOnFailure) {
    // Failure delivers an empty string, so a different starting text is needed to see that the
    // callback has run.
    std::string ok = "unset", failed = "unset";
    runner->StartTask(
        NetworkManager::GetRequestCoroutine(routes.Url("/text"), [&](std::string t) { ok = t; }));
    runner->StartTask(
        NetworkManager::GetRequestCoroutine(routes.Url("/status/404"), [&](std::string t) { failed = t; }));
    ASSERT_TRUE(RunUntil([&] { return ok != "unset" && failed != "unset"; }));
    EXPECT_EQ(ok, "hello, world");
    EXPECT_EQ(failed, "");
}

} // namespace
