/*
 * These tests run HttpClient against a TestServer on the local machine and check what a caller can
 * observe: result, failure kind, status, body, timing and callbacks. Get starts a request and
 * returns a handle, and the test then drives the client with Poll, mostly through PollUntilDone.
 * Callbacks run from Poll or while the client is being destroyed, never inside Get, and each one
 * runs once. The server's hit counters show whether a request really reached it. The last tests
 * let a coroutine's wait do the polling, and show that a lane passes on its free place with no
 * poll at all.
 */
#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/HttpLane.h"
#include "engine/platform/http/HttpUrl.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Time.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/engine/platform/http/HttpTestSupport.h"
#include "tests/engine/platform/http/TestServer.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpFailure;
using engine::HttpRequest;
using engine::HttpRequestOptions;
using engine::HttpResult;
using engine::testsupport::PollUntilDone;
using engine::testsupport::TestServer;

namespace {

// Turns text into bytes for comparison with data(), so bodies with values above 0x7f are compared
// as unsigned bytes.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// GoogleTest builds a new fixture for each test, so the server, its hit counts and the callback
// tally start afresh; loops over several cases inside one test must reset the tally themselves.
class HttpClientTest : public ::testing::Test {
protected:
    // libcurl takes proxy settings from the environment, and a proxy there could receive the
    // requests meant for the local server.
    static void SetUpTestSuite() { engine::testsupport::ClearProxyEnvironment(); }

    // Starts a request whose callback counts itself and notes the result. The callback writes to
    // the fixture, so it suits requests that end within the test.
    HttpRequest GetCounted(const std::string& url, HttpRequestOptions options = {}) {
        return client.Get(url, options, [this](const HttpRequest& done) {
            ++callbacks;
            EXPECT_TRUE(done.isDone());
            lastCallbackResult = done.result();
        });
    }

    // Declared first so it outlives the client's connections.
    TestServer server;
    HttpClient client;
    int callbacks = 0;
    // Starts as a value no finished request reports, so a callback that never ran cannot look like
    // an expected result.
    HttpResult lastCallbackResult = HttpResult::InProgress;
};

// What one path of the server should yield. The result decides which error text is expected: none
// for a success, one naming the status code otherwise.
struct AnswerCase {
    std::string path;
    HttpResult result;
    long code;
    std::string contentType;
    std::string body;
};

TEST_F(HttpClientTest, AnswersArriveWithStatusBodyAndHeaders) {
    const std::vector<AnswerCase> cases = {
        {"/text", HttpResult::Success, 200, "text/plain; charset=utf-8", "hello, world"},
        {"/json", HttpResult::Success, 200, "application/json", R"({"name":"Pictures","version":3})"},
        {"/file", HttpResult::Success, 200, "application/octet-stream", TestServer::FileBytes(1000)},
        {"/redirect", HttpResult::Success, 200, "text/plain; charset=utf-8", "hello, world"},
        // An error status keeps its page, but reads as an HTTP error, never as the file.
        {"/status/404", HttpResult::HttpError, 404, "text/html", "<html>error 404</html>"},
        {"/status/500", HttpResult::HttpError, 500, "text/html", "<html>error 500</html>"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.path);
        // The fixture is shared by all cases of the loop, so the tally goes back to zero before
        // each request.
        callbacks = 0;
        const HttpRequest request = GetCounted(server.Url(c.path));
        // Get returns before the answer is there; the polling below brings it in.
        EXPECT_FALSE(request.isDone());
        ASSERT_TRUE(PollUntilDone(client, request));
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(lastCallbackResult, c.result);
        EXPECT_EQ(request.result(), c.result);
        EXPECT_EQ(request.responseCode(), c.code);
        // An HTTP error and a network error exclude each other: a 404 is a complete answer, so the
        // first flag is set and the second is not.
        EXPECT_EQ(request.isHttpError(), c.result == HttpResult::HttpError);
        EXPECT_FALSE(request.isNetworkError());
        EXPECT_EQ(request.GetResponseHeader("Content-Type"), c.contentType);
        EXPECT_EQ(request.text(), c.body);
        EXPECT_EQ(request.data(), Bytes(c.body));
        if (c.result == HttpResult::Success) {
            EXPECT_TRUE(request.error().empty()) << request.error();
        } else {
            EXPECT_NE(request.error().find(std::to_string(c.code)), std::string::npos) << request.error();
        }
    }
}

TEST_F(HttpClientTest, HeaderLookupIgnoresCaseAndJoinsRepeats) {
    // All three requests are under way together on one client, so waiting for the first also moves
    // the others forward.
    HttpRequest file = client.Get(server.Url("/file"));
    HttpRequest repeated = client.Get(server.Url("/dup-header"));
    HttpRequest wrongType = client.Get(server.Url("/wrong-type"));
    ASSERT_TRUE(PollUntilDone(client, file));
    ASSERT_TRUE(PollUntilDone(client, repeated));
    ASSERT_TRUE(PollUntilDone(client, wrongType));

    EXPECT_EQ(file.GetResponseHeader("content-type"), "application/octet-stream");
    EXPECT_EQ(file.GetResponseHeader("CONTENT-TYPE"), "application/octet-stream");
    EXPECT_EQ(file.GetResponseHeader("x-content-server"), "test");
    // A missing header gives nullopt, which a caller can tell apart from a header with an empty
    // value.
    EXPECT_EQ(file.GetResponseHeader("X-Missing"), std::nullopt);
    // Repeated headers come back as one value, in order, joined with a comma and a space.
    EXPECT_EQ(repeated.GetResponseHeader("x-multi"), "a, b");
    EXPECT_EQ(wrongType.GetResponseHeader("Content-Type"), "text/html");

    // Moves the body out of the request, which is left with empty data. This is why it comes after
    // the other checks on this handle.
    const std::vector<std::uint8_t> taken = file.TakeData();
    EXPECT_EQ(taken, Bytes(TestServer::FileBytes(1000)));
    EXPECT_TRUE(file.data().empty());
}

TEST_F(HttpClientTest, RefusedUrlsFailAtOnceWithoutTraffic) {
    // Most of these URLs name the live server, so one that was wrongly let through would show up
    // in its hit count.
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    // Besides foreign schemes, the list holds an empty text, a URL without a scheme, one without a
    // host, and one with a line break, which could otherwise split the request line.
    const std::vector<std::string> urls = {
        "file:///etc/passwd",
        "ftp://" + hostPort + "/text",
        "gopher://" + hostPort + "/text",
        "mailto:someone@example.com",
        "javascript:alert(1)",
        "",
        hostPort + "/text",
        "http:///text",
        "http://" + hostPort + "/te\r\nxt",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        callbacks = 0;
        const HttpRequest request = GetCounted(url);
        // A refused URL ends inside Get, so the handle is done at once and the client has nothing
        // active, but the callback is still owed until the next Poll.
        EXPECT_TRUE(request.isDone());
        EXPECT_EQ(request.result(), HttpResult::NetworkError);
        EXPECT_EQ(request.failure(), HttpFailure::InvalidUrl);
        EXPECT_EQ(client.activeCount(), 0u);
        EXPECT_EQ(callbacks, 0) << "callbacks run from Poll, never inside Get";
        client.Poll();
        // The second Poll shows that the callback is not repeated.
        client.Poll();
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(lastCallbackResult, HttpResult::NetworkError);
    }
    EXPECT_EQ(server.TotalHits(), 0);

    // The scheme is matched without regard to case, so this one is fetched and not refused.
    const HttpRequest upper = client.Get("HTTP://" + hostPort + "/text");
    ASSERT_TRUE(PollUntilDone(client, upper));
    EXPECT_EQ(upper.text(), "hello, world");
}

TEST_F(HttpClientTest, RedirectToAnotherSchemeIsRefused) {
    // The first URL is valid, so the refusal cannot happen inside Get; it comes when the answer
    // points to another scheme, and is still reported as InvalidUrl.
    const HttpRequest request = client.Get(server.Url("/redirect-file"));
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_EQ(request.result(), HttpResult::NetworkError);
    EXPECT_EQ(request.failure(), HttpFailure::InvalidUrl);
    EXPECT_TRUE(request.data().empty());
}

TEST_F(HttpClientTest, UnsafeCharactersArePercentEncoded) {
    // A space becomes %20, while a %20 already present stays as it is instead of turning into
    // %2520. Bytes beyond ASCII are encoded one by one, so C3 A9 becomes %C3%A9. A tab is a
    // control character and makes the whole URL invalid.
    EXPECT_EQ(engine::HttpUrl::Normalize("http://h/a b"), "http://h/a%20b");
    EXPECT_EQ(engine::HttpUrl::Normalize("http://h/a%20b"), "http://h/a%20b");
    EXPECT_EQ(engine::HttpUrl::Normalize("https://h/\xC3\xA9{x}"), "https://h/%C3%A9%7Bx%7D");
    EXPECT_EQ(engine::HttpUrl::Normalize("http://h/a\tb"), std::nullopt);

    const HttpRequest request = client.Get(server.Url("/with space"));
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_EQ(request.text(), "spaced");
}

// One request with its time limit in seconds, and how it should end.
struct TimeoutCase {
    std::string path;
    double timeoutSeconds;
    HttpResult result;
    HttpFailure failure;
};

TEST_F(HttpClientTest, TimeoutsAreNetworkErrorsAndZeroMeansNone) {
    // A limit of 0.2 s ends before the 0.7 s answer, so it is a timeout. Zero and negative limits
    // both mean no limit, and the same answer then arrives.
    const std::vector<TimeoutCase> cases = {
        {"/hang", 0.3, HttpResult::NetworkError, HttpFailure::Timeout},
        {"/delayed/700", 0.2, HttpResult::NetworkError, HttpFailure::Timeout},
        {"/delayed/700", 0.0, HttpResult::Success, HttpFailure::None},
        {"/delayed/700", -1.0, HttpResult::Success, HttpFailure::None},
    };
    for (const TimeoutCase& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.timeoutSeconds));
        HttpRequestOptions options;
        options.timeoutSeconds = c.timeoutSeconds;
        const auto start = std::chrono::steady_clock::now();
        const HttpRequest request = client.Get(server.Url(c.path), options);
        ASSERT_TRUE(PollUntilDone(client, request));
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(request.result(), c.result) << request.error();
        EXPECT_EQ(request.failure(), c.failure);
        if (c.failure == HttpFailure::Timeout) {
            EXPECT_EQ(request.error(), "Request timeout");
            EXPECT_TRUE(request.data().empty());
            // 650 ms lies between the longest limit, 300 ms, and the server's delay of 700 ms, so
            // one bound tells giving up early from waiting for the answer, with some slack for
            // timing.
            EXPECT_LT(elapsed, 650ms) << "gave up before the server answered";
        } else {
            EXPECT_EQ(request.text(), "done");
            EXPECT_GE(elapsed, 650ms);
        }
    }
}

TEST_F(HttpClientTest, SlowAnswerIsPolledWithoutBlocking) {
    const HttpRequest request = client.Get(server.Url("/slow"));
    int polls = 0;
    auto longest = std::chrono::steady_clock::duration::zero();
    // Bounds the loop, so a request that never ends fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        const auto before = std::chrono::steady_clock::now();
        client.Poll();
        // Keeps the longest single Poll. An average would hide one call that blocked among many
        // quick ones.
        longest = std::max(longest, std::chrono::steady_clock::now() - before);
        ++polls;
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), HttpResult::Success);
    EXPECT_EQ(request.data(), Bytes(TestServer::FileBytes(1000)));
    // With 2 ms of sleep between polls, 300 ms allows for well over a hundred; 20 leaves room for
    // a slow machine.
    EXPECT_GT(polls, 20) << "the 300 ms answer should span many frames";
    // Half of the answer's 300 ms, so a Poll that waited for the whole answer would exceed it.
    EXPECT_LT(longest, 150ms) << "Poll must not wait for the network";
}

TEST_F(HttpClientTest, BodyCutShortIsANetworkError) {
    const HttpRequest request = GetCounted(server.Url("/cut"));
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_EQ(request.result(), HttpResult::NetworkError);
    EXPECT_EQ(request.failure(), HttpFailure::TransferFailed);
    // The status had arrived before the body broke off and stays readable, so a code of 200 alone
    // does not mean success; the result has to be checked.
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_TRUE(request.data().empty()) << "a partial body is never handed out";
    EXPECT_EQ(callbacks, 1);
}

struct CapCase {
    std::string path;
    HttpResult result;
};

TEST_F(HttpClientTest, BodyCapFailsAsNetworkErrorWithOrWithoutLength) {
    // The cap is inclusive: with a limit of 4096, a body of 4096 bytes is delivered whole and one
    // of 4097 fails with no data, on both kinds of path.
    const std::vector<CapCase> cases = {
        {"/sized/4096", HttpResult::Success},
        {"/sized/4097", HttpResult::NetworkError},
        {"/stream/4096", HttpResult::Success},
        {"/stream/4097", HttpResult::NetworkError},
    };
    HttpRequestOptions options;
    options.maxBodyBytes = 4096;
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpRequest request = client.Get(server.Url(c.path), options);
        ASSERT_TRUE(PollUntilDone(client, request));
        EXPECT_EQ(request.result(), c.result) << request.error();
        if (c.result == HttpResult::Success) {
            EXPECT_EQ(request.data().size(), 4096u);
        } else {
            EXPECT_EQ(request.failure(), HttpFailure::BodyTooLarge);
            EXPECT_TRUE(request.data().empty());
        }
    }
}

TEST_F(HttpClientTest, OversizedStreamIsAbortedNotDrained) {
    // 64 MiB against a cap of 256 KiB, so an aborted transfer and a fully drained one differ far
    // more than buffering could explain.
    constexpr std::size_t Total = std::size_t{64} * 1024 * 1024;
    HttpRequestOptions options;
    options.maxBodyBytes = 256 * 1024;
    const HttpRequest request = client.Get(server.Url("/stream/" + std::to_string(Total)), options);
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_EQ(request.failure(), HttpFailure::BodyTooLarge);
    EXPECT_EQ(client.activeCount(), 0u);
    // The server keeps writing until it sees the closed connection; give it time to drain if the
    // client were still reading.
    for (int i = 0; i < 30; ++i) {
        client.Poll();
        std::this_thread::sleep_for(10ms);
    }
    // The server may have written more than the cap, because data already in socket buffers counts
    // as streamed. Half of the total, 32 MiB, leaves room for that.
    EXPECT_LT(server.streamedBytes(), Total / 2);
}

TEST_F(HttpClientTest, ConnectionRefusedIsANetworkError) {
    int closedPort = 0;
    {
        // Borrows a port from a short-lived server. After the inner scope ends nothing should
        // listen there, so connecting is refused.
        TestServer gone;
        closedPort = gone.port();
    }
    const HttpRequest request = client.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/text");
    ASSERT_TRUE(PollUntilDone(client, request));
    EXPECT_EQ(request.result(), HttpResult::NetworkError);
    EXPECT_EQ(request.failure(), HttpFailure::ConnectionFailed);
    // No answer came, so there is no status to report and the code stays 0.
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_FALSE(request.error().empty());
}

TEST_F(HttpClientTest, CancelEndsTheRequestOnceWithCancelled) {
    const HttpRequest request = GetCounted(server.Url("/hang"));
    // Waits, for up to about 5 seconds, until the server has seen the request, so that Cancel
    // meets a transfer that is really under way.
    for (int i = 0; i < 1000 && server.Hits("/hang") == 0; ++i) {
        client.Poll();
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(server.Hits("/hang"), 1);
    // Cancel takes effect at once on the handle and on the active count, but the callback still
    // waits for the next Poll.
    request.Cancel();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), HttpResult::Cancelled);
    EXPECT_EQ(client.activeCount(), 0u);
    EXPECT_EQ(callbacks, 0);
    client.Poll();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(lastCallbackResult, HttpResult::Cancelled);

    // Neither a second Cancel nor the server's late answer may change the result or run the
    // callback again.
    request.Cancel();
    server.ReleaseHanging();
    for (int i = 0; i < 10; ++i) {
        client.Poll();
    }
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(request.result(), HttpResult::Cancelled);
}

TEST_F(HttpClientTest, DestroyingTheClientRunsEveryOwedCallback) {
    // Declared outside the inner scope because the client's destructor runs callbacks that still
    // write to it.
    std::vector<std::pair<std::string, HttpResult>> seen;
    auto record = [&seen](const HttpRequest& r) {
        seen.emplace_back(r.url(), r.result());
    };
    const std::string refused = "ftp://127.0.0.1/";
    {
        HttpClient local;
        // The returned handle is dropped. The client keeps the request going and still owes its
        // callback.
        local.Get(server.Url("/hang"), {}, record);
        for (int i = 0; i < 1000 && server.Hits("/hang") == 0; ++i) {
            std::this_thread::sleep_for(5ms);
            local.Poll();
        }
        ASSERT_EQ(server.Hits("/hang"), 1);
        local.Get(refused, {}, record); // ended, its callback not yet run
        EXPECT_TRUE(seen.empty());
    }
    // The refused request comes first although it was started second: it had already ended, while
    // the hanging one is cancelled as the client closes.
    const std::vector<std::pair<std::string, HttpResult>> expected = {
        {refused, HttpResult::NetworkError},
        {server.Url("/hang"), HttpResult::Cancelled},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(HttpClientTest, RequestStartedWhileTheClientClosesEndsCancelled) {
    std::vector<std::pair<std::string, HttpResult>> seen;
    auto record = [&seen](const HttpRequest& r) {
        seen.emplace_back(r.url(), r.result());
    };
    {
        HttpClient local;
        // The URL is refused at once and nobody polls, so this callback runs when the client is
        // destroyed. It then starts a request on a client that is already closing, which must end
        // as cancelled and still get its callback.
        local.Get("ftp://127.0.0.1/", {}, [&](const HttpRequest& r) {
            record(r);
            local.Get(server.Url("/text"), {}, record);
        });
    }
    const std::vector<std::pair<std::string, HttpResult>> expected = {
        {"ftp://127.0.0.1/", HttpResult::NetworkError},
        {server.Url("/text"), HttpResult::Cancelled},
    };
    EXPECT_EQ(seen, expected);
    // The late request is ended without being sent.
    EXPECT_EQ(server.Hits("/text"), 0);
}

TEST_F(HttpClientTest, CallbacksMayThrowOrStartRequests) {
    engine::testsupport::LogCapture log;
    // Declared before the request whose callback assigns it, so the reference is valid whenever
    // that callback runs.
    HttpRequest chained;
    HttpRequest first = client.Get(server.Url("/text"), {}, [&](const HttpRequest&) {
        chained = client.Get(server.Url("/json"));
        // Thrown after the new request was started. The exception must end up in the log and not
        // escape from Poll, and the chained request must still complete.
        throw std::runtime_error("handler broke");
    });
    ASSERT_TRUE(PollUntilDone(client, first));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "handler broke"));
    ASSERT_TRUE(chained.IsValid());
    ASSERT_TRUE(PollUntilDone(client, chained));
    EXPECT_EQ(chained.result(), HttpResult::Success);
}

// The request is taken by value, so the coroutine keeps its own handle while suspended. The two
// references are not copied, so the caller's variables must outlive the task.
engine::Task FetchText(HttpRequest request, std::string& text, int& resumedAtFrame) {
    co_await request.Wait();
    resumedAtFrame = engine::Time::frameCount();
    text = request.isNetworkError() || request.isHttpError() ? "failed" : request.text();
}

TEST_F(HttpClientTest, FrameSteppedTaskWaitsForTheAnswer) {
    // Time and scheduler are global state, so they are reset here and again at the end to keep
    // tests from affecting one another.
    engine::Time::Reset();
    engine::TaskScheduler::Reset();
    std::string ok;
    std::string missing;
    int okFrame = -1;
    int missingFrame = -1;
    int callbackFrame = -1;
    // Declared after the variables the tasks write to, so it is destroyed before them.
    engine::TaskRunner runner;
    // Nobody polls the client here: the waits do.
    auto good = runner.StartTask(FetchText(client.Get(server.Url("/slow")), ok, okFrame));
    auto bad = runner.StartTask(
        FetchText(client.Get(server.Url("/status/404"), {},
                             [&](const HttpRequest&) { callbackFrame = engine::Time::frameCount(); }),
                  missing, missingFrame));
    EXPECT_TRUE(good.IsRunning());
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Each pass plays one frame of a sixtieth of a second: advance the time, run the tasks, then
    // sleep briefly so the network can make progress.
    while ((good.IsRunning() || bad.IsRunning()) && std::chrono::steady_clock::now() < deadline) {
        engine::Time::Advance(1.0f / 60.0f);
        engine::TaskScheduler::RunTaskPhase();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(good.IsRunning());
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(ok, TestServer::FileBytes(1000));
    EXPECT_EQ(missing, "failed");
    EXPECT_GT(okFrame, 1) << "a slow answer takes frames";
    // Both read the same frame counter, so the callback and the resumed wait fall in the same
    // frame.
    EXPECT_EQ(callbackFrame, missingFrame) << "the callback ran by the time the wait resumed";
    runner.StopAll();
    engine::TaskScheduler::Reset();
    engine::Time::Reset();
}

} // namespace

namespace {

TEST_F(HttpClientTest, ALaneSendsTheNextRequestWhenAPlaceFreesWithoutAPoll) {
    // One place, so a second request has to wait until the first has finished.
    auto lane = std::make_shared<engine::HttpLane>(1);
    HttpRequestOptions options;
    options.lane = lane;
    std::vector<std::string> order;
    // Sets the priority in the shared options before each Get. The callback holds its own copy of
    // the path, because it runs long after this call has returned.
    const auto get = [&](const std::string& path, int priority) {
        options.priority = priority;
        return client.Get(server.Url(path), options,
                          [&order, path](const HttpRequest&) { order.push_back(path); });
    };
    HttpRequest first = get("/delayed/100", 5);
    // The first request must hold the only place before the others are queued; otherwise the order
    // of sending would not be certain.
    for (int i = 0; i < 2000 && server.TotalHits() == 0; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    HttpRequest bulk = get("/sized/10", 5);
    HttpRequest urgent = get("/sized/20", 5);
    HttpRequest last = get("/sized/30", 9);
    // A lower number goes first, and a waiting request can still be moved. This one was queued
    // after bulk with the same priority 5, and at 0 it overtakes it; the one at 9 goes last.
    urgent.SetPriority(0);
    // Nothing polls: the transfer thread hands the freed place on by itself.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (server.TotalHits() < 4 && std::chrono::steady_clock::now() < deadline) {
        EXPECT_LE(lane->running(), 1);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(server.TotalHits(), 4);
    // All four requests have reached the server, yet no callback has run, since callbacks wait for
    // Poll.
    EXPECT_TRUE(order.empty());
    PollUntilDone(client, last);
    client.Poll();
    // The callbacks follow the order of sending: the request that held the place, then priorities
    // 0, 5 and 9.
    EXPECT_EQ(order, (std::vector<std::string>{"/delayed/100", "/sized/20", "/sized/10", "/sized/30"}));
    // Every place has been given back and nobody is left waiting.
    EXPECT_EQ(lane->running(), 0);
    EXPECT_EQ(lane->waiting(), 0);
}

} // namespace
