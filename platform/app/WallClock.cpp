#include "platform/app/WallClock.h"

#include <cstdio>
#include <ctime>

#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"

namespace WallClock {
namespace {
struct State {
    bool started = false;
    TimePoint origin{};
    // Time::realtimeSinceStartup, in seconds, read when StartAt was called; it is the zero point
    // for elapsed time.
    double realtimeAtOrigin = 0.0;
};
State& S() {
    static State s;
    return s;
}
// The value carries no meaning: the initialiser runs for its side effect of registering Reset.
const bool kRegistered = [] {
    RegisterProcessReset(Reset);
    return true;
}();

struct Fields {
    int year, month, day, hour, minute, second;
};

// Exactly n decimal digits at text[at].
std::optional<int> Digits(std::string_view text, size_t at, size_t n) {
    if (at + n > text.size()) return std::nullopt;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        // Signs and spaces are refused too, so "+1" or " 1" is not a two-digit number.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// "YYYY-MM-DDTHH:MM:SS" at the start of text, with a real calendar date and time of day.
std::optional<Fields> ReadFields(std::string_view text) {
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2),
               h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    // Outside these years the clock's arithmetic would overflow; no real stamp lies there.
    if (*y < kFirstYear || *y > kLastYear) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*y),
                                           std::chrono::month(static_cast<unsigned>(*mo)),
                                           std::chrono::day(static_cast<unsigned>(*d))};
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return Fields{*y, *mo, *d, *h, *mi, *s};
}

// Expects fields that ReadFields has already checked; the day conversion is unspecified for an
// invalid month.
TimePoint FromUtcFields(const Fields& f) {
    using namespace std::chrono;
    const sys_days date = year_month_day{year(f.year), month(static_cast<unsigned>(f.month)),
                                         day(static_cast<unsigned>(f.day))};
    return TimePoint(date) + hours(f.hour) + minutes(f.minute) + seconds(f.second);
}
} // namespace

TimePoint Now() {
    (void)kRegistered;
    const State& s = S();
    if (!s.started) return std::chrono::system_clock::now();
    const double elapsed = Time::realtimeSinceStartup() - s.realtimeAtOrigin;
    // With an origin of 09:00:00 set at real time 12.0, a call at 15.5 gives 3.5 seconds elapsed
    // and reads 09:00:03.5.
    return s.origin + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          std::chrono::duration<double>(elapsed));
}

// A repeated call replaces the origin and its real-time zero point together, so the clock jumps to
// the new moment.
void StartAt(TimePoint at) {
    State& s = S();
    s.started = true;
    s.origin = at;
    s.realtimeAtOrigin = Time::realtimeSinceStartup();
}

void Reset() {
    S() = State{};
}

bool Started() {
    return S().started;
}

std::optional<TimePoint> ParseLocal(std::string_view text) {
    const auto f = ReadFields(text);
    // ReadFields ignores what follows the seconds, so the length test is what refuses a trailing
    // "Z" or offset.
    if (!f || text.size() != 19) return std::nullopt;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so March 2025 becomes 125 and 2.
    tm.tm_year = f->year - 1900;
    tm.tm_mon = f->month - 1;
    tm.tm_mday = f->day;
    tm.tm_hour = f->hour;
    tm.tm_min = f->minute;
    tm.tm_sec = f->second;
    // Lets mktime decide whether daylight saving applies. With 0, a summer time would be taken as
    // standard time, come back an hour off and be refused below.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime moves a time that local time skips (a daylight-saving gap) elsewhere: not a real time.
    std::tm back{};
    if (t == static_cast<std::time_t>(-1) || !localtime_r(&t, &back) || back.tm_hour != f->hour ||
        back.tm_min != f->minute || back.tm_mday != f->day)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

std::string FormatIso(TimePoint t) {
    // floor rounds towards the past, also before 1970: half a second before the epoch becomes -1,
    // not 0.
    const std::time_t secs =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm tm{};
    localtime_r(&secs, &tm);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &tm);
    const long offset = tm.tm_gmtoff;
    // The sign is taken off first so that both parts print without one: -12600 seconds gives 210
    // minutes, hence "-03:30".
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char zone[40];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return std::string(date) + zone;
}

std::optional<TimePoint> ParseIso(std::string_view text) {
    const auto f = ReadFields(text);
    if (!f) return std::nullopt;
    const std::string_view zone = text.substr(19);
    if (zone == "Z") return FromUtcFields(*f);
    // Only a sign, two digits, a colon and two digits fit: "+0100" and "+01" are refused, as are
    // fractional seconds, whose "." would land in zone[0].
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') return std::nullopt;
    const auto h = Digits(zone, 1, 2), m = Digits(zone, 4, 2);
    if (!h || !m || *h > 23 || *m > 59) return std::nullopt;
    // For "2025-03-01T09:30:00+01:00" the offset is 60 minutes and the result is 08:30 UTC.
    const auto offset = std::chrono::hours(*h) + std::chrono::minutes(*m);
    // Local = UTC + offset, so UTC = local - offset.
    return zone[0] == '+' ? FromUtcFields(*f) - offset : FromUtcFields(*f) + offset;
}
} // namespace WallClock
