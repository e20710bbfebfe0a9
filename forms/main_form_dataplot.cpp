// The main window's side of the data plot: it makes the area, places its controls on the
// navigation panel and tells it which view its markers work on.
#include <QBoxLayout>

#include "action_wiring.h"
#include "main_form.h"

void TMainForm::CreateDataPlotControls() {
    DataTrend = new TDataPlotArea(this, *this);
    OnTriggered(DataTrend->CopyPlottoClipboard1, this, &TMainForm::CopyPlottoClipboard1Click);
}

void TMainForm::PlaceDataPlotControls() { DataTrend->PlaceControls(qobject_cast<QBoxLayout*>(NavPanel->layout())); }

TMDIChild* TMainForm::OnlyChartView() const {
    const QList<TMDIChild*> views = Views();
    return views.size() == 1 ? views.first() : nullptr;
}
