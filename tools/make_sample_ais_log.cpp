// Makes the sample start folder's AIS log: two and a half minutes of a harbour scene in the
// approach to Portsmouth, on the sample harbour chart. The own vessel comes up the channel
// at 5 knots; a ferry leaves the harbour southbound, a pilot launch crosses towards the
// channel, a cargo ship lies at anchor off the entrance and the base station at the Round
// Tower reports the time. The ferry, the launch and the cargo ship also send their static
// reports (name, call sign, dimensions) in two parts.
//
// The vessels and their numbers are made up for this sample.
//
// Build and run from the repository root:
//   cmake --build build/test --target make_sample_ais_log
//   build/test/make_sample_ais_log examples/home/logs
//
// The lines go through the program's own recording step, so the file has the layout the
// program itself records: the header line, then the AIS lines, each followed by the own
// vessel's position sentence whenever its time has changed. Its name is not a date, so it is
// never taken for a day's log.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ais/ais_log.h"
#include "base/files.h"
#include "base/numbers.h"
#include "state/store.h"
#include "nmea/templates.h"

namespace {

constexpr const char* kLogName = "portsmouth-harbour";
constexpr int kStartHour = 14, kStartMinute = 20;
constexpr int kSeconds = 150;
constexpr double kMetresPerDegreeLat = 111120.0;
constexpr double kPi = 3.14159265358979323846;

// Message bits, most significant first, as the radio sends them.
class TBits {
public:
    void Put(std::int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) bits_.push_back(static_cast<bool>((value >> i) & 1));
    }
    // Six-bit text, padded with "@" (zero) to its field.
    void PutText(const std::string& text, int chars) {
        for (int i = 0; i < chars; ++i) {
            const char c = i < static_cast<int>(text.size()) ? text[i] : '@';
            Put(c >= 64 ? c - 64 : c, 6);
        }
    }
    std::size_t Size() const { return bits_.size(); }
    // The payload characters and the fill bits that pad it to whole characters.
    std::string Armoured(int& fill) const {
        fill = static_cast<int>((6 - bits_.size() % 6) % 6);
        std::string out;
        for (std::size_t i = 0; i < bits_.size(); i += 6) {
            int v = 0;
            for (std::size_t k = i; k < i + 6; ++k) v = v * 2 + (k < bits_.size() && bits_[k]);
            out.push_back(static_cast<char>(v < 40 ? v + 48 : v + 56));
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

std::string Sentence(int count, int number, const std::string& seqId, const std::string& payload, int fill) {
    const std::string body = "!AIVDM," + std::to_string(count) + "," + std::to_string(number) + "," + seqId +
                             ",A," + payload + "," + std::to_string(fill);
    return body + NmeaChecksum(body, 2);
}

// Latitude and longitude in 1/10000 minute, east positive; positions here are west positive.
std::int64_t AISLat(double lat) { return Round(lat * 600000.0); }
std::int64_t AISLong(double westLong) { return Round(-westLong * 600000.0); }

// Longitude and latitude as the position reports carry them (two's complement fields).
void PutPosition(TBits& b, double lat, double westLong) {
    b.Put(AISLong(westLong) & 0xFFFFFFF, 28);
    b.Put(AISLat(lat) & 0x7FFFFFF, 27);
}

// A message that fits one sentence.
std::string OnePart(const TBits& b) {
    int fill = 0;
    const std::string payload = b.Armoured(fill);
    return Sentence(1, 1, "", payload, fill);
}

struct TVessel {
    std::uint32_t MMSI;
    int MsgType;    // 1 or 3
    int NavStatus;  // 0 under way, 1 at anchor
    double Lat, Long, SpeedKn, CourseDeg;
    // The static report.
    std::string Name, CallSign, Destination;
    std::uint32_t IMO;
    int ShipType, ToBow, ToStern, ToPort, ToStarboard, DraughtDm;

    // Where the vessel is after t seconds on its course.
    void At(int t, double& lat, double& lon) const {
        const double run = SpeedKn * 1852.0 / 3600.0 * t;
        lat = Lat + run * std::cos(CourseDeg * kPi / 180) / kMetresPerDegreeLat;
        lon = Long - run * std::sin(CourseDeg * kPi / 180) / (kMetresPerDegreeLat * std::cos(Lat * kPi / 180));
    }
};

std::string PositionReport(const TVessel& v, int t, int second) {
    double lat = 0, lon = 0;
    v.At(t, lat, lon);
    TBits b;
    b.Put(v.MsgType, 6);
    b.Put(0, 2);
    b.Put(v.MMSI, 30);
    b.Put(v.NavStatus, 4);
    b.Put(-128 & 0xFF, 8);  // rate of turn not available
    b.Put(Round(v.SpeedKn * 10), 10);
    b.Put(1, 1);
    PutPosition(b, lat, lon);
    b.Put(Round(v.CourseDeg * 10), 12);
    b.Put(Round(v.CourseDeg), 9);
    b.Put(second, 6);
    b.Put(0, 2);
    b.Put(0, 3);
    b.Put(0, 1);
    b.Put(0, 19);
    return OnePart(b);
}

std::vector<std::string> StaticReport(const TVessel& v, int seqId) {
    TBits b;
    b.Put(5, 6);
    b.Put(0, 2);
    b.Put(v.MMSI, 30);
    b.Put(0, 2);
    b.Put(v.IMO, 30);
    b.PutText(v.CallSign, 7);
    b.PutText(v.Name, 20);
    b.Put(v.ShipType, 8);
    b.Put(v.ToBow, 9);
    b.Put(v.ToStern, 9);
    b.Put(v.ToPort, 6);
    b.Put(v.ToStarboard, 6);
    b.Put(1, 4);  // GPS
    b.Put(12, 4);  // ETA: 15 December, 16:30
    b.Put(15, 5);
    b.Put(16, 5);
    b.Put(30, 6);
    b.Put(v.DraughtDm, 8);
    b.PutText(v.Destination, 20);
    b.Put(0, 1);
    b.Put(0, 1);
    int fill = 0;
    const std::string payload = b.Armoured(fill);
    const std::string id = std::to_string(seqId);
    return {Sentence(2, 1, id, payload.substr(0, 60), 0), Sentence(2, 2, id, payload.substr(60), fill)};
}

std::string BaseStationReport(std::uint32_t mmsi, double lat, double lon, int minute, int second) {
    TBits b;
    b.Put(4, 6);
    b.Put(0, 2);
    b.Put(mmsi, 30);
    b.Put(2026, 14);
    b.Put(12, 4);
    b.Put(15, 5);
    b.Put(kStartHour, 5);
    b.Put(minute, 6);
    b.Put(second, 6);
    b.Put(1, 1);
    PutPosition(b, lat, lon);
    b.Put(7, 4);  // a surveyed position
    b.Put(0, 10);
    b.Put(0, 1);
    b.Put(0, 19);
    return OnePart(b);
}

std::string Two(int n) { return ZeroFill(FormatInt(n, 2)); }

// ddmm.mmmm and dddmm.mmmm, as receivers write them.
std::string Degrees(double value, int width) {
    const int whole = static_cast<int>(value);
    return ZeroFill(FormatInt(whole, width)) + ZeroFill(FormatReal((value - whole) * 60, 7, 4));
}

std::string OwnPosition(int t, const std::string& time) {
    const TVessel own{0, 0, 0, 50.7700, 1.1105, 5.0, 352.0, "", "", "", 0, 0, 0, 0, 0, 0, 0};
    double lat = 0, lon = 0;
    own.At(t, lat, lon);
    const std::string body =
        "$GPGGA," + time + "," + Degrees(lat, 2) + ",N," + Degrees(lon, 3) + ",W,1,09,0.9,2.0,M,47.0,M,,";
    return body + NmeaChecksum(body, 2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <logs folder>\n", argv[0]);
        return 2;
    }
    Store.LogDir = WithSlash(argv[1]);
    Store.SessionLogName = kLogName;
    if (!SafeReplaceFile(Store.LogDir + kLogName + ".AIS", TextLine(std::string("AIS Log Date : ") + kLogName))) {
        std::fprintf(stderr, "cannot write the log in %s\n", argv[1]);
        return 1;
    }

    const TVessel ferry{235012345, 1, 0, 50.7890, 1.1070, 11.0, 172.0, "SOLENT STAR", "MSTR7", "FISHBOURNE",
                        9345678, 60, 60, 20, 10, 8, 24};
    const TVessel pilot{235054321, 3, 0, 50.7650, 1.1230, 8.0, 40.0, "PORTSMOUTH PILOT", "MPLT2", "PORTSMOUTH",
                        0, 50, 8, 4, 2, 2, 12};
    const TVessel cargo{636019876, 1, 1, 50.7580, 1.0950, 0.0, 220.0, "NORDIC TRADER", "D5AB9", "SOUTHAMPTON",
                        9512345, 70, 120, 30, 10, 12, 78};
    constexpr std::uint32_t kBaseStation = 2320001;
    int seqId = 0;

    for (int t = 0; t < kSeconds; ++t) {
        const int minute = kStartMinute + t / 60, second = t % 60;
        const std::string time = Two(kStartHour) + Two(minute) + Two(second);
        Store.NmeaInputLine = OwnPosition(t, time);
        std::vector<std::string> heard;
        // Every second carries at least one report: the ferry on even seconds, the launch on odd.
        if (t % 2 == 0) heard.push_back(PositionReport(ferry, t, second));
        if (t % 2 == 1) heard.push_back(PositionReport(pilot, t, second));
        if (t % 10 == 3) heard.push_back(PositionReport(cargo, t, second));
        if (t % 10 == 7) heard.push_back(BaseStationReport(kBaseStation, 50.7907, 1.1040, minute, second));
        for (const auto& [at, vessel] : {std::pair{5, &ferry}, std::pair{35, &pilot}, std::pair{65, &cargo},
                                         std::pair{95, &ferry}, std::pair{125, &pilot}})
            if (t == at)
                for (const std::string& part : StaticReport(*vessel, seqId++ % 9 + 1)) heard.push_back(part);
        for (const std::string& line : heard) {
            Store.AISInputLine = line;
            RecordAISLogLine();
        }
    }
    if (Store.AISLogLastAIS.empty()) {
        std::fprintf(stderr, "nothing was recorded\n");
        return 1;
    }
    return 0;
}
