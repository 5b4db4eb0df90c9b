#include "core/Report.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

namespace {

// Puts the saved error stream back and checks that lines reach it again.
void expectLinesAgainAfterRestoring(int saved)
{
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::clearerr(stderr);
    testing::internal::CaptureStderr();
    Util::Report::warning("Sound", "back");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Sound: back\n");
}

// Each part of the line stands in its place; an empty one leaves no colon.
TEST(ReportTest, LineJoinsTheGivenParts)
{
    struct Case {
        const char* where;
        const char* what;
        const char* why;
        const char* line;
    };
    const Case cases[] = {
        {"frelmory", "cannot start", "the configuration file \"KWEP.cfg\" is missing",
         "frelmory: cannot start: the configuration file \"KWEP.cfg\" is missing"},
        {"Sound", "no audio output could be opened", "", "Sound: no audio output could be opened"},
        {"The physics file \"p.cfg\"", "cannot be read", "", "The physics file \"p.cfg\": cannot be read"},
        {"", "Model file m.dmf not loaded", "not a model file", "Model file m.dmf not loaded: not a model file"},
        {"Render error", "", "", "Render error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::Report::line(c.where, c.what, c.why), c.line);
}

TEST(ReportTest, WritesOneWholeLineForEitherKind)
{
    testing::internal::CaptureStderr();
    Util::Report::warning("Options file \"o.cfg\"", "\"x\" is no option; it is ignored");
    Util::Report::fault("frelmory", "cannot start", "no window");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Options file \"o.cfg\": \"x\" is no option; it is ignored\nfrelmory: cannot start: no window\n");
}

// A second read of a damaged file says nothing while a Hush lives, and the
// lines come again once it has gone.
TEST(ReportTest, HushDropsTheLinesOfItsScopeOnly)
{
    testing::internal::CaptureStderr();
    {
        const Util::Report::Hush hush;
        Util::Report::warning("The level file \"data/Config/Levels/LEVEL.cfg\"", "cannot be read");
    }
    Util::Report::warning("Sound", "back");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Sound: back\n");
}

// A game started with its error stream closed goes on without the message.
TEST(ReportTest, ClosedErrorStreamLosesTheLineOnly)
{
    const int saved = ::dup(STDERR_FILENO);
    ASSERT_GE(saved, 0);
    ::close(STDERR_FILENO);
    Util::Report::fault("frelmory", "cannot start", "nobody reads this");
    expectLinesAgainAfterRestoring(saved);
}

// A pipe nobody reads any more: the write fails instead of ending the
// program with SIGPIPE (the test would end with it).
TEST(ReportTest, PipeWithoutReaderLosesTheLineOnly)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const int saved = ::dup(STDERR_FILENO);
    ASSERT_GE(saved, 0);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    Util::Report::warning("Sound", "nobody reads this");
    expectLinesAgainAfterRestoring(saved);
}

} // namespace
