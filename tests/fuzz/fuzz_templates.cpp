// The text templates, both expanders, with the values they read from the store taken from
// the front of the input (any bit pattern: NaN, infinities, the extremes of each type) and
// the template text after them; then the template read as the custom sentence.
#include <filesystem>

#include "base/files.h"
#include "dialogs/preferences.h"
#include "fuzz_support.h"
#include "state/config_file.h"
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

// The template as the custom sentence of a configuration that goes on for gigabytes after
// its last line: line 34 keeps its first line as far as the sentence's limit, and reading
// stops at the configuration's end.
std::string CustomSentenceRead(const std::string& home, std::string_view templ) {
    std::string head;
    for (int line = 1; line <= 33; ++line) head += "0\r\n";
    head += std::string(templ) + "\r\n";
    for (int line = 35; line <= 47; ++line) head += "0\r\n";
    const std::string file = home + "/endless.cfg";
    PutFile(file, head);
    std::filesystem::resize_file(file, std::uint64_t{2} << 30);
    const std::uint64_t before = BytesRead();
    ReadConfig(file);
    Require(BytesRead() - before <= head.size() + kLongestConfigLine, "the configuration was read past its end");
    std::filesystem::remove(file);

    // Line 34 as written ends at its first LF, and only the one CR before that LF is the line
    // end's: a template that ends in a CR of its own keeps it.
    const std::string line34 = std::string(templ) + "\r\n";
    std::string first = line34.substr(0, line34.find('\n'));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    Require(Store.CustomSentence == first.substr(0, kCustomSentenceLength), "the custom sentence was not kept as read");
    return Store.CustomSentence;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& home = FreshHome();
    TInputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    FillStore(in);
    const std::string templ(in.Rest());
    ExpandLogTemplate(templ);
    ExpandNmeaTemplate(templ);
    // As the output sentences take it.
    ExpandNmeaTemplate(CustomSentenceRead(home, templ) + "@l");
    return 0;
}
