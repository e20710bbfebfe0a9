// The main window's side of remarks mode: it makes the area and hands it what only the window
// knows, the active view's picture, the data plot's and the position read-out.
#include "action_wiring.h"
#include "main_form.h"
#include "qt_text.h"

void TMainForm::CreateRemarksControls() {
    Remarks = new TRemarksArea(this);
    OnTriggered(Remarks->CopyView, this, &TMainForm::CopyViewClick);
}

void TMainForm::CopyViewClick() {
    QMdiSubWindow* frame = MdiArea->currentSubWindow();
    auto* view = frame ? qobject_cast<TMDIChild*>(frame->widget()) : nullptr;
    if (view) Remarks->CopyPicture(view->grab().toImage(), FromQt(PosnPanel->text()) + "\r\n\r\n");
}

void TMainForm::CopyPlottoClipboard1Click() {
    Remarks->CopyPicture(DataTrend->DataPlot.Image(), "\r\n" + FromQt(DataTrend->Data_Label->text()) + "\r\n\r\n");
}

void TMainForm::ShowRemarkEditor() { Remarks->ShowRemarkEditor(FromQt(PosnPanel->text())); }
