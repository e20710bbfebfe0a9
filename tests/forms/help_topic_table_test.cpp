// The help topic of every named item of the main window: the items listed carry theirs, and
// every other menu item, menu and control carries none.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "dialogs/help_topics.h"
#include "main_form.h"
#include "test_support.h"

namespace {

class HelpTopicTableTest : public StoreTest {};

}  // namespace

TEST_F(HelpTopicTableTest, EveryNamedItemCarriesItsTopicAndNoOtherHasOne) {
    const std::map<int, std::set<std::string>> byTopic = {
        {7, {"Alarms1"}},
        {8, {"WPName", "ResetXTEBtn", "Data_Gain", "Data_Rev"}},
        {9, {"SpeedPanel", "ShowToolbar1"}},
        {10, {"SnaptoChart1", "EditPoint1"}},
        {11, {"FileOpenItem", "Logs1", "Routes1", "Tides1", "Config1"}},
        {12, {"AddChartWaypoint1", "EditChartWaypoint1", "WaypointSnapMode1"}},
        // The seven menus, then the items in menu order.
        {19, {"File1", "Edit1", "Options1", "Purge1", "Window1", "Tools1", "Help1",
              "OpenFile1", "FileNewItem", "FileCloseItem", "AvailableCharts", "ChartSaveAsItem", "SaveLogAs1",
              "SaveRouteAs1", "Print1", "PrinterSetUp1", "DeleteChartWaypoint1", "StartNew", "AddChartPoint1",
              "SetLineType1", "DeletePoint1", "Log1", "Route1", "Chart1", "Layers1", "Tides2", "All1",
              "WindowCascadeItem", "WindowTileItem", "InsetView", "WindowMinimizeItem", "WindowArrangeItem",
              "NavigationData1", "ViewTextLog1", "TidalAtlasEditor1", "WaypointEditor1", "LocateAntenna",
              "Contents1", "HelpAboutItem"}},
        {22, {"ChartEdit1"}},
        {32, {"Preferences1"}},
        {33, {"Nserver"}},
        {34, {"DRMode1"}},
        {35, {"AutoFix1"}},
        {111119, {"WindowCloseAllItem"}},
    };
    TMainForm form;
    std::map<std::string, int> topicOf;
    for (const auto& [topic, names] : byTopic)
        for (const std::string& name : names) {
            topicOf[name] = topic;
            EXPECT_NE(form.findChild<QObject*>(QString::fromStdString(name)), nullptr) << name << " names nothing";
        }
    int named = 0;
    for (QObject* o : form.findChildren<QObject*>()) {
        const std::string name = o->objectName().toStdString();
        if (name.empty() || name.rfind("qt_", 0) == 0) continue;
        ++named;
        const auto listed = topicOf.find(name);
        EXPECT_EQ(HelpTopicOf(name), listed == topicOf.end() ? 0 : listed->second) << name;
    }
    EXPECT_GT(named, 150);
}
