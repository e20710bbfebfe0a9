// The latitude and longitude texts of the position fields (waypoint editor, chartlet
// reference corners): "50°07.25000N" (12 characters) and "001°30.00000W" (13), longitude
// west positive. One module for the whole program, so every field reads and writes alike.
#pragma once

#include <string>
#include <string_view>

#include "base/records.h"

enum class TLatLongField { Latitude, Longitude };

struct TLatLongText {
    std::string Lat;
    std::string Long;
};

// The texts of a position. The latitude is held to 80 S .. 84 N; minutes are rounded to
// five decimals as they are written and are not carried into the degrees (59.999996
// minutes stand as "60.00000", which reads back as the next degree). A longitude of 1000
// degrees or more (or not a number) does not fit its three degree columns: its text is
// "***°**.*****" and its letter, which no field takes back.
TLatLongText FormatLatLong(double lat, double lon);
// The position of two texts. Each number slice gives what can be read at its start (0 when
// nothing); the hemisphere letters count in either case. Nothing is reported.
TLatLong ParseLatLong(std::string_view latText, std::string_view longText);

// A text as the field keeps it after editing: an empty one becomes the zero position; one
// shorter than 13 characters keeps its last character as the hemisphere letter and has
// its minutes filled out with zeros after their point (a point is added when they have
// none), so "50°7.25N" becomes "50°7.250000N" and "50°07N" "50°07.00000N".
std::string NormaliseLatLongText(std::string_view text, TLatLongField field);

// What a field shows after its text changed to `text` while typing: the degree sign once
// the degrees are typed, the point once two minute digits follow. Also on deletions, so
// deleting back to the degrees brings the sign back.
std::string LatLongTypingAid(std::string_view text, TLatLongField field);

// Why a typed position text cannot be taken, or empty when it can. The text, brought to its
// full form (NormaliseLatLongText), must stand in its columns: the degree digits, the degree
// sign, minutes of digits with at most one point (no sign, no exponent), and N or S (W or
// E) in either case, nothing beyond; an empty text is the zero position. With onGlobe a longitude beyond 180 degrees is refused
// too, as the waypoint and route files hold none.
std::string LatLongTextFault(std::string_view text, TLatLongField field, bool onGlobe);
