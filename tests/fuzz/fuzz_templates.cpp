// The text templates, both expanders, with the values they read from the store taken from
// the front of the input (any bit pattern: NaN, infinities, the extremes of each type) and
// the template text after them.
#include "fuzz_support.h"
#include "state/settings.h"
#include "state/store.h"
#include "nmea/templates.h"

namespace {

template <typename T>
void Fill(TInputReader& in, T& value) {
    value = in.Take<T>();
}

void FillStore(TInputReader& in) {
    for (double* x : {&Store.PresentLat, &Store.PresentLong, &Store.LatOffset, &Store.LongOffset, &Store.XTE,
                      &Store.TripDistance, &Store.TripLastLeg, &Store.BearingToWPTrue, &Store.MarkLat,
                      &Store.MarkLong, &Store.MarkTotalDist, &Store.CosLat})
        Fill(in, *x);
    Fill(in, Store.MagVariation);
    Fill(in, Store.FixNumber);
    Fill(in, Store.FixCount);
    Fill(in, Store.ActiveWP);
    Store.MarkOn = in.Take<std::uint8_t>() & 1;
    for (TTowPoint& tow : Store.TowPoints) {
        Fill(in, tow.Lat);
        Fill(in, tow.Long);
    }
    Store.RouteCount = kMaxRouteWP;
    for (TLatLong& wp : Store.RouteWP) {
        Fill(in, wp.Lat);
        Fill(in, wp.Long);
    }
    for (TFix& f : Store.FixLog.Fix)
        for (TReal48* r : {&f.Lat, &f.Long, &f.Time}) Fill(in, *r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FreshStore();
    TInputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    FillStore(in);
    const std::string templ(in.Rest());
    ExpandLogTemplate(templ);
    ExpandNmeaTemplate(templ);
    return 0;
}
