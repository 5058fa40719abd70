#include "platform/app/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"

namespace {
using namespace std::chrono;
using WallClock::TimePoint;

constexpr TimePoint At(long long unixSeconds) {
    return TimePoint(seconds(unixSeconds));
}

// The process's time zone for one test (a POSIX rule, so no zone files are needed).
class TimeZone {
  public:
    explicit TimeZone(const char* rule) {
        // Copied, since the setenv below may invalidate the pointer getenv returned.
        if (const char* tz = std::getenv("TZ")) before_ = tz;
        had_ = std::getenv("TZ") != nullptr;
        setenv("TZ", rule, 1);
        // Makes the C library read TZ again; localtime_r is not required to do so by itself.
        tzset();
    }
    ~TimeZone() {
        if (had_)
            setenv("TZ", before_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string before_;
    // Tells an unset TZ from an empty one, which would otherwise both be restored as empty.
    bool had_ = false;
};

TEST(WallClock, IsoTextCarriesTheOffsetAndReadsBackToTheSameMomentInAnyZone) {
    // 2026-03-01 10:00:00 UTC.
    const TimePoint moment = At(1772359200);
    struct Case {
        const char* zone;
        const char* text;
    };
    // POSIX rules count westwards, so the sign is the reverse of the ISO offset: "IST-5:30" is
    // ahead of UTC and 10:00 becomes 15:30, while "EST5" is behind and gives 05:00.
    const Case cases[] = {
        {"UTC0", "2026-03-01T10:00:00+00:00"},
        {"IST-5:30", "2026-03-01T15:30:00+05:30"},
        {"EST5", "2026-03-01T05:00:00-05:00"},
        {"NPT-5:45", "2026-03-01T15:45:00+05:45"},
    };
    for (const Case& c : cases) {
        TimeZone zone(c.zone);
        EXPECT_EQ(WallClock::FormatIso(moment), c.text) << c.zone;
        EXPECT_EQ(WallClock::ParseIso(c.text), moment) << c.zone;
    }
    // Written in one zone, read in another: the same moment.
    std::string written;
    {
        TimeZone zone("IST-5:30");
        written = WallClock::FormatIso(moment + milliseconds(700)); // fractions are not kept
    }
    TimeZone zone("EST5");
    EXPECT_EQ(WallClock::ParseIso(written), moment);
    EXPECT_EQ(WallClock::ParseIso("2026-03-01T10:00:00Z"), moment);
}

TEST(WallClock, TextsThatAreNotExactlyTheIsoFormReadAsNothing) {
    // Many are near misses: an offset without its colon, a 13th month, 29 February in a common
    // year, a 24-hour offset, a trailing space, and a letter O in the year.
    for (const char* text :
         {"", "yesterday", "3/1/2026 10:00:00 AM", "01.03.2026 10:00:00", "2026-03-01 10:00:00+00:00",
          "2026-03-01T10:00:00", "2026-03-01T10:00:00+0100", "2026-13-01T10:00:00+00:00",
          "2026-02-29T10:00:00+00:00", "2026-03-01T24:00:00+00:00", "2026-03-01T10:60:00+00:00",
          "2026-03-01T10:00:00+24:00", "2026-03-01T10:00:00+00:00 ", "2O26-03-01T10:00:00Z"})
        EXPECT_FALSE(WallClock::ParseIso(text).has_value()) << text;
    // 2028 is a leap year, so the day refused above for 2026 exists here.
    EXPECT_TRUE(WallClock::ParseIso("2028-02-29T23:59:59-11:30").has_value());
}

TEST(WallClock, LocalStartTimesOfTheCommandLine) {
    TimeZone zone("IST-5:30");
    // 15:30 at 5:30 ahead of UTC is 10:00 UTC.
    EXPECT_EQ(WallClock::ParseLocal("2026-03-01T15:30:00"), At(1772359200));
    for (const char* text : {"2026-03-01T15:30", "2026-03-01 15:30:00", "2026-02-30T15:30:00",
                             "2026-03-01T15:30:00Z", "tomorrow", ""})
        EXPECT_FALSE(WallClock::ParseLocal(text).has_value()) << text;
}

// Beyond these years a time point overflows the clock's arithmetic: such texts read as nothing.
TEST(WallClock, YearsOutsideTheRangeReadAsNothing) {
    TimeZone zone("IST-5:30");
    for (const char* year : {"0000", "1969", "2201", "9999"}) {
        const std::string y = year;
        EXPECT_FALSE(WallClock::ParseIso(y + "-06-01T10:00:00+00:00").has_value()) << year;
        EXPECT_FALSE(WallClock::ParseLocal(y + "-06-01T10:00:00").has_value()) << year;
    }
    for (const char* text : {"1970-01-01T00:00:00", "2200-12-31T23:59:59"}) {
        const auto local = WallClock::ParseLocal(text);
        ASSERT_TRUE(local.has_value()) << text;
        EXPECT_EQ(WallClock::ParseIso(WallClock::FormatIso(*local)), local) << text;
    }
}

TEST(WallClock, StartedClockRunsOnWithTheRealTimeSinceStartUp) {
    ResetProcessState();
    EXPECT_FALSE(WallClock::Started());
    Time::Advance(1.0, 5.0); // five seconds after start-up
    // Started at engine time 5.0, so a later reading is the start plus (time - 5.0): 5.25 gives
    // 250 ms. The frame lengths passed first do not add up to the later 3605.25, so summing them
    // would give a wrong clock.
    WallClock::StartAt(At(1772359200));
    EXPECT_EQ(WallClock::Now(), At(1772359200));
    Time::Advance(0.25, 5.25);
    EXPECT_EQ(WallClock::Now(), At(1772359200) + milliseconds(250));
    Time::Advance(1.0 / 3.0, 3605.25); // an hour of frames later
    // 3605.25 - 5.0 is 3600.25 seconds; floor drops the quarter.
    EXPECT_EQ(floor<seconds>(WallClock::Now()), At(1772359200 + 3600));
    // A process reset gives the system clock back.
    ResetProcessState();
    EXPECT_FALSE(WallClock::Started());
    // Two separate readings of a running clock, hence the slack.
    EXPECT_LT(abs(duration_cast<seconds>(WallClock::Now() - system_clock::now()).count()), 5);
}
} // namespace
