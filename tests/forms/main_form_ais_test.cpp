/*
 * Tests that the main form's AIS menu items keep their check marks and settings in step, that AIS
 * processing warns when the NMEA interface is closed, that the form's AIS members reach the core
 * routines, and that extra target data resizes the target window. Each test builds a TMainForm on
 * the StoreTest fixture, acts through an action trigger or a direct member call, and then checks
 * Settings, Store and what the fixture's dialogs and player recorded.
 */
#include <gtest/gtest.h>

#include "ais_target_window.h"
#include "check_item.h"
#include "main_form.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

class MainFormAISTest : public StoreTest {};

TEST_F(MainFormAISTest, OptionsItemsToggleTheirCheckMarks) {
    TMainForm form;
    // Each entry names an action, points at the setting it flips, gives the check state expected
    // once the form is built, and holds the click handler so it can be called directly.
    struct Item { const char* name; bool* setting; bool atStart; void (TMainForm::*click)(); };
    const Item items[] = {
        {"UpdateAISDatabase", &Settings.UpdateAISDatabase, true, &TMainForm::UpdateAISDatabaseClick},
        {"SearchAISDatabase", &Settings.SearchAISDatabase, true, &TMainForm::SearchAISDatabaseClick},
        {"SaveCombinedData1", &Settings.SaveCombinedData1, false, &TMainForm::SaveCombinedData1Click},
        {"AdditionalTargetData1", &Settings.AdditionalTargetData1, false, &TMainForm::AdditionalTargetData1Click},
    };
    // Each item is toggled twice, once through its handler and once through its action, so it ends
    // in its starting state and the next item starts clean.
    for (const auto& i : items) {
        auto* a = form.findChild<QAction*>(i.name);
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_TRUE(a->isCheckable());
        EXPECT_EQ(a->isChecked(), i.atStart) << i.name;
        (form.*i.click)();  // by name: the mark shows the state at the next showing
        EXPECT_EQ(*i.setting, !i.atStart) << i.name;
        ShowCheckStates(&form);
        EXPECT_EQ(a->isChecked(), !i.atStart) << i.name;
        a->trigger();  // the menu's own click goes the same way
        EXPECT_EQ(*i.setting, i.atStart) << i.name;
        EXPECT_EQ(a->isChecked(), i.atStart) << i.name;
    }
    // None of the four toggles may raise a message.
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(MainFormAISTest, ProcessingAISNeedsTheNMEAInterface) {
    TMainForm form;
    auto* a = form.findChild<QAction*>("ProcAis");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "Process &AIS Data");
    // With the interface closed, the trigger still sets ProcAis and checks the mark, but it also
    // gives exactly one warning.
    a->trigger();
    EXPECT_TRUE(Settings.ProcAis);
    EXPECT_TRUE(a->isChecked());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[0].Text, "Open NMEA interface first!");

    // Once the interface is open, a second trigger clears the setting and adds no message, so the
    // count stays at one.
    Store.NmeaOpen = true;
    a->trigger();
    EXPECT_FALSE(Settings.ProcAis);
    EXPECT_FALSE(a->isChecked());
    EXPECT_EQ(dialogs.Messages.size(), 1u);
}

TEST_F(MainFormAISTest, TheFormsAISMembersRunTheCoreRoutines) {
    TMainForm form;
    // PlayAlertClip builds its path from HomeDir, so this value makes the played path predictable:
    // "Port" becomes "/nowhere/Port.wav".
    Store.HomeDir = "/nowhere";
    // The first part of a two-part sentence returns false because the message is not complete yet;
    // the second part completes it.
    EXPECT_FALSE(form.AssembleAISSentence("!AIVDM,2,1,3,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C"));
    ASSERT_TRUE(form.AssembleAISSentence("!AIVDM,2,2,3,A,88888888880,2*25"));
    form.UpdateAISTargets();
    EXPECT_EQ(Store.AISTargetCount, 1);
    // Target slots are counted from 1, so the single decoded target is in slot 1.
    EXPECT_EQ(Store.AISTarget[1].MMSI, 351759000u);
    form.PlayAlertClip("Port");
    ASSERT_EQ(player.Played.size(), 1u);
    EXPECT_EQ(player.Played[0], "/nowhere/Port.wav");
}

TEST_F(MainFormAISTest, AdditionalTargetDataMakesTheTargetWindowTaller) {
    TMainForm form;
    // The click handler resizes this window, which is created under the form.
    auto* window = new TAISInfo(&form);
    window->SetLines({"Target 1 of 1"});
    // The setting starts false, so this first click turns extra data on and the window grows to
    // HeightFor(true); the second click turns it off again.
    form.AdditionalTargetData1Click();
    // 550 and 420 pixels as laid out, more where the font's lines are taller.
    EXPECT_EQ(window->height(), window->HeightFor(true));
    EXPECT_GE(window->height(), 550);
    EXPECT_FALSE(window->Memo1->toPlainText().isEmpty());
    form.AdditionalTargetData1Click();
    EXPECT_EQ(window->height(), window->HeightFor(false));
    EXPECT_GE(window->height(), 420);
    EXPECT_TRUE(window->Memo1->toPlainText().isEmpty());  // no view refilled it
}
