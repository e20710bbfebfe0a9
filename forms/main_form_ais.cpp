#include "ais_targets.h"
#include "form_controls.h"
#include "main_form.h"
#include "services.h"
#include "settings.h"
#include "store.h"

namespace {

// A check-mark item of the Options menu whose state lives in the settings holder: the
// handler decides the new state, so a click that changes nothing leaves the mark as it was.
QAction* CheckItem(TMainForm* form, const char* name, const char* caption, bool checked, void (TMainForm::*handler)()) {
    QAction* a = NewAction(form, name, caption, "");
    a->setCheckable(true);
    a->setChecked(checked);
    QObject::connect(a, &QAction::triggered, form, [form, handler] { (form->*handler)(); });
    return a;
}

void Toggle(QAction* item, bool& setting) {
    setting = !setting;
    item->setChecked(setting);
}

}  // namespace

void TMainForm::CreateAISControls() {
    ProcAis = CheckItem(this, "ProcAis", "Process &AIS Data", Settings.ProcAis, &TMainForm::ProcAisClick);
    UpdateAISDatabase = CheckItem(this, "UpdateAISDatabase", "Update AIS Database", Settings.UpdateAISDatabase,
                                  &TMainForm::UpdateAISDatabaseClick);
    SearchAISDatabase = CheckItem(this, "SearchAISDatabase", "Search AIS Database", Settings.SearchAISDatabase,
                                  &TMainForm::SearchAISDatabaseClick);
    SaveCombinedData1 = CheckItem(this, "SaveCombinedData1", "Save Combined Data", Settings.SaveCombinedData1,
                                  &TMainForm::SaveCombinedData1Click);
    AdditionalTargetData1 = CheckItem(this, "AdditionalTargetData1", "Additional Target Data",
                                      Settings.AdditionalTargetData1, &TMainForm::AdditionalTargetData1Click);
}

void TMainForm::ProcAisClick() {
    if (!Store.NmeaOpen) {
        ShowMessage(TMsgKind::Warning, "Open NMEA interface first!");
        ProcAis->setChecked(Settings.ProcAis);
        return;
    }
    Toggle(ProcAis, Settings.ProcAis);
}

void TMainForm::UpdateAISDatabaseClick() { Toggle(UpdateAISDatabase, Settings.UpdateAISDatabase); }

void TMainForm::SearchAISDatabaseClick() { Toggle(SearchAISDatabase, Settings.SearchAISDatabase); }

void TMainForm::SaveCombinedData1Click() { Toggle(SaveCombinedData1, Settings.SaveCombinedData1); }

void TMainForm::AdditionalTargetData1Click() {
    // Unchecking empties the target data window's extra lines; the redraw fills the text again.
    bool wasChecked = Settings.AdditionalTargetData1;
    Toggle(AdditionalTargetData1, Settings.AdditionalTargetData1);
    if (wasChecked) RefreshViews();
}

bool TMainForm::AssembleAISSentence(const std::string& line) { return ::AssembleAISSentence(line); }

void TMainForm::UpdateAISTargets() { ::UpdateAISTargets(); }

void TMainForm::PlayAlertClip(const std::string& name) { ::PlayAlertClip(name); }
