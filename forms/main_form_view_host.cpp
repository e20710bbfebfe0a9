// The main window's answers to its chart views. The commands that come with their own
// feature (copying a view) are reached from the views
// through here already and do their work once that feature is built.
#include "main_form.h"
#include "store.h"

void TMainForm::InitDataPlot() {
    // A fresh plot: the chart colours with a centre line, and no range markers.
    constexpr int kWidth = 117, kHeight = 86;
    DataPlot.NewImage(kWidth, kHeight, Store.ChartBackColor, Store.ChartForeColor);
    DataPlot.MoveTo(0, kHeight / 2);
    DataPlot.LineTo(kWidth, kHeight / 2);
}

// The data plot panel's label comes with the panel.
void TMainForm::ShowDataLabel(const std::string&) {}

// Copy View comes with printing and copying the views.
void TMainForm::CopyViewClick() {}

void TMainForm::ShowHelpTopic(int topic) {
    if (HelpSystemHook) HelpSystemHook->ShowTopic(topic);
}

// The views' own count, which a closing view leaves at once (its frame goes later): the
// same count that makes the first view the AIS view.
int TMainForm::OpenViewCount() const { return static_cast<int>(TMDIChild::OpenViews().size()); }
