/*
 * Converts a calendar date and time to the day count the records use, through the date's day
 * number from 1970.
 */
#include "base/date_time.h"

namespace {

// Days from 1 January 1970 of a date of the proleptic Gregorian calendar.
long DaysFromCivil(long y, long m, long d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

double DateTimeToDays(const TDateTime& t) {
    const long kDaysFrom1899To1970 = 25569;
    // 1 January 1970 is day 0 from 1970, plus 25569 days from the 1899 origin; noon that day gives
    // 25569.5.
    double days = static_cast<double>(DaysFromCivil(t.Year, t.Month, t.Day) + kDaysFrom1899To1970);
    double seconds = t.Hour * 3600.0 + t.Minute * 60.0 + t.Second + t.Millisecond / 1000.0;
    return days + seconds / 86400.0;
}
