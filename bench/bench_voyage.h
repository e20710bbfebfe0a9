// The voyage both the navigation and the fix cycle benchmarks sail: every output sentence on,
// a full track, a 40-waypoint route and a full tidal atlas.
#pragma once

#include <cstdint>
#include <string>

#include "base/real48.h"
#include "base/records.h"
#include "state/store.h"

inline TFix FixAt(double lat, double lon, double minutes) {
    return {*DoubleToReal48(lat), *DoubleToReal48(lon), *DoubleToReal48(minutes)};
}

// Fills the shared Store directly and resets neither it nor the settings; every array here is
// filled from index 1.
inline void FillBenchVoyage() {
    Store.SendVTGOn = Store.SendXTEOn = Store.SendAPBOn = Store.SendBWROn = Store.SendRMBOn = Store.SendHSCOn =
        Store.SendBODOn = Store.SendCustomOn = true;
    Store.CustomSentence = "$PWICK,@t,@p:4,@s,@c,@x@e";
    Store.FixCount = 98;
    // Fixes 1 to 98 step north-west half a minute apart, e.g. fix 10 sits at 50.705, 1.097, minute
    // 605.
    for (int i = 1; i <= 98; ++i) Store.FixLog.Fix[i] = FixAt(50.70 + i * 0.0005, 1.10 - i * 0.0003, 600 + i * 0.5);
    Store.RouteCount = 40;
    for (int i = 1; i <= 40; ++i) {
        Store.RouteWP[i] = {50.80 + i * 0.05, 1.05 - i * 0.02};
        Store.RouteWPName[i] = "Waypoint " + std::to_string(i) + "               19 ";
    }
    Store.ActiveWP = 1;
    Store.LegBearing = 20;
    Store.TideCount = kMaxDiamonds;
    for (int i = 1; i <= kMaxDiamonds; ++i) {
        // Diamonds lie on a grid ten to a row: i % 10 steps latitude by 0.03 and i / 10 steps
        // longitude by 0.04.
        Store.TideDiamond[i] = {*DoubleToReal48(50.6 + (i % 10) * 0.03), *DoubleToReal48(0.9 + (i / 10) * 0.04)};
        for (std::size_t j = 0; j < 13; ++j) {
            // Sets stay within 0 to 359 and rates within 5 to 24; e.g. diamond 1, hour 2 gives set
            // 67, rate 8.
            Store.FlowRate[i].Set[j] = static_cast<std::int16_t>((i * 7 + j * 30) % 360);
            Store.FlowRate[i].Rate[j] = static_cast<std::int16_t>(5 + (i + j) % 20);
        }
    }
}
