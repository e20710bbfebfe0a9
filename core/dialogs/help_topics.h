// The help topics of the main window's menus, menu items and controls, by the name the program
// gives them; what F1 shows while one of them is highlighted or focused.
#pragma once

#include <string>

// 0 when the name carries no topic.
int HelpTopicOf(const std::string& name);

// The topics of the Help menu's commands and the toolbar's help button.
constexpr int kContentsTopic = 29;
constexpr int kTWHelpTopic = 1;
constexpr int kHelpIndexTopic = 2050;

// The property that gives a window's own menu its topic, for every item without one.
constexpr const char* kHelpContextProperty = "HelpContext";
