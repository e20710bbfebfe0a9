/*
 * Builds the data trend panel under the main window: a framed label that shows a TCanvas picture,
 * its context menu, and a hidden block of label, gain, sign and all/selected controls. Left
 * presses and releases in the plot reach Data_PlotMouseDown and Data_PlotMouseUp through a filter
 * object. Those draw a marker, turn its column into a record number and keep the range in Store.
 * PlotAllClick switches the single view's LastNOn and, when switched off, marks the kept range in
 * red. The host supplies that view, the status text and the redraw.
 */
#include "dataplot_area.h"

#include <QGridLayout>
#include <QMouseEvent>

#include <algorithm>

#include "chart_view.h"
#include "check_item.h"
#include "dialogs/data_plot.h"
#include "hints.h"
#include "qt_text.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

// Presses and releases in the plot, at their column inside the plot.
class TPlotMouse : public QObject {
public:
    // Parented to the plot, so the filter is deleted with the label.
    TPlotMouse(QLabel* plot, TDataPlotArea* area) : QObject(plot), area_(area) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return QObject::eventFilter(watched, event);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The right button opens the plot's menu; it moves no marker on the way.
        if (mouse->button() != Qt::LeftButton) return false;
        // A release dragged outside the plot marks its edge, never a record past the log.
        const int x = std::clamp(static_cast<int>(mouse->position().x()), 0, kDataPlotWidth - 1);
        if (type == QEvent::MouseButtonPress)
            area_->Data_PlotMouseDown(x);
        else
            area_->Data_PlotMouseUp(x);
        // Never consumes the event; the label still gets the press or release.
        return false;
    }

private:
    TDataPlotArea* area_;
};

}  // namespace

TDataPlotArea::TDataPlotArea(QWidget* window, IDataPlotHost& host) : QObject(window), host_(host) {
    DataPlot1 = new QAction(window);
    DataPlot1->setObjectName("DataPlot1");
    BindCheckItem(DataPlot1, &Settings.DataPlot1, this, [this] { DataPlot1Click(); });

    Data_Panel = new QFrame(window);
    Data_Panel->setObjectName("Data_Panel");
    Data_Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The frame is 121 x 90: two pixels around the 117 x 86 plot placed at (2, 2).
    Data_Panel->setFixedSize(121, 90);
    Data_Plot = new QLabel(Data_Panel);
    Data_Plot->setObjectName("Data_Plot");
    Data_Plot->setGeometry(2, 2, kDataPlotWidth, kDataPlotHeight);
    SetHint(Data_Plot, "Trend of selected data|");
    Data_Plot->installEventFilter(new TPlotMouse(Data_Plot, this));
    Data_PlotMenu = new QMenu(Data_Plot);
    Data_PlotMenu->setObjectName("Data_PlotMenu");
    CopyPlottoClipboard1 = Data_PlotMenu->addAction(ToQt("&Copy Plot to Clipboard"));
    CopyPlottoClipboard1->setObjectName("CopyPlottoClipboard1");
    Data_Plot->setContextMenuPolicy(Qt::CustomContextMenu);
    // customContextMenuRequested gives widget coordinates; popup needs screen coordinates.
    connect(Data_Plot, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Data_PlotMenu->popup(Data_Plot->mapToGlobal(at)); });

    // The other controls hang below the plot; the navigation panel places the frame.
    auto* below = new QWidget(window);
    below->setObjectName("Data_Controls");
    Data_Label = new QLabel(ToQt("Data Trend"), below);
    Data_Label->setObjectName("Data_Label");
    Gain_Label = new QLabel(ToQt("Gain"), below);
    Gain_Label->setObjectName("Gain_Label");
    Data_Gain = new QSpinBox(below);
    Data_Gain->setObjectName("Data_Gain");
    // Gain runs 1 to 50000, starting at 200 in steps of 100; Data_GainChange then takes the step
    // and hint from DataGainFor.
    Data_Gain->setRange(1, 50000);
    Data_Gain->setSingleStep(100);
    Data_Gain->setValue(200);
    SetHint(Data_Gain, kDataGainStartHint);
    connect(Data_Gain, &QSpinBox::valueChanged, this, [this] { Data_GainChange(); });
    Data_Rev = new QCheckBox(ToQt("-"), below);
    Data_Rev->setObjectName("Data_Rev");
    SetHint(Data_Rev, "Reverse sign of plotted data|");
    PlotAll = new QPushButton(QString(QChar(0x2195)), below);  // an up-down arrow: all / selected
    PlotAll->setObjectName("PlotAll");
    SetHint(PlotAll, "Select and plot all / selected data|");
    connect(PlotAll, &QPushButton::clicked, this, [this] { PlotAllClick(); });
    auto* grid = new QGridLayout(below);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Data_Label, 0, 0, 1, 3);
    grid->addWidget(Gain_Label, 1, 0);
    grid->addWidget(Data_Gain, 1, 1, 1, 2);
    grid->addWidget(Data_Rev, 2, 0);
    grid->addWidget(PlotAll, 2, 1);
    DataTrendControls = below;
    // The panel starts hidden, but InitDataPlot still makes the picture, so it exists before the
    // first paint.
    ShowDataPlotControls(false);
    InitDataPlot();
}

void TDataPlotArea::PlaceControls(QBoxLayout* navPanelLayout) {
    // The navigation panel has placed the plot's frame; the controls go right below it.
    if (!navPanelLayout || navPanelLayout->indexOf(Data_Panel) < 0) return;
    navPanelLayout->insertWidget(navPanelLayout->indexOf(Data_Panel) + 1, DataTrendControls);
}

void TDataPlotArea::ShowDataPlotControls(bool shown) {
    for (QWidget* w : {static_cast<QWidget*>(Data_Panel), static_cast<QWidget*>(Data_Plot),
                       static_cast<QWidget*>(Data_Label), static_cast<QWidget*>(Gain_Label),
                       static_cast<QWidget*>(Data_Gain), static_cast<QWidget*>(Data_Rev),
                       static_cast<QWidget*>(PlotAll), DataTrendControls})
        w->setVisible(shown);
}

void TDataPlotArea::DataPlot1Click() {
    // The item starts checked while the panel is hidden: the first command only clears it.
    Settings.DataPlot1 = !Settings.DataPlot1;
    ShowDataPlotControls(Settings.DataPlot1);
    // Turning the panel on starts a fresh picture in the present chart colours, clearing the old
    // trend.
    if (Settings.DataPlot1) InitDataPlot();
}

void TDataPlotArea::PaintDataPlot() { Data_Plot->setPixmap(QPixmap::fromImage(DataPlot.Image())); }

void TDataPlotArea::InitDataPlot() {
    DataPlot.NewImage(kDataPlotWidth, kDataPlotHeight, Store.ChartBackColor, Store.ChartForeColor);
    // The centre line sits at half height, 43 for a height of 86, across the whole width.
    DataPlot.MoveTo(0, kDataPlotHeight / 2);
    DataPlot.LineTo(kDataPlotWidth, kDataPlotHeight / 2);
    PaintDataPlot();
}

void TDataPlotArea::Data_GainChange() {
    const TDataGain gain = DataGainFor(Data_Gain->value());
    // Writing back an adjusted value emits valueChanged and enters this method again with that
    // value; the comparison stops a value that needs no change from being written.
    if (gain.Value != Data_Gain->value()) Data_Gain->setValue(gain.Value);
    Data_Gain->setSingleStep(gain.Increment);
    SetHint(Data_Gain, gain.Hint);
}

void TDataPlotArea::DrawPlotMarker(int X) {
    DataPlot.MoveTo(X, 0);
    DataPlot.LineTo(X, kDataPlotHeight);
}

std::optional<int> TDataPlotArea::MarkPlot(int X) {
    TMDIChild* view = host_.OnlyChartView();
    // No marker unless exactly one view is open and its Picture.LastNOn is clear.
    if (!view || view->Picture.LastNOn) return std::nullopt;
    DrawPlotMarker(X);
    PaintDataPlot();
    // The column becomes a record number against Store.FixNumber, shown in the status line.
    const int record = PlotRecordAt(Store.FixNumber, X);
    host_.ShowStatusText(std::to_string(record));
    return record;
}

void TDataPlotArea::Data_PlotMouseDown(int X) {
    const std::optional<int> record = MarkPlot(X);
    if (!record) return;
    Store.PlotSelStart = *record;
    // LastNCount counts from the start to the latest fix: FixNumber 500 and start 320 give 180.
    // The end holds 65530 until the release stores the real one.
    host_.OnlyChartView()->Picture.LastNCount = Store.FixNumber - Store.PlotSelStart;
    Store.PlotSelEnd = 65530;
    // Both columns are kept so that PlotAllClick can draw the markers again.
    Store.PlotSelStartX = X;
}

void TDataPlotArea::Data_PlotMouseUp(int X) {
    const std::optional<int> record = MarkPlot(X);
    if (!record) return;
    // The release sets only the end; the start and LastNCount keep the press's values.
    Store.PlotSelEnd = *record;
    Store.PlotSelEndX = X;
}

void TDataPlotArea::PlotAllClick() {
    TMDIChild* view = host_.OnlyChartView();
    if (!view) return;
    view->Picture.LastNOn = !view->Picture.LastNOn;
    host_.RefreshViews();
    // Switched on, the views show their LastNOn state and no range markers are drawn.
    if (view->Picture.LastNOn) return;
    DataPlot.SetPenColor(clRed);
    DrawPlotMarker(Store.PlotSelStartX);
    DrawPlotMarker(Store.PlotSelEndX);
    // The pen goes back to the chart foreground so later lines are not drawn in red.
    DataPlot.SetPenColor(Store.ChartForeColor);
    PaintDataPlot();
}

void TDataPlotArea::ShowDataLabel(const std::string& text) { Data_Label->setText(ToQt(text)); }
