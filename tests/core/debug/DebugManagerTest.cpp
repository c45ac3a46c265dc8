/*
 * Checks that the debug switch gates DebugManager, that lines reach the sink at the expected level
 * and that a failing sink does not disturb the caller. CallEveryOperation makes the same calls
 * with the switch off and on, so one test expects silence and the other a list in call order.
 * LogCapture sets the switch and records the lines, so it must exist before the first log call.
 */
#include "core/debug/DebugManager.h"

#include "LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Every operation of the logger once, with a recognisable text.
void CallEveryOperation() {
    // Typed as a pointer to Object so that the overloads with a context are chosen; being null, it
    // also shows that they work without an object.
    const engine::Object* context = nullptr;
    const std::runtime_error failure("boom");
    DebugManager::Log("info");
    DebugManager::Log(42, context);
    DebugManager::LogFormat("info {0}", 1);
    DebugManager::LogFormat(context, "info {0}", 2);
    DebugManager::LogWarning("warning");
    DebugManager::LogWarning(std::string("warning"), context);
    DebugManager::LogWarningFormat("warning {0}", 1);
    DebugManager::LogWarningFormat(context, "warning {0}", 2);
    DebugManager::LogError("error");
    DebugManager::LogError(1.5, context);
    DebugManager::LogErrorFormat("error {0}", 1);
    DebugManager::LogErrorFormat(context, "error {0}", 2);
    DebugManager::LogException(failure);
    DebugManager::LogException(failure, context);
    DebugManager::LogException(std::make_exception_ptr(failure));
    DebugManager::LogExceptionFormat(failure, "{0}\r\n{1}", "path", "message");
}

} // namespace

TEST(DebugManager, DebugModeOffWritesNothingAtAll) {
    LogCapture capture(false);
    CallEveryOperation();
    EXPECT_TRUE(capture.lines.empty());
}

TEST(DebugManager, DebugModeOnWritesEachOperationAtItsLevel) {
    LogCapture capture(true);
    CallEveryOperation();
    using L = engine::LogLevel;
    // Rows stand in the order of the calls in CallEveryOperation, so a call added there needs its
    // row at the same place here.
    const std::vector<std::pair<L, std::string>> expected = {
        {L::Info, "info"},
        {L::Info, "42"},
        {L::Info, "info 1"},
        {L::Info, "info 2"},
        {L::Warning, "warning"},
        {L::Warning, "warning"},
        {L::Warning, "warning 1"},
        {L::Warning, "warning 2"},
        {L::Error, "error"},
        {L::Error, "1.5"},
        {L::Error, "error 1"},
        {L::Error, "error 2"},
        {L::Exception, "boom"},
        {L::Exception, "boom"},
        {L::Exception, "boom"},
        // The exception object of LogExceptionFormat is not written, only the formatted text.
        {L::Error, "path\r\nmessage"},
    };
    ASSERT_EQ(capture.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(capture.lines[i].level, expected[i].first);
        EXPECT_EQ(capture.lines[i].text, expected[i].second);
    }
}

TEST(DebugManager, SwitchFollowsSetDebugAndBadFormatsStillLog) {
    LogCapture capture(false);
    EXPECT_FALSE(DebugModeManager::isDebugBuild());
    DebugManager::Log("hidden");
    DebugModeManager::SetDebug(true);
    EXPECT_TRUE(DebugModeManager::isDebugBuild());
    // Only index 0 has an argument, so the item cannot be filled and the raw format text is logged
    // instead of being lost.
    DebugManager::LogFormat("broken {1}", 0);
    // An int is not a std::exception and carries no message, so a fixed text stands in for it.
    DebugManager::LogException(std::make_exception_ptr(17));
    DebugModeManager::SetDebug(false);
    DebugManager::Log("hidden again");
    // Two lines remain of the four calls, because those made before the switch went on and after
    // it went off are dropped.
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0].text, "broken {1}");
    EXPECT_EQ(capture.lines[1].level, engine::LogLevel::Exception);
    EXPECT_EQ(capture.lines[1].text, "Unknown exception");
}

TEST(DebugManager, ThrowingSinkDoesNotReachTheCaller) {
    LogCapture capture(true);
    // SetSink returns the sink it replaces, here the one of LogCapture, which is put back at the
    // end. The switch is on, since otherwise the calls would write nothing and the throwing sink
    // would go untested.
    const auto previous =
        engine::Log::SetSink([](engine::LogLevel, std::string_view) { throw std::runtime_error("sink"); });
    EXPECT_NO_THROW(DebugManager::Log("x"));
    EXPECT_NO_THROW(DebugManager::LogErrorFormat("{0}", 1));
    EXPECT_NO_THROW(DebugManager::LogException(std::runtime_error("y")));
    engine::Log::SetSink(previous);
}
