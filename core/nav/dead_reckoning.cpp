#include "nav/dead_reckoning.h"

#include <cmath>
#include <string>

#include "base/numbers.h"
#include "base/real48.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

namespace {


// A two-character part of the GPS time; an empty or unreadable part is 0.
std::int64_t TimePart(const std::string& text, std::size_t from) {
    std::int64_t n = 0;
    if (from < text.size()) ParseInteger(text.substr(from, 2), n);
    return n;
}

std::string TwoDigits(int n) { return ZeroFill(FormatInt(n, 2)); }

}  // namespace

void DeadReckon() {
    double course = Store.DRCourseSource == 0 ? Store.BearingToWPTrue : Store.LoggedCog;
    // Knots as degrees of latitude per second.
    double speed = (Store.DRSpeedSource == 0 ? Store.HullSpeedKn : Store.LoggedSog) / 216000.0;
    double step = Store.FixIntervalMs / 1000.0;
    if (Store.FixCount == 0) {
        Store.DrLat = Store.PresentLat - Store.LatOffset;
        Store.DrLong = Store.PresentLong + Store.LongOffset;
    } else {
        const TFix& f = Store.FixLog.Fix[Store.FixCount];
        Store.DrLat = Real48ToDouble(f.Lat) + std::cos(course * kRadPerDeg) * speed * step;
        // East of the meridian lowers the west-positive longitude.
        Store.DrLong = Real48ToDouble(f.Long) -
                       std::sin(course * kRadPerDeg) * speed / std::fabs(std::cos(Store.PresentLat * kRadPerDeg)) * step;
    }
    Store.FixSource = "DR";
}

bool GetFixTime(std::int32_t& hour, std::int32_t& minute, std::int32_t& second, std::int32_t& millisecond) {
    bool useGps = Settings.UTCClock && (Store.NmeaOpen || Store.AISPlayback) && Store.PositionValid && !Store.DRMode;
    if (useGps) {
        const std::string& text = Store.GpsTimeText;
        // A received hour of 24 or more is line damage: the zone's wrap would turn it into a
        // plausible time of day.
        const std::int64_t utcHour = TimePart(text, 0);
        std::int64_t h = utcHour + static_cast<std::int64_t>(Store.TimeZoneHours);
        if (h > 23) h -= 24;
        else if (h < 0) h += 24;
        std::int64_t m = TimePart(text, 2);
        std::int64_t s = TimePart(text, 4);
        if (utcHour < 0 || utcHour > 23 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) {
            ShowMessage(TMsgKind::Error, "Invalid GPS time: " + text);
            return false;
        }
        hour = static_cast<std::int32_t>(h);
        minute = static_cast<std::int32_t>(m);
        second = static_cast<std::int32_t>(s);
        millisecond = 0;
        Store.FixTimeText = text;  // the UTC text as received, without the zone
        Store.FixMinutes = hour * 60.0 + minute + second / 60.0;
    } else {
        TDateTime t = Clock().Now();
        hour = t.Hour;
        minute = t.Minute;
        second = t.Second;
        millisecond = t.Millisecond;
        Store.FixTimeText = TwoDigits(hour) + TwoDigits(minute) + TwoDigits(second);
        Store.FixMinutes = hour * 60.0 + minute + (second + millisecond / 1000.0) / 60.0;
    }
    Store.FixTime = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return true;
}
