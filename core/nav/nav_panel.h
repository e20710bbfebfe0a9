// The navigation panel at the end of each fix: the read-outs, the cross-track gauge with its
// three-colour state, the spoken steering and waypoint cues, and what happens when the route
// has ended (prompt, reverse or repeat, as the preferences say).
#pragma once

#include <optional>
#include <string>

// What the panel's controls show after a fix. Each member that is set is written to its
// control; the rest keep what they show. Texts are code page 1252.
struct TNavPanel {
    bool ClearAll = false;  // the navigation read-outs are emptied first
    std::optional<std::string> SpeedOG, SpeedMG, CourseOG, RngToWp, TimeToWP, BearingToWP;
    std::optional<std::string> StatusLine;
    std::optional<int> GaugePosition;  // the needle, -100..100; the colour is XteGaugeColor
    std::optional<std::string> XTEScale, GaugeHint, WPNameHint;
    int WPNameIndex = -1;  // the route list's selection, -1 for none
};

// The cue clips in the start folder.
inline constexpr const char* kLeftClip = "left.wav";
inline constexpr const char* kRightClip = "right.wav";
inline constexpr const char* kOnTrackClip = "OnTrack.wav";
inline constexpr const char* kApproachClip = "approach.wav";
inline constexpr const char* kSelectClip = "select.wav";

// Plays a clip of the start folder through the media player.
void PlayCueClip(const std::string& clip);

// The panel step of the fix cycle, run after the navigation update. A leg is navigated
// while a route waypoint is active and the track holds two fixes or more; otherwise the
// no-leg steps run (the end of the route among them). navigationDataShown: the Navigation
// Data menu item is checked.
TNavPanel NavigationPanelStep(bool navigationDataShown);

// A leg is navigated: a route waypoint is active and the track holds at least two fixes.
bool NavigatingLeg();
