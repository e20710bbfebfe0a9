#include "nmea/nmea_output.h"

#include "base/file_names.h"
#include "base/numbers.h"
#include "state/store.h"
#include "nmea/templates.h"

namespace {

// A heading for the HSC sentence: into 0..360, one decimal, one leading blank dropped
// (the expander turns the others into zeros, so 5.3 goes out as 05.3).
std::string HeadingField(double h) {
    if (h < 0) h += 360;
    else if (h > 360) h -= 360;
    std::string s = FormatReal(h, 5, 1);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

// The receiver's identifier of an uploaded waypoint: six characters of the upper-cased name.
std::string UploadIdentifier(const TWaypointName& name) {
    std::string id = ShortField(UpperCase(name.str()), 1, 6);
    for (char& c : id)
        if (c == ' ' || c == '.' || c == '\'') c = '-';
    return id;
}

// The line of the waypoint in route slot ActiveWP.
std::string UploadLine(const std::string& identifier) {
    return ExpandLogTemplate("$ECWPL,@~:3,") + identifier + "\r\n";
}

}  // namespace

void BuildNmeaOutput() {
    Store.NmeaOutSentence.clear();
    if (!Store.NmeaOpen || Store.RouteCount <= 0 || Store.ActiveWP < 1 || Store.ActiveWP > Store.RouteCount ||
        !Store.NmeaOutputEnabled)
        return;
    const std::string s = Store.NavStatus.str();
    const std::string x = Store.XteText.str();
    // With the stream stronger than the boat there is no heading to steer and no velocity
    // made good: the sentences that carry them as numbers are not sent or leave them empty.
    const bool steerable = Store.TimeToGoH != -2;
    std::string& out = Store.NmeaOutSentence;
    if (Store.SendVTGOn) out += ExpandNmeaTemplate("$ECVTG,@c,T,@c^,M,@s,N,,K,A@e@l");
    if (Store.SendXTEOn) out += ExpandNmeaTemplate("$ECXTE" + s + s + "," + x + "N,A@e@l");
    if (Store.SendAPBOn && steerable)
        out += ExpandNmeaTemplate("$ECAPB" + s + s + "," + x + "N,,,,,@w,@b,T,@h,T,A@e@l");
    if (Store.SendBWROn) out += ExpandNmeaTemplate("$ECBWR,@t,@~:4,@b,T,@^,M,@r,N,@w,A@e@l");
    if (Store.SendRMBOn)
        out += ExpandNmeaTemplate("$ECRMB" + s + "," + x + "@<,@w,@~:4,@r,@b," + (steerable ? "@v" : "") + ",,A@e@l");
    if (Store.SendHSCOn && steerable)
        out += ExpandNmeaTemplate("$ECHSC," + HeadingField(Store.HeadingToSteer) + ",T," +
                                  HeadingField(Store.HeadingToSteer + Store.MagVariation) + ",M@e@l");
    if (Store.SendBODOn) out += ExpandNmeaTemplate("$ECBOD,@b,T,@^,M,@w,@<,@e@l");
    if (Store.SendCustomOn) out += ExpandNmeaTemplate(Store.CustomSentence + "@l");
}

std::vector<std::string> RouteUploadLines() {
    std::vector<std::string> lines;
    const std::int32_t saved = Store.ActiveWP;
    for (std::int32_t i = 1; i <= Store.RouteCount && i <= kMaxRouteWP; ++i) {
        Store.ActiveWP = i;
        lines.push_back(UploadLine(UploadIdentifier(Store.RouteWPName[i])));
    }
    Store.ActiveWP = saved;
    return lines;
}

std::vector<std::string> ChartWaypointUploadLines() {
    std::vector<std::string> lines;
    const std::int32_t saved = Store.ActiveWP;
    const TLatLong savedWP = Store.RouteWP[1];
    const TWaypointName savedName = Store.RouteWPName[1];
    Store.ActiveWP = 1;
    for (std::int32_t k = 1; k <= Store.WPDBCount && k <= kMaxWPDB; ++k) {
        Store.RouteWP[1] = Store.WPDB[k];
        Store.RouteWPName[1] = Store.WPDBName[k];
        const std::string id = UploadIdentifier(Store.WPDBName[k]);
        if (!id.empty()) lines.push_back(UploadLine(id));
    }
    Store.ActiveWP = saved;
    Store.RouteWP[1] = savedWP;
    Store.RouteWPName[1] = savedName;
    return lines;
}

void TUploadQueue::Start(std::vector<std::string> lines, double nowMs) {
    lines_ = std::move(lines);
    next_ = 0;
    written_ = 0;
    lastProgressMs_ = nowMs;
    active_ = !lines_.empty();
}

bool TUploadQueue::Pump(IUploadPort& port, double nowMs) {
    if (!active_) return false;
    if (!port.IsOpen()) {
        active_ = false;
        return false;
    }
    while (next_ < lines_.size() && port.OutBuffFree() >= static_cast<int>(lines_[next_].size())) {
        port.PutString(lines_[next_++]);
        ++written_;
        lastProgressMs_ = nowMs;
    }
    if (next_ >= lines_.size() || nowMs - lastProgressMs_ >= kUploadPatienceMs) active_ = false;
    return active_;
}
