/*
 * Tests the building of the outgoing NMEA sentences from the shared Store and the line-by-line
 * upload of waypoints. The fixture fills Store with a two-waypoint route whose last waypoint is
 * active, plus preformatted text fields. Each test turns on sentence flags, calls BuildNmeaOutput
 * and compares the whole of Store.NmeaOutSentence. The upload tests check the WPL lines made from
 * the route and the chart list. They also drive TUploadQueue::Pump through a ScriptedPort whose
 * free output space is scripted call by call.
 */
#include <gtest/gtest.h>

#include <deque>

#include "nmea/nmea_output.h"
#include "test_support.h"

namespace {

class NmeaOutput : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Output needs both flags; the last test shows that clearing either one empties the
        // output.
        Store.NmeaOpen = Store.NmeaOutputEnabled = true;
        Store.RouteCount = 2;
        // Waypoint 2 of a 2-waypoint route; 0 and 3 both give no output below.
        Store.ActiveWP = 2;
        // 50°30.1234' and 1°05.5', sent as 5030.1234,N and 00105.5000,W, so a positive longitude
        // prints as W.
        Store.RouteWP[2] = {50 + 30.1234 / 60, 1 + 5.5 / 60};
        Store.NavStatus = ",A";
        Store.XteText = "0.12,L,";
        Store.CogText = "045";
        Store.CogMagText = "041";
        Store.SogText = "6.10";
        Store.FixTimeText = "123456";
        Store.BearingText = "049";
        Store.BearingToWPTrue = 49;
        // Magnetic is true plus this variation, e.g. 49 + (-4) gives the 045,M in BWR and BOD.
        Store.MagVariation = -4;
        Store.HtsText = "047";
        // Sent as 356.8,T (wrapped from -3.2) and 352.8,M after adding the variation.
        Store.HeadingToSteer = -3.2;
        Store.RangeText = "2.35 Nm ";
        Store.VmgText = "5.20 Kn";
        // Names go out upper-cased and cut to six characters, here ST__MA, and "Nab Tower" as
        // NAB_TO.
        Store.ToWPName = "St. Mary's Church   ";
        Store.FromWPName = "Nab Tower";
    }
    void AllOn() {
        // "@s" expands to SogText and "@e" appends the checksum, giving "$PXYZ,6.10*3E".
        Store.SendVTGOn = Store.SendXTEOn = Store.SendAPBOn = Store.SendBWROn = Store.SendRMBOn = Store.SendHSCOn =
            Store.SendBODOn = Store.SendCustomOn = true;
        Store.CustomSentence = "$PXYZ,@s@e";
    }
};

// The order of the sentences is fixed: VTG, XTE, APB, BWR, RMB, HSC, BOD, then the custom one.
TEST_F(NmeaOutput, EverySentenceInItsOrder) {
    AllOn();
    BuildNmeaOutput();
    EXPECT_EQ(Store.NmeaOutSentence,
              "$ECVTG,045,T,041,M,6.10,N,,K,A*2F\r\n"
              "$ECXTE,A,A,0.12,L,N,A*11\r\n"
              "$ECAPB,A,A,0.12,L,N,,,,,ST__MA,049,T,047,T,A*22\r\n"
              "$ECBWR,123456,5030.1234,N,00105.5000,W,049,T,045,M,2.35,N,ST__MA,A*4B\r\n"
              "$ECRMB,A,0.12,L,NAB_TO,ST__MA,5030.1234,N,00105.5000,W,2.35,049,5.20,,A*1C\r\n"
              "$ECHSC,356.8,T,352.8,M*43\r\n"
              "$ECBOD,049,T,045,M,ST__MA,NAB_TO,*74\r\n"
              "$PXYZ,6.10*3E\r\n");
}

TEST_F(NmeaOutput, DefaultsAndSmallHeadings) {
    Store.SendXTEOn = Store.SendAPBOn = true;
    BuildNmeaOutput();
    EXPECT_EQ(Store.NmeaOutSentence,
              "$ECXTE,A,A,0.12,L,N,A*11\r\n"
              "$ECAPB,A,A,0.12,L,N,,,,,ST__MA,049,T,047,T,A*22\r\n");
    Store.SendXTEOn = Store.SendAPBOn = false;
    Store.SendHSCOn = true;
    Store.HeadingToSteer = 5.3;
    Store.MagVariation = 0;
    BuildNmeaOutput();
    // With a heading under 10 the integer part is padded to two digits (05.3), and with no
    // variation M equals T.
    EXPECT_EQ(Store.NmeaOutSentence, "$ECHSC,05.3,T,05.3,M*47\r\n");
}

// A negative time to go drops APB and HSC, and the VMG field of RMB is left empty, which changes
// its checksum to *05.
TEST_F(NmeaOutput, NoHeadingToSteerAgainstAStrongerStream) {
    AllOn();
    Store.TimeToGoH = -2;
    Store.VmgText = "Speed<Tide! ";
    BuildNmeaOutput();
    EXPECT_EQ(Store.NmeaOutSentence.find("$ECAPB"), std::string::npos);
    EXPECT_EQ(Store.NmeaOutSentence.find("$ECHSC"), std::string::npos);
    EXPECT_NE(Store.NmeaOutSentence.find("$ECRMB,A,0.12,L,NAB_TO,ST__MA,5030.1234,N,00105.5000,W,2.35,049,,,A*05\r\n"),
              std::string::npos);
    EXPECT_EQ(Store.NmeaOutSentence.find("Speed"), std::string::npos);
}

TEST_F(NmeaOutput, NothingWithoutAnActiveWaypointAnOpenPortOrOutput) {
    AllOn();
    const auto built = [] {
        // Setting "stale" first shows that a refused build clears the output instead of leaving
        // the old text.
        Store.NmeaOutSentence = "stale";
        BuildNmeaOutput();
        return !Store.NmeaOutSentence.empty();
    };
    EXPECT_TRUE(built());
    Store.ActiveWP = 3;  // past the end of the route
    EXPECT_FALSE(built());
    Store.ActiveWP = 0;
    EXPECT_FALSE(built());
    Store.ActiveWP = 2;
    Store.NmeaOutputEnabled = false;
    EXPECT_FALSE(built());
    Store.NmeaOutputEnabled = true;
    Store.NmeaOpen = false;
    EXPECT_FALSE(built());
}

TEST_F(NmeaOutput, UploadLines) {
    Store.RouteWP[1] = {-0.5, -2.25};
    Store.RouteWPName[1] = "st. mary's              19 ";
    Store.RouteWPName[2] = "Start";
    Store.ActiveWP = 2;
    // Route lines use three decimals; negative latitude prints S and negative longitude E. Names
    // here use "-" where the sentences use "_".
    EXPECT_EQ(RouteUploadLines(), (std::vector<std::string>{"$ECWPL,0030.000,S,00215.000,E,ST--MA\r\n",
                                                             "$ECWPL,5030.123,N,00105.500,W,START\r\n"}));
    EXPECT_EQ(Store.ActiveWP, 2);

    // Chart waypoints go through route slot 1, which is left as it was; a blank name is skipped.
    Store.WPDBCount = 3;
    Store.WPDB[1] = {50.25, 1.5};
    Store.WPDBName[1] = "Nab Tower";
    Store.WPDB[2] = {50.0, 1.0};
    Store.WPDBName[2] = "   @@                  19 ";
    Store.WPDB[3] = {49.75, -0.5};
    Store.WPDBName[3] = "No.4";
    // Saved so that the borrowed slot 1 can be checked unchanged afterwards.
    const TLatLong slot1 = Store.RouteWP[1];
    EXPECT_EQ(ChartWaypointUploadLines(), (std::vector<std::string>{"$ECWPL,5015.000,N,00130.000,W,NAB-TO\r\n",
                                                                     "$ECWPL,4945.000,N,00030.000,E,NO-4\r\n"}));
    EXPECT_EQ(Store.RouteWP[1], slot1);
    EXPECT_EQ(Store.RouteWPName[1], "st. mary's              19 ");
    EXPECT_EQ(Store.ActiveWP, 2);
}

// A port whose free output space follows a script, one entry per question.
class ScriptedPort : public IUploadPort {
public:
    bool Open = true;
    std::deque<int> Free;
    std::vector<std::string> Written;
    bool IsOpen() override { return Open; }
    // Each call consumes one scripted value; once the script runs out the port reports no space.
    int OutBuffFree() override {
        if (Free.empty()) return 0;
        int f = Free.front();
        Free.pop_front();
        return f;
    }
    void PutString(const std::string& text) override { Written.push_back(text); }
};

TEST(UploadQueue, WritesAsSpaceFreesAndGivesUpWithoutProgress) {
    ScriptedPort port;
    TUploadQueue queue;
    queue.Start({"aaaa", "bbbb", "cccc"}, 0);
    // At time 0 "aaaa" fits in 10, then "bbbb" needs 4 but only 3 is free, so the pump returns
    // true with the queue still waiting.
    port.Free = {10, 3};  // the first line fits, the second waits
    EXPECT_TRUE(queue.Pump(port, 100));
    EXPECT_EQ(port.Written, std::vector<std::string>{"aaaa"});
    port.Free = {4, 4};
    // Both remaining lines go out in one call, and false means the queue has finished; Written()
    // counts all 3.
    EXPECT_FALSE(queue.Pump(port, 5000));
    EXPECT_EQ(queue.Written(), 3);

    queue.Start({"aaaa", "bbbb"}, 0);
    port.Written.clear();
    port.Free = {4};
    EXPECT_TRUE(queue.Pump(port, 1000));
    // The wait is measured from the last write at 1000: 10999 - 1000 = 9999 is still under ten
    // seconds, while at 11000 the queue gives up with only 1 line written.
    EXPECT_TRUE(queue.Pump(port, 10999));  // ten seconds since the last line
    EXPECT_FALSE(queue.Pump(port, 11000));
    EXPECT_EQ(queue.Written(), 1);

    queue.Start({"aaaa"}, 0);
    port.Open = false;
    port.Free = {100};
    // A closed port ends the upload at once, with nothing written and the queue inactive.
    EXPECT_FALSE(queue.Pump(port, 0));
    EXPECT_EQ(queue.Written(), 0);
    EXPECT_FALSE(queue.Active());
}

}  // namespace
