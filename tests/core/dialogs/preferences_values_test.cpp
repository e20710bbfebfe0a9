/*
 * Tests how preference values move between the shared Store and the fields of the preferences
 * dialog. PreferencesValuesFromStore scales each stored value into its field's unit and clamps it
 * to the field's range. StorePreferencesValues converts the fields back, and some modes leave
 * particular store values untouched. Each test runs on the StoreTest fixture, so Store and dialogs
 * are the state both functions read and write. When NMEA is open, the first number of
 * StorePreferencesValues' second argument is compared with the chosen port to decide whether a
 * warning message is raised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dialogs/preferences_values.h"
#include "state/store.h"
#include "test_support.h"

namespace {

class PreferencesValuesTest : public StoreTest {};

// Worked numbers: a waypoint change range of 1.5 shows as 150 and clamps to 100, and 0.08 shows as
// 8. A latitude offset of 0.0005 degrees times 60000 gives 30. A longitude offset of 0.2 gives
// 12000, clamped to 10000. A hull speed of 6.5 shows as 6. A colour scheme, baud rate or position
// mode with no matching button shows -1, and port 0 shows as 1.
TEST_F(PreferencesValuesTest, StoredValuesShowScaledAndClamped) {
    Store.WPChangeRange = 1.5;   // beyond the field's end
    Store.XTEDeadband = 0.08;
    Store.LatOffset = 0.0005;    // degrees in 0.001 minute
    Store.LongOffset = 0.2;
    Store.HullSpeedKn = 6.5;     // a tie goes to the even neighbour
    Store.GlobalColorFG = 40;
    Store.ColourScheme = 5;
    Store.ComBaudRate = 9600;
    Store.ComPortNumber = 0;
    Store.PosnDisplayMode = 9;
    Store.GridReadout = true;
    Store.DistUnitFactor = 1.15081;
    Store.MagVariation = -90;
    Store.FixNumber = 70000;
    Store.AISDBCount = 12;
    Store.DRMode = true;
    const TPreferencesValues v = PreferencesValuesFromStore();
    EXPECT_EQ(v.CapDist, 100);
    EXPECT_EQ(v.Deadband, 8);
    EXPECT_EQ(v.LatOffs, 30);
    EXPECT_EQ(v.LongOffs, 10000);
    EXPECT_EQ(v.Vspeed, 6);
    EXPECT_EQ(v.GlobalColorFG, 15);
    EXPECT_EQ(v.Defaults, -1);
    EXPECT_EQ(v.Rate, -1);
    EXPECT_EQ(v.COMno, 1);
    EXPECT_EQ(v.PosnMode, -1);
    EXPECT_FALSE(v.LatLongMode);
    EXPECT_EQ(v.Unit, TDistUnit::Statute);
    // A variation of -90 is held to -40, and a fix number of 70000 is held to the 65535 the field
    // can show.
    EXPECT_EQ(v.Variation, -40);
    EXPECT_EQ(v.Spoints, 65535);
    EXPECT_EQ(v.AISNtargets, "12   Targets");
    EXPECT_FALSE(v.TextLogNumbersFree);
}

// Going back, CapDist is divided by 100 (35 gives 0.35) and LatOffs by 60000 (-12 gives -0.0002).
// A zero hull speed is stored as 0.001. A view angle of 90 becomes a rotation of minus half pi,
// and its sine is stored with it. Rate button 1 stores 38400. No message appears because NMEA is
// not open.
TEST_F(PreferencesValuesTest, FieldsGoBackInTheStoredUnits) {
    TPreferencesValues v;
    v.CapDist = 35;
    v.LatOffs = -12;
    v.LongOffs = 10000;  // what a 0.2-degree offset shows, clamped
    v.Vspeed = 0;        // would stall dead reckoning
    v.PosnMode = 3;
    v.LatLongMode = false;
    v.ViewAngle = 90;
    v.Rate = 1;
    StorePreferencesValues(v, {});
    EXPECT_DOUBLE_EQ(Store.WPChangeRange, 0.35);
    EXPECT_DOUBLE_EQ(Store.LatOffset, -0.0002);
    EXPECT_DOUBLE_EQ(Store.LongOffset, 10000 / 60000.0);
    EXPECT_DOUBLE_EQ(Store.HullSpeedKn, 0.001);
    EXPECT_EQ(Store.PosnDisplayMode, 3);
    EXPECT_TRUE(Store.GridReadout);
    EXPECT_EQ(Store.ViewRotation, -90 * std::numbers::pi / 180.0);
    EXPECT_EQ(Store.ViewRotSin, std::sin(Store.ViewRotation));
    EXPECT_EQ(Store.ComBaudRate, 38400);
    EXPECT_TRUE(dialogs.Messages.empty());
    v.PosnMode = -1;  // no grid button checked: the mode stays
    StorePreferencesValues(v, {});
    EXPECT_EQ(Store.PosnDisplayMode, 3);
}

// What the store keeps: the rotation under heading up, the numbers while dead reckoning, the
// stream from the tidal atlas, the position mode under Lat/Long and a baud rate not chosen.
TEST_F(PreferencesValuesTest, WhatTheStoreKeeps) {
    Store.ViewRotation = 0.5;
    Store.DRMode = true;
    Store.FixNumber = 77;
    Store.AutoTide = true;
    Store.TideSet = 45;
    Store.ComBaudRate = 9600;
    TPreferencesValues v;
    v.HeadUp = true;
    v.ViewAngle = 90;
    v.Spoints = 5;
    v.Tset = 180;
    v.LatLongMode = true;
    v.PosnMode = 4;
    // LatLongMode overrides PosnMode 4, so the store ends with position mode -1 and no grid
    // readout.
    StorePreferencesValues(v, {});
    EXPECT_EQ(Store.ViewRotation, 0.5);
    EXPECT_EQ(Store.FixNumber, 77);
    EXPECT_EQ(Store.TideSet, 45);
    EXPECT_EQ(Store.PosnDisplayMode, -1);
    EXPECT_FALSE(Store.GridReadout);
    EXPECT_EQ(Store.ComBaudRate, 9600);
}

// With NMEA open, choosing the port already in use gives no message. A different port adds exactly
// one warning, and the new port is still taken into the store.
TEST_F(PreferencesValuesTest, APortChangeWhileOpenIsReported) {
    Store.NmeaOpen = true;
    TPreferencesValues v;
    v.COMno = 3;
    v.Rate = 0;
    StorePreferencesValues(v, {3, 4800});
    EXPECT_TRUE(dialogs.Messages.empty());
    v.COMno = 4;
    StorePreferencesValues(v, {3, 4800});
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, "COM Port changes will not be applied until NMEA I/F is closed and re-opened !");
}

}  // namespace
