/*
 * Creates the AIS menu actions, each bound as a check item to a flag in Settings, and gives each
 * one a click handler that flips that flag. The processing flag can only be switched while the
 * NMEA interface is open. The extra target data flag also resizes the target info window. The last
 * three methods pass straight on to the free functions of the same names.
 */
#include <tuple>

#include "ais_target_window.h"
#include "ais/ais_targets.h"
#include "form_controls.h"
#include "main_form.h"
#include "base/services.h"
#include "state/settings.h"
#include "state/store.h"

void TMainForm::CreateAISControls() {
    // Each row holds the action member to fill (by reference), its object name, the settings flag
    // its check mark shows, and the handler run when it is triggered.
    const std::tuple<QAction*&, const char*, bool*, void (TMainForm::*)()> items[] = {
        {ProcAis, "ProcAis", &Settings.ProcAis, &TMainForm::ProcAisClick},
        {UpdateAISDatabase, "UpdateAISDatabase", &Settings.UpdateAISDatabase, &TMainForm::UpdateAISDatabaseClick},
        {SearchAISDatabase, "SearchAISDatabase", &Settings.SearchAISDatabase, &TMainForm::SearchAISDatabaseClick},
        {SaveCombinedData1, "SaveCombinedData1", &Settings.SaveCombinedData1, &TMainForm::SaveCombinedData1Click},
        {AdditionalTargetData1, "AdditionalTargetData1", &Settings.AdditionalTargetData1,
         &TMainForm::AdditionalTargetData1Click},
    };
    for (const auto& [item, name, state, handler] : items) {
        item = NewAction(this, name);
        // The init-capture copies the member pointer into the closure, because the array it comes
        // from ends with this function.
        BindCheckItem(item, state, this, [this, handler = handler] { (this->*handler)(); });
    }
}

void TMainForm::ProcAisClick() {
    // With no NMEA interface open, the flag stays as it was and only the warning is shown.
    if (!Store.NmeaOpen) {
        ShowMessage(TMsgKind::Warning, "Open NMEA interface first!");
        return;
    }
    Settings.ProcAis = !Settings.ProcAis;
}

void TMainForm::UpdateAISDatabaseClick() { Settings.UpdateAISDatabase = !Settings.UpdateAISDatabase; }

void TMainForm::SearchAISDatabaseClick() { Settings.SearchAISDatabase = !Settings.SearchAISDatabase; }

void TMainForm::SaveCombinedData1Click() { Settings.SaveCombinedData1 = !Settings.SaveCombinedData1; }

void TMainForm::AdditionalTargetData1Click() {
    // Unchecking empties the target data window's extra lines; the redraw fills the text again.
    Settings.AdditionalTargetData1 = !Settings.AdditionalTargetData1;
    SetAISInfoTall(Settings.AdditionalTargetData1);
    if (!Settings.AdditionalTargetData1) RefreshViews();
}

bool TMainForm::AssembleAISSentence(const std::string& line) { return ::AssembleAISSentence(line); }

void TMainForm::UpdateAISTargets() { ::UpdateAISTargets(); }

void TMainForm::PlayAlertClip(const std::string& name) { ::PlayAlertClip(name); }
