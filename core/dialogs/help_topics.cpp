/*
 * Looks up a menu, item or control name in a fixed table of topic groups and returns that group's
 * topic, or 0 when no group lists it. The search runs group by group in table order and stops at
 * the first match, so a name listed twice would take its earlier group's topic.
 */
#include "dialogs/help_topics.h"

#include <initializer_list>
#include <utility>

namespace {

// One topic is shared by every name in Names; the lists point at string literals, which live as
// long as the program.
struct TTopicGroup {
    int Topic;
    std::initializer_list<const char*> Names;
};

// A submenu answers to its own name; the seven menus answer to theirs.
const TTopicGroup kTopics[] = {
    {7, {"Alarms1"}},
    {8, {"WPName", "ResetXTEBtn", "Data_Gain", "Data_Rev"}},
    {9, {"SpeedPanel", "ShowToolbar1"}},
    {10, {"SnaptoChart1", "EditPoint1"}},
    {11, {"FileOpenItem", "Logs1", "Routes1", "Tides1", "Config1"}},
    {12, {"AddChartWaypoint1", "EditChartWaypoint1", "WaypointSnapMode1"}},
    {19, {"File1", "Edit1", "Options1", "Purge1", "Window1", "Tools1", "Help1", "OpenFile1", "FileNewItem",
          "FileCloseItem", "AvailableCharts", "ChartSaveAsItem", "SaveLogAs1", "SaveRouteAs1", "Print1",
          "PrinterSetUp1", "DeleteChartWaypoint1", "StartNew", "AddChartPoint1", "SetLineType1", "DeletePoint1",
          "Log1", "Route1", "Chart1", "Layers1", "Tides2", "All1", "WindowCascadeItem", "WindowTileItem",
          "InsetView", "WindowMinimizeItem", "WindowArrangeItem", "NavigationData1", "ViewTextLog1",
          "TidalAtlasEditor1", "WaypointEditor1", "LocateAntenna", "Contents1", "HelpAboutItem"}},
    {22, {"ChartEdit1"}},
    {32, {"Preferences1"}},
    {33, {"Nserver"}},
    {34, {"DRMode1"}},
    {35, {"AutoFix1"}},
    {111119, {"WindowCloseAllItem"}},
};

}  // namespace

// The comparison is exact and case-sensitive, so "Tides1" gives 11 while "tides1" gives 0.
int HelpTopicOf(const std::string& name) {
    for (const TTopicGroup& group : kTopics)
        for (const char* n : group.Names)
            if (name == n) return group.Topic;
    return 0;
}
