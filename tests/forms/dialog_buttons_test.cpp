// Which push buttons take Return while they have the focus: the dialogs have always differed
// here, and a user's Return in each must do what it did.
#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>
#include <memory>

#include "chartlet_ref_dialog.h"
#include "preferences_dialog.h"
#include "route_wp_name_dialog.h"
#include "survey_grid.h"
#include "test_support.h"
#include "timing_dialog.h"
#include "view_options_dialog.h"
#include "waypoint_edit_dialog.h"

namespace {

class DialogButtonsTest : public StoreTest {};

TEST_F(DialogButtonsTest, TheFocusedButtonTakesReturnOnlyWhereItAlwaysDid) {
    // Each row holds a dialog name for the failure message, a factory that builds a fresh
    // instance, and the autoDefault value that every push button found in it must carry.
    const struct {
        const char* dialog;
        std::function<QDialog*()> make;
        bool autoDefault;
    } rows[] = {
        {"timing", [] { return new TAlarmDialog; }, false},
        {"view options", [] { return new TView_ZoomDlg; }, false},
        {"preferences", [] { return new TGlobalDlg; }, false},
        {"route waypoint name", [] { return new TOKrightDlg; }, false},
        {"waypoint editor", [] { return new TWPeditDlg; }, true},
        {"survey grid", [] { return new TSurveyGrid; }, true},
        {"chartlet reference", [] { return new TCTRef; }, true},
    };
    for (const auto& row : rows) {
        // The unique_ptr deletes each dialog, and with it the child buttons it owns, before the
        // next row's dialog is built.
        std::unique_ptr<QDialog> dialog(row.make());
        const auto buttons = dialog->findChildren<QPushButton*>();
        // Without this check a dialog whose buttons were all missing or renamed would pass, since
        // the inner loop would then test nothing.
        EXPECT_FALSE(buttons.empty()) << row.dialog;
        // Every button is checked, not just OK, so one stray button with the other setting fails
        // the row and is named by its object name.
        for (QPushButton* b : buttons)
            EXPECT_EQ(b->autoDefault(), row.autoDefault) << row.dialog << " " << b->objectName().toStdString();
    }
}

}  // namespace
