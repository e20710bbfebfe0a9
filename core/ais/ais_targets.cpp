/*
 * Turns !AIVDM sentences into AIS targets. AssembleAISSentence collects the payload parts of a
 * message in Store (AISPayload, AISSeqId, AISAssembling) and, once a message is whole, decodes it
 * into the working record Store.AISWork. UpdateAISTargets folds AISWork into the 1-based table
 * Store.AISTarget[1..AISTargetCount] by MMSI, growing each target's track, and makes a new record
 * for an MMSI that took no merge. It reads only AISWork, so it must run right after assembly
 * returns true, as ProcessAISSentence does. The table is also searched for the nearest target and
 * closed up as targets time out.
 */
#include "ais/ais_targets.h"

#include <algorithm>

#include "ais/ais_database.h"
#include "ais/ais_decode.h"
#include "base/date_time.h"
#include "base/files.h"
#include "geo/range_bearing.h"
#include "base/services.h"
#include "base/text.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

// A payload longer than AISBits has values is dropped rather than decoded.
constexpr std::size_t kMaxPayload = kAISBitsValues;

void DecodePayload(std::string_view payload) {
    // Clearing first keeps bits of a longer earlier payload out of the decode of a shorter one.
    std::fill(Store.AISBits.begin(), Store.AISBits.end(), std::uint8_t{0});
    ArmourToSixBit(payload, Store.AISBits);
    DecodeAISMessage(Store.AISBits, Store.AISWork);
}

void DropAssembly() {
    Store.AISAssembling = false;
    Store.AISPayload.clear();
}

// Stored positions are divided by 600000 to give degrees: a latitude of 30000000 gives 50.0.
TAISTrackPoint PositionOf(const TAISTarget& t) { return {t.PosLatitude / 600000.0, t.PosLongitude / 600000.0}; }

// A new position joins the track unless it repeats the last one exactly.
void TrackStep(int i) {
    TAISTarget& slot = Store.AISTarget[i];
    TAISTrackPoint p = PositionOf(slot);
    // The newest point sits at Track[TrackCount], and a new position is compared with it; with a
    // count of 0 the point is always taken.
    if (slot.TrackCount >= 1 && slot.TrackCount <= kAISTrackPoints && slot.Track[slot.TrackCount] == p) return;
    // ShiftAISTargetTrack first makes Track[TrackCount] a free slot, dropping the oldest point
    // when the track is full, and the point is then written there.
    ShiftAISTargetTrack(i);
    slot.Track[slot.TrackCount] = p;
}

// Copies the fields of a position report (types 1 to 3); name, dimensions and other static fields
// keep their stored values.
void MergePosition(TAISTarget& s, const TAISTarget& w, int i) {
    s.MsgType = w.MsgType;
    s.RepeatInd = w.RepeatInd;
    s.MMSI = w.MMSI;
    s.NavigationStatus = w.NavigationStatus;
    s.RateOfTurn = w.RateOfTurn;
    s.SOG = w.SOG;
    s.PosAccuracy = w.PosAccuracy;
    s.PosLongitude = w.PosLongitude;
    s.PosLatitude = w.PosLatitude;
    s.COG = w.COG;
    // TrackStep reads the position from the stored slot, so it must come after latitude and
    // longitude are copied in.
    TrackStep(i);
    s.TrueHeading = w.TrueHeading;
    s.TimeStamp = w.TimeStamp;
    s.RegionalBits = w.RegionalBits;
    s.SpareFlag = w.SpareFlag;
    s.RAIMFlag = w.RAIMFlag;
    s.CommState = w.CommState;
}

// Used for types 4 and 11: a UTC time and position but no speed or course, which keep their stored
// values.
void MergeBaseStation(TAISTarget& s, const TAISTarget& w, int i) {
    s.MsgType = w.MsgType;
    s.RepeatInd = w.RepeatInd;
    s.MMSI = w.MMSI;
    s.UTCYear = w.UTCYear;
    s.UTCMonth = w.UTCMonth;
    s.UTCDay = w.UTCDay;
    s.UTCHour = w.UTCHour;
    s.UTCMinute = w.UTCMinute;
    s.UTCSecond = w.UTCSecond;
    s.PosLongitude = w.PosLongitude;
    s.PosLatitude = w.PosLatitude;
    TrackStep(i);
    s.PosAccuracy = w.PosAccuracy;
    s.EPFDType = w.EPFDType;
    s.Reserved1 = w.Reserved1;
    s.RAIMFlag = w.RAIMFlag;
    s.CommState = w.CommState;
}

// A static report carries no position, so the track is left alone.
void MergeStatic(TAISTarget& s, const TAISTarget& w) {
    s.MsgType = w.MsgType;
    s.RepeatInd = w.RepeatInd;
    s.MMSI = w.MMSI;
    s.AISVersion = w.AISVersion;
    s.IMONumber = w.IMONumber;
    s.CallSign = w.CallSign;
    s.ShipName = w.ShipName;
    s.ShipType = w.ShipType;
    s.ToBow = w.ToBow;
    s.ToStern = w.ToStern;
    s.ToPort = w.ToPort;
    s.ToStarboard = w.ToStarboard;
    s.EPFDType = w.EPFDType;
    s.ETA = w.ETA;
    s.Reserved2 = w.Reserved2;
    s.Draught = w.Draught;
    s.Destination = w.Destination;
    s.DTE = w.DTE;
    s.Reserved3 = w.Reserved3;
}

// The true bearing from own ship (the tow point in tow navigation) to a target, by the
// rule of the range and bearing to a waypoint, without touching the route or the
// navigation values.
double BearingToTarget(const TAISTrackPoint& target) {
    // The stored longitude is negated into the west-positive sign that TLatLong takes here.
    return FlatRangeBearing(NavigationOrigin(), TLatLong{target.Lat, -target.Long}, Store.CosLat).BearingTrue;
}

void AnnounceNewTarget(const TAISTarget& t) {
    // A target first heard through a static report has no position yet, so no side to say.
    bool positionKnown = t.MsgType != 5;
    // Silent when voice alerts are off, with one fix or none, in monitor mode, or for a type
    // outside 1 to 11.
    if (!Settings.AISvoice || Store.FixCount <= 1 || Settings.AISMonitor || t.MsgType < 1 || t.MsgType > 11 ||
        !positionKnown)
        return;
    // The relative bearing is the true bearing less the logged course, brought into 0..360:
    // bearing 10 with course 350 gives -340, then 20, which AlertClipName names "Ahead".
    double relative = BearingToTarget(t.Track[t.TrackCount]) - Store.LoggedCog;
    if (relative < 0) relative += 360;
    std::string clip = AlertClipName(relative);
    if (!clip.empty()) PlayAlertClip(clip);
}

// Fills identity and size from the database record found by MMSI; with no record the target stays
// as received.
void CompleteFromDatabase(TAISTarget& t) {
    const TAISDBEntry* e = FindAISDatabaseRecord(t.MMSI);
    if (!e) return;
    t.IMONumber = e->IMONumber;
    t.ShipName = e->ShipName;
    t.CallSign = e->CallSign;
    t.ShipType = e->ShipType;
    t.ToBow = e->ToBow;
    t.ToStern = e->ToStern;
    t.ToPort = e->ToPort;
    t.ToStarboard = e->ToStarboard;
}

}  // namespace

bool AssembleAISSentence(std::string_view line) {
    TAISTarget& w = Store.AISWork;
    // Fields 1, 2 and 3 are the fragment count, number and sequence id, cut to the 5 characters
    // the record's text fields hold; field 5 is the payload.
    std::string_view count = CommaField(line, 1).substr(0, 5);
    std::string_view number = CommaField(line, 2).substr(0, 5);
    std::string_view seqId = CommaField(line, 3).substr(0, 5);
    std::string_view payload = CommaField(line, 5);
    // The fragment fields are set before anything is decided, so AISWork shows the last sentence
    // seen even when no message completes.
    w.FragCount = count;
    w.FragNumber = number;
    w.FragSeqId = seqId;
    // "More than one part" compares as text, as the receivers' counts are texts.
    bool multi = count > std::string_view("1");

    if (count == "1" && number == "1") {
        // Decoded straight from the sentence: a one-part message arriving between the parts
        // of another must not replace the payload being assembled.
        if (payload.size() > kMaxPayload) return false;
        // The blank record clears what the previous message left, so a type the decoder does not
        // fill stays blank.
        w = AISBlankRecord;
        DecodePayload(payload);
        return true;
    }
    if (multi && number == "1") {
        // Every first part starts the payload afresh; a message being assembled is dropped.
        Store.AISSeqId = seqId;
        Store.AISPayload.assign(payload);
        Store.AISAssembling = true;
        // An oversized first part still ends any message in progress, as its payload was already
        // replaced.
        if (payload.size() > kMaxPayload) DropAssembly();
        return false;
    }
    // A later part counts only while a message is being assembled under the same sequence id:
    // "2,1,7" then "2,2,7" completes, while "2,2,8" is ignored.
    bool sameMessage = Store.AISAssembling && Store.AISSeqId == seqId;
    // The middle part of a three-part message is appended without decoding; the decode waits for
    // part 3.
    if (count == "3" && number == "2" && sameMessage) {
        Store.AISPayload.append(payload);
        if (Store.AISPayload.size() > kMaxPayload) DropAssembly();
        return false;
    }
    // The last part is the one whose number equals the count; when the joined payload would be too
    // long, the whole message is dropped.
    if (multi && number == count && sameMessage) {
        if (Store.AISPayload.size() + payload.size() > kMaxPayload) {
            DropAssembly();
            return false;
        }
        // Blanking AISWork wipes the fragment fields set above, so they are written again before
        // the decode.
        w = AISBlankRecord;
        w.FragCount = count;
        w.FragNumber = number;
        w.FragSeqId = seqId;
        Store.AISPayload.append(payload);
        DecodePayload(Store.AISPayload);
        // With assembly off, a repeated last part is no longer the same message and cannot decode
        // the payload twice.
        Store.AISAssembling = false;
        return true;
    }
    return false;
}

void ShiftAISTargetTrack(int index) {
    TAISTarget& t = Store.AISTarget[index];
    // Below full, the count grows by one and the new last slot waits for the caller to fill it.
    if (t.TrackCount < kAISTrackPoints) {
        ++t.TrackCount;
        return;
    }
    // When full, each point moves down one slot, losing the oldest at Track[1] and freeing the
    // last slot for the newest.
    std::copy(t.Track.begin() + 1, t.Track.end(), t.Track.begin());
    t.TrackCount = kAISTrackPoints;
}

void UpdateAISTargets() {
    const TAISTarget& w = Store.AISWork;
    double now = DateTimeToDays(Clock().Now());
    bool updated = false;
    // Every record with the working MMSI is updated, not only the first, and each gets LastHeard
    // even for a type that is not merged.
    for (int i = 1; i <= Store.AISTargetCount; ++i) {
        TAISTarget& s = Store.AISTarget[i];
        if (s.MMSI != w.MMSI) continue;
        s.LastHeard = now;
        if (w.MsgType >= 1 && w.MsgType <= 3) {
            MergePosition(s, w, i);
            updated = true;
        } else if (w.MsgType == 4 || w.MsgType == 11) {
            MergeBaseStation(s, w, i);
            updated = true;
        } else if (w.MsgType == 5) {
            MergeStatic(s, w);
            updated = true;
        }
        // A position or base station merge overwrites MsgType, so those merges write nothing to
        // the database.
        if (Settings.UpdateAISDatabase && s.MsgType == 5) AppendAISDatabaseRecord(s);
    }
    // An MMSI of 0, as in the blank record, never makes a target.
    if (updated || w.MMSI == 0) return;

    Beep(TSystemSound::Default);
    // With the table full, the count stays and the last record is overwritten by the new target.
    if (Store.AISTargetCount < kMaxAISTargets) ++Store.AISTargetCount;
    TAISTarget& t = Store.AISTarget[Store.AISTargetCount];
    t = w;
    t.LastHeard = now;
    // The track starts with only the first position; AnnounceNewTarget reads that point, so it
    // must be set first.
    t.Track[1] = PositionOf(t);
    t.TrackCount = 1;
    AnnounceNewTarget(t);
    // A static report already carries these fields, so the database is searched only for other
    // types.
    if (Settings.SearchAISDatabase && t.MsgType != 5) CompleteFromDatabase(t);
}

TNearestAISTarget FindNearestAISTarget(const TLatLong& present, double cosLat) {
    TNearestAISTarget nearest;
    for (int i = 1; i <= Store.AISTargetCount; ++i) {
        const TAISTarget& t = Store.AISTarget[i];
        const double distance =
            FlatDistanceNm({t.PosLatitude / 600000.0, -(t.PosLongitude / 600000.0)}, present, cosLat);
        // The test is strictly greater, so a later equal distance does not replace the first; a
        // NaN distance never wins.
        if (nearest.RangeNm > distance) {
            nearest.RangeNm = distance;
            nearest.Index = i;
        }
    }
    // A lone target is the nearest even when its distance cannot be had.
    if (Store.AISTargetCount == 1) nearest.Index = 1;
    return nearest;
}

void ExpireAISTargets(double now) {
    const int count = Store.AISTargetCount, selected = Store.SelectedAISTarget;
    int live = 0, removedBelow = 0;
    bool selectedRemoved = false;
    for (int i = 1; i <= count; ++i) {
        // AISTimeout is added to LastHeard, so it is in days like now.
        const bool expired = Store.AISTarget[i].LastHeard + Store.AISTimeout < now;
        if (expired) {
            if (i < selected) ++removedBelow;
            if (i == selected) selectedRemoved = true;
            continue;
        }
        ++live;
        // Live records move down over the expired ones in order; a record is copied only once
        // something before it was removed.
        if (live != i) Store.AISTarget[live] = Store.AISTarget[i];
    }
    // Slots freed at the end are blanked, so no stale target stays past the new count.
    for (int i = live + 1; i <= count; ++i) Store.AISTarget[i] = AISBlankRecord;
    Store.AISTargetCount = live;
    if (selected >= 1 && selected <= count) {
        // Worked: five targets, selection 3, with 1 and 3 expired: removedBelow 1 gives 2, and
        // slot 2 now holds the old target 4. A removed last target gives a next above live, pulled
        // back to live (0 when all expired).
        int next = selected - removedBelow;
        if (selectedRemoved && next > live) next = live;
        Store.SelectedAISTarget = next;
    }
}

void ProcessAISSentence(std::string_view line) {
    if (AssembleAISSentence(line)) UpdateAISTargets();
}

std::string AlertClipName(double r) {
    struct Sector {
        double Upper;
        const char* Clip;
    };
    static const Sector kSectors[] = {
        {30, "Ahead"},   {60, "AheadStarboard"}, {120, "Starboard"}, {150, "AsternStarboard"}, {210, "Astern"},
        {240, "AsternPort"}, {300, "Port"},      {330, "AheadPort"}, {360, "Ahead"},
    };
    // The negated test also rejects NaN, since every comparison with it is false.
    if (!(r >= 0)) return {};
    // Sectors are tried in order by upper bound: 45 is not below 30 but is below 60, giving
    // "AheadStarboard"; 359 reaches the last "Ahead"; 360 or more matches none.
    for (const Sector& s : kSectors)
        if (r < s.Upper) return s.Clip;
    return {};
}

void PlayAlertClip(const std::string& name) {
    Store.LastAISClip = name;
    // The file is looked up by FindFile, and MediaPlayer plays whatever path that returns.
    MediaPlayer().Play(FindFile(Store.HomeDir + "/" + name + ".wav"));
}
