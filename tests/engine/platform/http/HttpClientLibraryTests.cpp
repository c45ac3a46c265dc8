#include "engine/platform/http/HttpClient.h"
#include "tests/engine/platform/http/HttpTestSupport.h"
#include "tests/engine/platform/http/TestServer.h"

#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

using engine::HttpClient;
using engine::HttpFailure;
using engine::HttpRequest;
using engine::HttpResult;

namespace {

bool CurlLoaded() {
    void* handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// Exit codes of the fresh process below: which step found libcurl in the wrong state.
enum Step { Done = 0, LoadedAtStart = 2, LoadedByPolls = 3, Unanswered = 4, NotLoadedByRequest = 5 };

Step PollThenRequest() {
    if (CurlLoaded()) {
        return LoadedAtStart;
    }
    engine::testsupport::ClearProxyEnvironment();
    engine::testsupport::TestServer server;
    HttpClient client;
    for (int frame = 0; frame < 10; ++frame) {
        client.Poll();
    }
    if (CurlLoaded()) {
        return LoadedByPolls;
    }
    const HttpRequest request = client.Get("http://127.0.0.1:" + std::to_string(server.port()) + "/text");
    if (!engine::testsupport::PollUntilDone(client, request) || request.text() != "hello, world") {
        return Unanswered;
    }
    return CurlLoaded() ? Done : NotLoadedByRequest;
}

// A run that never sends a request never maps libcurl and what it depends on; the first request opens it.
// In a process of its own (the death test's fresh run of this program), so no other case has loaded it.
TEST(HttpClientLibraryTest, LibcurlIsOpenedByTheFirstRequestNotByTheClientOrItsPolls) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(PollThenRequest()), ::testing::ExitedWithCode(Done), "");
}

int opens = 0;

const engine::CurlLibrary* MissingCurl(std::string& error) {
    ++opens;
    error = "HttpClient: cannot load libcurl.so.4: not installed";
    return nullptr;
}

// Without libcurl each request still ends in exactly one callback, from Poll, as a network error; the
// library is looked for once.
TEST(HttpClientLibraryTest, WithoutLibcurlEveryRequestFailsInItsOneCallback) {
    opens = 0;
    HttpClient client(&MissingCurl);
    int callbacks = 0;
    const auto counted = [&callbacks](const HttpRequest& done) {
        ++callbacks;
        EXPECT_EQ(done.result(), HttpResult::NetworkError);
        EXPECT_EQ(done.failure(), HttpFailure::TransferFailed);
    };
    const HttpRequest first = client.Get("http://127.0.0.1:9/text", {}, counted);
    const HttpRequest second = client.Get("https://127.0.0.1:9/json", {}, counted);
    EXPECT_EQ(callbacks, 0) << "callbacks run from Poll, never inside Get";
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(second.isDone());
    EXPECT_EQ(client.activeCount(), 0u);
    client.Poll();
    client.Poll();
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(first.error().empty());
}

} // namespace
