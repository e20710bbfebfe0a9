/*
 * Maps the store to the preferences dialog's values and back. PreferencesValuesFromStore scales,
 * rounds and clamps each stored setting into what its control shows, and gives -1 for a choice
 * that matches no item. StorePreferencesValues writes the controls back in a fixed order and
 * reverses the scales. Along the way it raises the port-change notice, the text log question and
 * the view rotation. The fix and event numbers are written back only while dead reckoning and the
 * NMEA interface are both off, the same test that enables their fields.
 */
#include "dialogs/preferences_values.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numbers.h"
#include "base/services.h"
#include "logs/text_log.h"
#include "state/store.h"

// This reverses the field scale in double: a shown 120 gives 120 / 60000 = 0.002 degrees.
double ChartOffsetOf(int shown) { return shown / kChartOffsetScale; }

TPreferencesValues PreferencesValuesFromStore() {
    TPreferencesValues v;
    // The counters can be edited only while neither dead reckoning nor the NMEA interface runs;
    // the same test guards storing them.
    v.TextLogNumbersFree = !Store.DRMode && !Store.NmeaOpen;
    // A stored colour index above 15 shows as 15, the grid's last colour.
    v.GlobalColorFG = static_cast<int>(std::min<std::uint32_t>(Store.GlobalColorFG, 15));
    v.GlobalColorBG = static_cast<int>(std::min<std::uint32_t>(Store.GlobalColorBG, 15));
    // A scheme outside 0 to kCustomScheme leaves no item checked.
    v.Defaults = Store.ColourScheme >= 0 && Store.ColourScheme <= kCustomScheme ? Store.ColourScheme : -1;
    v.TextColourFG = Store.CfgTextColourFG;
    v.TrackColourFG = Store.CfgTrackColourFG;
    v.TideColourFG = Store.CfgTideColourFG;
    v.LatOffs = ShownValue(Store.LatOffset, kChartOffsetScale, PrefsRange::ChartOffset);
    v.LongOffs = ShownValue(Store.LongOffset, kChartOffsetScale, PrefsRange::ChartOffset);
    v.Cht2WGS84 = Store.ChartEditMode;
    v.ALmode = Store.AutoLoadChart;
    v.LogParse = Store.LogFormat;
    v.BrowserPath = Store.BrowserProgram;
    v.Vspeed = ShownValue(Store.HullSpeedKn, 1, PrefsRange::Vspeed);
    v.PBspeed = ShownValue(Store.AISPlaybackSpeed, 1, PrefsRange::PBspeed);
    v.KeepTextLog = Store.TextLogOn;
    v.KeepLog = Store.TrackKeepFactor > 0;
    v.Unit = DistUnitOfFactor(Store.DistUnitFactor);
    // Only grid modes 0 to 8 check a button; any other mode shows none.
    v.PosnMode = Store.PosnDisplayMode >= 0 && Store.PosnDisplayMode <= 8 ? Store.PosnDisplayMode : -1;
    v.LatLongMode = !Store.GridReadout;
    v.KnAlways = Store.KnotsAlways;
    v.AutoLaunch = Store.NmeaAutoStart == "Auto";
    v.COMno = PrefsRange::COMno.Clamp(Store.ComPortNumber);
    // Only 4800 and 38400 have items. Any other rate shows -1, and on OK it stays stored because
    // -1 matches neither of the store's tests.
    v.Rate = Store.ComBaudRate == 4800 ? 0 : Store.ComBaudRate == 38400 ? 1 : -1;
    // A range of 0.2 nm shows as 20 in hundredths.
    v.CapDist = ShownValue(Store.WPChangeRange, kNauticalRangeScale, PrefsRange::CapDist);
    v.Deadband = ShownValue(Store.XTEDeadband, kNauticalRangeScale, PrefsRange::Deadband);
    v.Cpoints = std::to_string(Store.ChartPointCount);
    v.Lmask = Store.LayerFlags.str();
    v.TidePoints = std::to_string(Store.TideCount);
    v.Wpoints = std::to_string(Store.WPDBCount);
    v.Rpoints = std::to_string(Store.RouteCount);
    v.Lpoints = std::to_string(Store.FixCount);
    // Clamped to 0 to 65535, so a larger counter shows at the top of its field.
    v.Spoints = PrefsRange::TextLogNumber.Clamp(Store.FixNumber);
    v.Enumber = PrefsRange::TextLogNumber.Clamp(Store.EventNumber);
    v.AISNtargets = std::to_string(Store.AISDBCount) + "   Targets";
    v.Mspeed = Store.DRSpeedSource;
    v.Mcourse = Store.DRCourseSource;
    v.CustomNMEA = Store.CustomSentence;
    v.SendVTG = Store.SendVTGOn;
    v.sendAPB = Store.SendAPBOn;
    v.sendXTE = Store.SendXTEOn;
    v.sendHSC = Store.SendHSCOn;
    v.sendBWR = Store.SendBWROn;
    v.SendBOD = Store.SendBODOn;
    v.SendRMB = Store.SendRMBOn;
    v.SendCustom = Store.SendCustomOn;
    v.Variation = PrefsRange::Variation.Clamp(Store.MagVariation);
    v.NMEAOutputOn = Store.NmeaOutputEnabled;
    return v;
}

void StorePreferencesValues(const TPreferencesValues& v, const TOpenedPort& port) {
    // A negative source index, meaning no item, is stored as 0.
    Store.DRSpeedSource = std::max(v.Mspeed, 0);
    Store.DRCourseSource = std::max(v.Mcourse, 0);
    if (!Store.DRMode && !Store.NmeaOpen) {
        Store.FixNumber = v.Spoints;
        Store.EventNumber = v.Enumber;
    }
    Store.NmeaAutoStart = v.AutoLaunch ? "Auto" : "Manual";
    Store.ComPortNumber = v.COMno;
    if (v.Rate == 0) Store.ComBaudRate = 4800;
    if (v.Rate == 1) Store.ComBaudRate = 38400;
    // This compares after both values are stored, so a port number or a baud rate that differs
    // from the opened port raises the notice; the open port itself is left as it is.
    if (Store.NmeaOpen && (Store.ComPortNumber != port.ComNumber || Store.ComBaudRate != port.Baud))
        ShowMessage(TMsgKind::Information,
                    "COM Port changes will not be applied until NMEA I/F is closed and re-opened !");
    Store.RouteReversed = v.RevRoute;
    Store.WPAutoAdvance = v.WP_auto;
    Store.WPChangeRange = v.CapDist / kNauticalRangeScale;
    Store.XTEDeadband = v.Deadband / kNauticalRangeScale;
    Store.HighWaterTime = HighWaterTimeOf(v.HWhour, v.HWMin);
    Store.HullSpeedKn = HullSpeedOf(v.Vspeed);
    // While AutoTide is on, the entered set and drift are not stored. Drift is entered in tenths,
    // so 25 stores 2.5.
    if (!Store.AutoTide) {
        Store.TideSet = v.Tset;
        Store.TideDrift = v.TDrift / 10.0;
    }
    // A PosnMode of -1 keeps the stored mode, but choosing latitude/longitude readout then resets
    // it to -1 in any case.
    if (v.PosnMode >= 0) Store.PosnDisplayMode = v.PosnMode;
    Store.GridReadout = !v.LatLongMode;
    if (!Store.GridReadout) Store.PosnDisplayMode = -1;
    Store.KnotsAlways = v.KnAlways;
    Store.LatOffset = ChartOffsetOf(v.LatOffs);
    Store.LongOffset = ChartOffsetOf(v.LongOffs);
    // Heading up: the fix cycle turns the views, and the angle entered waits.
    if (!v.HeadUp) SetViewRotation(Radians(-v.ViewAngle));
    Store.AutoLoadChart = v.ALmode;
    Store.LogFormat = v.LogParse;
    AskTextLogRestart();
    Store.AISPlaybackSpeed = v.PBspeed;
    Store.TextLogOn = v.KeepTextLog;
    // Keeping the log stores factor 2 and losing it stores 0; on load, a factor above 0 reads back
    // as KeepLog.
    Store.TrackKeepFactor = v.KeepLog ? 2 : 0;
    Store.BrowserProgram = v.BrowserPath;
    Store.GlobalColorFG = static_cast<std::uint32_t>(v.GlobalColorFG);
    Store.GlobalColorBG = static_cast<std::uint32_t>(v.GlobalColorBG);
    Store.ColourScheme = v.Defaults;
    Store.CfgTextColourFG = v.TextColourFG;
    Store.CfgTrackColourFG = v.TrackColourFG;
    Store.CfgTideColourFG = v.TideColourFG;
    Store.CustomSentence = v.CustomNMEA;
    Store.SendVTGOn = v.SendVTG;
    Store.SendAPBOn = v.sendAPB;
    Store.SendXTEOn = v.sendXTE;
    Store.SendHSCOn = v.sendHSC;
    Store.SendBWROn = v.sendBWR;
    Store.SendBODOn = v.SendBOD;
    Store.SendRMBOn = v.SendRMB;
    Store.SendCustomOn = v.SendCustom;
    // The narrowing to 16 bits holds the field's range of -40 to 40.
    Store.MagVariation = static_cast<std::int16_t>(v.Variation);
    Store.NmeaOutputEnabled = v.NMEAOutputOn;
    Store.CfgValue42 = 0;
}
