// Whole sessions replayed against their frozen outputs (tests/sessions/<session>/expected).
// A difference is either a fault or a deliberate change of behaviour; only the latter is
// frozen again, with scripts/freeze-sessions, after reading the difference.
#include <gtest/gtest.h>

#include "session_replay.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class SessionReplayTest : public StoreTest {
protected:
    void StartAt(TDateTime time, const std::string& config) {
        clock.Time = time;
        replay.Start(config);
    }
    // The preferences' output sentences and cues: everything on.
    static void AllOutputAndCues() {
        Store.SendVTGOn = Store.SendXTEOn = Store.SendHSCOn = Store.SendAPBOn = Store.SendBWROn = Store.SendBODOn =
            Store.SendRMBOn = Store.SendCustomOn = true;
        Store.CustomSentence = "$PWICK,@t,@p:4,@s,@c,@x@e";
        Settings.Voice = Settings.WPVoice = Settings.AISvoice = true;
    }
    static std::string Input(const std::string& session) {
        return ReadAll(FixturePath("sessions/" + session + "/serial.nmea"));
    }

    TSessionReplay replay{dialogs, clock, player};
};

// The receiver on the sample route with the tidal atlas loaded, RMC chosen, every output
// sentence to the autopilot, AIS sentences between the fixes; at the end of the route it is
// reversed. The configuration's text log template names every navigation value.
TEST_F(SessionReplayTest, ReceiverAlongTheSampleRoute) {
    StartAt({2026, 6, 14, 10, 14, 40, 0}, "receiver.cfg");
    Settings.Sent = TSentenceChoice::RMC;
    Settings.RouteCompletion = TRouteCompletion::Reverse;
    AllOutputAndCues();
    Store.FixIntervalMs = 20000;  // the receiver's fixes come every 20 seconds
    replay.LoadTides("tides/solent.pos");
    replay.OpenInterface();
    replay.Feed(Input("nmea-route"));
    CheckFrozen("nmea-route", replay.Outputs());
}

// The sample harbour AIS log played back after the sample voyage was stopped at its start.
TEST_F(SessionReplayTest, HarbourAISLogPlayedBack) {
    StartAt({2026, 6, 14, 14, 19, 50, 0}, "spithead.cfg");
    Settings.AISvoice = true;
    replay.StopDeadReckoning();
    replay.PlayAISLog("logs/portsmouth-harbour.AIS");
    CheckFrozen("harbour-ais", replay.Outputs());
}

// The sample voyage by dead reckoning to the anchorage and a little beyond, with the tidal
// atlas; the timing dialog's fix interval raised to 20 seconds, so that a hundred fixes make
// the voyage.
TEST_F(SessionReplayTest, DeadReckoningVoyageWithTheTidalAtlas) {
    StartAt({2026, 6, 14, 9, 0, 0, 0}, "spithead.cfg");
    AllOutputAndCues();
    Store.FixIntervalMs = 20000;
    replay.LoadTides("tides/solent.pos");
    replay.Ticks(100);
    CheckFrozen("dr-voyage", replay.Outputs());
}

// Damaged lines between good ones: noise, cut and run-together lines, changed digits with and
// without a matching checksum, an impossible time, a lost fix, broken AIS fragments.
TEST_F(SessionReplayTest, DamagedLinesBetweenGoodOnes) {
    StartAt({2026, 6, 14, 10, 59, 50, 0}, "receiver.cfg");
    AllOutputAndCues();
    Store.FixIntervalMs = 10000;  // the receiver's fixes come every 10 seconds
    replay.OpenInterface();
    replay.Feed(Input("damaged-lines"));
    CheckFrozen("damaged-lines", replay.Outputs());
}

}  // namespace
