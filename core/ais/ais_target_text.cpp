/*
 * Builds the text lines of the target information view for one entry of the store's target table.
 * Raw AIS units (1/10000 minute, 0.1 knot, packed ETA bits, day-fraction times) are turned into
 * readable text by small helpers. Range and bearing come from the navigation origin. Settings
 * choose the clock label and whether extra lines are added.
 */
#include "ais/ais_target_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "geo/range_bearing.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

// Indexed by the navigation status value 0 to 8; StatusText maps larger values to a reserved text.
const char* const kNavigationStatus[] = {
    "Under way using engine", "At Anchor", "Not under command", "Restricted Manoeuvrability",
    "Constrained by her draught", "Moored", "Aground", "Engaged in fishing", "Under way sailing"};

// Indexed by EPFDType 0 to 7; AddAdditionalLines gives 8 to 15 "Not Used" and larger values
// "Undefined".
const char* const kFixTypes[] = {"Fix - Undefined", "Fix - GPS", "Fix - GLONASS", "Fix - GPS/GLONASS",
                                 "Fix - Loran-C", "Fix - Chayka", "Fix - Int. Nav Sys", "Fix - Surveyed"};

std::string N(long long n) { return std::to_string(n); }
std::string Real1(double x) { return FormatReal(x, 0, 1); }

std::string TwoDigits(int n) {
    char text[8];
    // The modulo keeps a year-like value to its last two digits; %02d pads 7 to "07".
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

std::string StatusText(const TAISTarget& t) {
    // Status 0 from a type 4 report names a base station, not a vessel under engine.
    if (t.NavigationStatus == 0 && t.MsgType == 4) return "Fixed AIS Base Station";
    if (t.NavigationStatus < std::size(kNavigationStatus)) return kNavigationStatus[t.NavigationStatus];
    return "NavStat Reserved";
}

// Degrees at least 2 wide, the degree sign, minutes 5.3 and the hemisphere.
std::string PositionText(std::int32_t value, const char* positive, const char* negative) {
    const double v = std::fabs(double(value)) / 10000;
    // Example: 30753000 gives 3075.3 minutes, so 51 degrees with 15.300 minutes left, shown as
    // 51°15.300 N.
    const auto degrees = Trunc(v / 60);
    return FormatInt(degrees, 2) + "\xB0" + FormatReal(v - 60.0 * double(degrees), 5, 3) + (value >= 0 ? positive : negative);
}

std::string ETAText(std::uint32_t eta) {
    const unsigned month = (eta >> 16) & 15, day = (eta >> 11) & 31, hour = (eta >> 6) & 31, minute = eta & 63;
    std::string text = "ETA - ";
    using namespace std::chrono;
    // The date appears only when it exists in the store's current year, so day 31 of month 4 or 29
    // February of a non-leap year is left out. Example: month 3, day 14, hour 9, minute 30 gives
    // "ETA - 03/14 09:30".
    const bool date = month >= 1 && month <= 12 && day >= 1 && Store.CurrentYear > 0 &&
                      year_month_day{year{Store.CurrentYear}, std::chrono::month{month}, std::chrono::day{day}}.ok();
    if (date) text += TwoDigits(int(month)) + "/" + TwoDigits(int(day)) + " ";
    // An out-of-range hour or minute drops the time, leaving "ETA - " alone if the date went too.
    if (hour < 24 && minute < 60) text += TwoDigits(int(hour)) + ":" + TwoDigits(int(minute));
    return text;
}

// Elapsed minutes and seconds; whole hours drop out.
std::string AgeText(double days) {
    // The 0.0005 absorbs floating error in the day fraction; a negative or zero age shows 00:00.
    // Example: 0.05 days is 4320 s, shown as 12:00.
    const auto seconds = days > 0 ? Trunc(days * 86400 + 0.0005) : 0;
    return TwoDigits(int(seconds / 60 % 60)) + ":" + TwoDigits(int(seconds % 60));
}

std::string ClockText(double days) {
    // The modulo turns a fraction that rounds up to a whole day into 00:00:00; 0.5 gives 12:00:00.
    const auto seconds = Trunc((days - std::floor(days)) * 86400 + 0.0005) % 86400;
    return TwoDigits(int(seconds / 3600)) + ":" + TwoDigits(int(seconds / 60 % 60)) + ":" + TwoDigits(int(seconds % 60));
}

std::string UnitText() {
    // Exact comparisons, so only these two stored factors switch the unit; any other factor is
    // labelled nautical miles.
    if (Store.DistUnitFactor == 1.852) return " Km";
    if (Store.DistUnitFactor == 1.15081) return " Mls";
    return " Nm";
}

// The log's date name: after the last folder separator, up to the first ".".
std::string PlaybackDateName(const std::string& fileName) {
    // Both separators are tried: "logs/Trip.Day.AIS" gives "Trip".
    const auto slash = fileName.find_last_of("\\/");
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

std::string TodayText(double now) {
    using namespace std::chrono;
    // The floor keeps times before the epoch on the right day; the result reads
    // day/month/four-digit year.
    const year_month_day d{sys_days{year{1899} / December / 30} + days{Trunc(std::floor(now))}};
    return TwoDigits(int(unsigned(d.day()))) + "/" + TwoDigits(int(unsigned(d.month()))) + "/" + N(int(d.year()));
}

// SOTDMA reports carry the hour and minute of the transmission in their sub-message when
// the slot timeout is 1; in any other state those bits are a slot number or offset.
bool CarriesUTCTime(const TAISTarget& t) {
    const bool sotdma = t.MsgType == 1 || t.MsgType == 2 || t.MsgType == 4 || t.MsgType == 11;
    // Bits 14 to 16 of the communication state hold the slot timeout; the hour sits in bits 9 to
    // 13 and the minute in bits 2 to 8.
    return sotdma && ((t.CommState >> 14) & 7) == 1;
}

void AddAdditionalLines(const TAISTarget& t, std::vector<std::string>& lines) {
    lines.push_back(std::string(30, '-'));
    lines.push_back("Message Type - " + N(t.MsgType));
    lines.push_back("IMO Number - " + N(t.IMONumber));
    if (t.RateOfTurn == -128) {
        lines.push_back("ROT - Not available");
    } else {
        // Squaring undoes the encoding, and the raw sign gives the side: 47 gives 9.93, so 98.6
        // °/Min Right.
        const double rate = t.RateOfTurn / 4.733;
        lines.push_back("ROT " + Real1(rate * rate) + (t.RateOfTurn < 0 ? " \xB0/Min Left" : " \xB0/Min Right"));
    }
    if (t.EPFDType < std::size(kFixTypes)) lines.push_back(kFixTypes[t.EPFDType]);
    else lines.push_back(t.EPFDType <= 15 ? "Fix - Not Used" : "Fix - Undefined");
    lines.push_back(t.PosAccuracy ? "High Accuracy < 10 m" : "Low Accuracy > 10 m");
    // Only reports that set a year, so targets without a dated report get no date line.
    if (t.UTCYear > 0) lines.push_back("UTC Tx Date: " + N(t.UTCDay) + "-" + N(t.UTCMonth) + "-" + N(t.UTCYear));
    if (CarriesUTCTime(t))
        lines.push_back("UTC Tx Time: " + N((t.CommState >> 9) & 31) + ":" + N((t.CommState >> 2) & 127));
}

}  // namespace

std::string AISFieldText(std::string_view field, std::size_t maxChars) {
    while (!field.empty() && (field.back() == ' ' || field.back() == '@')) field.remove_suffix(1);
    return std::string(field.substr(0, maxChars));
}

std::vector<std::string> FormatAISTargetInfo(int index, double now) {
    std::vector<std::string> lines;
    // Index is 1-based into the table; an index out of range gives no lines.
    if (index < 1 || index > Store.AISTargetCount) return lines;
    const TAISTarget& t = Store.AISTarget[index];

    // A target whose track has not begun is measured at its reported position.
    TLatLong to{t.PosLatitude / 600000.0, -(t.PosLongitude / 600000.0)};
    // Degrees come from 1/10000 minute over 600000. Longitudes are negated on both paths, so
    // either source is measured the same way.
    if (t.TrackCount >= 1) to = {t.Track[t.TrackCount].Lat, -t.Track[t.TrackCount].Long};
    const TRangeBearing rb = FlatRangeBearing(NavigationOrigin(), to, Store.CosLat);

    lines.push_back("Target " + N(index) + " of " + N(Store.AISTargetCount));
    lines.push_back("Age " + AgeText(now - t.LastHeard));
    lines.push_back("MMSI - " + N(t.MMSI));
    lines.push_back("Call Sign - " + AISFieldText(t.CallSign.view(), 7));
    lines.push_back("Name " + AISFieldText(t.ShipName.view(), 20));
    lines.push_back("Type of Ship - " + N(t.ShipType));
    // Length and beam add the antenna's distances to opposite sides.
    lines.push_back("Length - " + N(t.ToBow + t.ToStern) + " Mtrs.");
    lines.push_back("Beam - " + N(t.ToPort + t.ToStarboard) + " Mtrs.");
    lines.push_back("Max Draft - " + Real1(t.Draught / 10.0) + " Mtrs.");
    lines.push_back(StatusText(t));
    lines.push_back("SOG " + Real1(t.SOG / 10.0));
    lines.push_back("COG " + Real1(t.COG / 10.0));
    lines.push_back("TrueHeading " + (t.TrueHeading == 511 ? std::string("- Not available") : N(t.TrueHeading)));
    lines.push_back("Lat " + PositionText(t.PosLatitude, " N", " S"));
    lines.push_back("Long " + PositionText(t.PosLongitude, " E", " W"));
    lines.push_back("Destination " + AISFieldText(t.Destination.view(), 20));
    lines.push_back(ETAText(t.ETA));
    // The range is in nautical miles, scaled by the chosen factor, whose value also picks the
    // label.
    lines.push_back("Range " + Real1(rb.RangeNm * Store.DistUnitFactor) + UnitText());
    lines.push_back("Bearing " + Real1(rb.BearingTrue) + " \xB0T");
    // UTC is claimed only when the UTC clock is on and the AIS monitor is off.
    lines.push_back("Timed at: " + ClockText(Store.FixTime) + (Settings.UTCClock && !Settings.AISMonitor ? " UTC" : " Local"));
    // During playback the date comes from the log's file name, not the clock, since the lines
    // replayed are old.
    lines.push_back("Date: " + (Store.AISPlayback ? PlaybackDateName(Store.AISPlaybackFileName) : TodayText(now)));
    if (Settings.AdditionalTargetData1) AddAdditionalLines(t, lines);
    return lines;
}
