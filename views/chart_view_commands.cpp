// The chart view's pop-up commands: route editing at the cursor with the route waypoint
// name dialog, snap mode, the side toolbar, the chart information panel, the area of the
// region around the cursor and copying the view.
#include <QApplication>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <iterator>

#include "action_wiring.h"
#include "ais_target_window.h"
#include "geo/area_measure.h"
#include "chart_view.h"
#include "check_item.h"
#include "base/files.h"
#include "dialogs/help_topics.h"
#include "hints.h"
#include "qt_services.h"
#include "qt_text.h"
#include "qt_text_lines.h"
#include "waypoints/routes.h"
#include "route_wp_name_dialog.h"
#include "base/services.h"
#include "state/store.h"

void TMDIChild::BindPopupCommands() {
    struct TCommand {
        QAction* Item;
        const char* Shortcut;  // in Qt's portable form
        const char* Hint;
        void (TMDIChild::*Run)();
    };
    const TCommand commands[] = {
        {AddRouteWaypoint1, "Ctrl+R", "Append a waypoint to the current route", &TMDIChild::AddRouteWaypoint1Click},
        {InsertWaypoint1, "", "Insert waypoint at current position in route", &TMDIChild::InsertWaypoint1Click},
        {EditRoute1, "", "Re-position current route waypoint", &TMDIChild::EditRoute1Click},
        {DeleteSelectedWaypoint1, "", "Delete current route waypoint", &TMDIChild::DeleteSelectedWaypoint1Click},
        {WaypointSnapMode, "", "Enable / Disable snapping to nearest chart waypoint", &TMDIChild::WaypointSnapModeClick},
        {ShowToolBar1, "Ctrl+T", "Show / Hide this view's side toolbar", &TMDIChild::ShowToolBar1Click},
        {Information1, "Ctrl+I", "Show / Hide current chart's information panel", &TMDIChild::Information1Click},
        {Delete1, "F12", "Select features in this view", &TMDIChild::ViewBtnClick},
        {Area1, "", "Calculate area ...", &TMDIChild::Area1Click},
        {CopyView1, "", "Copy this view to clipboard", &TMDIChild::CopyView1Click},
        {ReCentre1, "F5", "Re-centre on cursor position", &TMDIChild::CentreButton1Click},
        {ZoomOut2x, "F6", "Zoom out 2x with centre at cursor", &TMDIChild::ZoomOutClick},
        {ZoomIn2x, "F7", "Zoom in 2x with centre at cursor", &TMDIChild::ZoomInClick},
        {ZoomFullChart, "F8", "Display whole chart", &TMDIChild::Zoom1_1Click},
        {PlaybackLog1, "Ctrl+G", "Playback the current quick log in this view", &TMDIChild::PlaybackLog1Click},
        {ShowChts, "", "", &TMDIChild::ShowChtsClick},
    };
    // The check items show a state held elsewhere: snapping is the program's, shared with
    // the other view and the main window's own command.
    const std::pair<QAction*, const bool*> marks[] = {
        {WaypointSnapMode, &Store.WPSnapMode},
        {ShowToolBar1, &Picture.Options.ShowToolBar1},
        {Information1, &Picture.Options.Information1},
    };
    for (const TCommand& c : commands) {
        if (*c.Shortcut) c.Item->setShortcut(QKeySequence(QString::fromLatin1(c.Shortcut)));
        if (*c.Hint) SetHint(c.Item, c.Hint);
        auto run = [this, run = c.Run] { (this->*run)(); };
        const auto mark = std::find_if(std::begin(marks), std::end(marks), [&](const auto& m) { return m.first == c.Item; });
        if (mark != std::end(marks))
            BindCheckItem(c.Item, mark->second, this, run);
        else
            OnTriggered(c.Item, this, run);
    }
    PopupMenu1->setProperty(kHelpContextProperty, kPopupHelpContext);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
}

// The marks show the states as they are when the menu opens, whoever changed them.
void TMDIChild::PopupMenu1Popup() { ShowCheckStates(PopupMenu1); }

// ---------------------------------------------------------------------------------------
// Route editing at the cursor, which the press that opened the menu put on the pixel

void TMDIChild::RouteEdited() {
    NewViewBitmap();
    RedrawView();
    Store.RouteChanged = true;
}

void TMDIChild::AddRouteWaypoint1Click() {
    AppendRouteWP();
    RouteEdited();
}

void TMDIChild::InsertWaypoint1Click() {
    InsertRouteWP();
    Store.KeepActiveWP = true;
    RouteEdited();
}

void TMDIChild::DeleteSelectedWaypoint1Click() {
    DeleteActiveWP();
    RouteEdited();
}

void TMDIChild::EditRoute1Click() {
    if (!OKrightDlg) OKrightDlg = new TOKrightDlg(window());
    TOKrightDlg& d = *OKrightDlg;
    d.ShowHelp = [this](int topic) { host_->ShowHelpTopic(topic); };
    std::string name;
    if (Store.ActiveWP >= 1 && Store.ActiveWP <= Store.RouteCount)
        name = Store.RouteWPName[Store.ActiveWP].str().substr(0, 24);
    d.NewWPname->setText(ToQt(name));
    d.MoveWP->setChecked(false);
    if (ShowModal("OKrightDlg", &d) != mrOk) return;
    UpdateActiveWP(FromQt(d.NewWPname->text()), d.MoveWP->isChecked());
    Store.KeepActiveWP = true;
    RouteEdited();
}

// ---------------------------------------------------------------------------------------
// Snap mode, the side toolbar, copying

void TMDIChild::WaypointSnapModeClick() { Store.WPSnapMode = !Store.WPSnapMode; }

void TMDIChild::ShowToolBar1Click() {
    bool& shown = Picture.Options.ShowToolBar1;
    shown = !shown;
    Panel1->setVisible(shown);
}

void TMDIChild::CopyView1Click() { host_->CopyViewClick(); }

// ---------------------------------------------------------------------------------------
// The chart information panel

std::string TMDIChild::ChartInfoFile() const { return FindFile(Store.ChartDir + Store.ChartName + ".inf"); }

namespace {

// Notes of a few pages are what the panel is for; a file far larger would take the editor
// minutes and gigabytes to lay out.
constexpr std::size_t kMaxInfoFileBytes = 256 * 1024;

// The memo's text as the file's lines show it: the lines of the file, without an empty
// line after the last line's end.
QString InfoMemoText(const std::string& file) {
    QString text = ToQtLines(file);
    if (text.endsWith('\n')) text.chop(1);
    return text;
}

// The memo's text with every character as typed (the plain text would turn no-break spaces
// into blanks), lines apart by "\n".
QString MemoText(const QPlainTextEdit* memo) {
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, '\n');
    text.replace(QChar::LineSeparator, '\n');
    return text;
}

// The file of a memo's text: each line ended by CR LF, so that it shows again as it stands.
std::string InfoFileText(const QString& memo) { return memo.isEmpty() ? std::string() : FromQtLines(memo) + "\r\n"; }

}  // namespace

void TMDIChild::Information1Click() {
    bool& shown = Picture.Options.Information1;
    if (shown) {
        if (Store.ChartEditMode) {
            const QString typed = MemoText(Memo1);
            std::string onDisk;
            // Notes shown and closed unchanged leave their file as it is, byte for byte.
            const bool unchanged = ReadFileHead(ChartInfoFile(), kMaxInfoFileBytes + 1, onDisk) &&
                                   onDisk.size() <= kMaxInfoFileBytes && InfoMemoText(onDisk) == typed;
            // A failed write keeps the panel open with what was typed, so nothing is lost.
            if (!unchanged && !SafeReplaceFile(ChartInfoFile(), InfoFileText(typed))) {
                ShowMessage(TMsgKind::Error, "Error writing chart information file!");
                return;
            }
            Memo1->setReadOnly(true);
            SetHint(Memo1, "CTRL+I to Close !");
        }
        shown = false;
        Memo1->hide();
        return;
    }
    // The memo lies on the bitmap's sheet, which scrolls with it: the cursor's pixel is the
    // corner on screen.
    Memo1->move(Picture.PlotX, Picture.PlotY);
    std::string text;
    if (!ReadFileHead(ChartInfoFile(), kMaxInfoFileBytes + 1, text)) {
        ShowMessage(TMsgKind::Warning, "No Information available!");
        if (!Store.ChartEditMode) return;
        // Whatever the panel held before belongs to another chart or to an older file: it
        // must not be saved as this chart's notes.
        text.clear();
    } else if (text.size() > kMaxInfoFileBytes) {
        // Not shown, and so in edit mode never saved over with a part of it.
        ShowMessage(TMsgKind::Warning, "Chart Information file too large to show (more than 256 KB)!");
        return;
    }
    Memo1->setPlainText(InfoMemoText(text));
    shown = true;
    Memo1->setReadOnly(!Store.ChartEditMode);
    if (Store.ChartEditMode) SetHint(Memo1, "CTRL+I to Save changes !");
    Memo1->show();
    Memo1->raise();
}

// ---------------------------------------------------------------------------------------
// The area of the region around the cursor

void TMDIChild::Area1Click() {
    // The fill needs a cursor that no fix moves and a picture without the track.
    if (Store.NmeaOpen || Store.DRMode || Store.FixCount > 0) {
        ShowMessage(TMsgKind::Warning, "Close NMEA server or turn DR mode off and purge the log first !");
        return;
    }
    TChartPicture& p = Picture;
    p.WaypointsOn = p.TrackOn = p.RouteOn = p.SurveyLogOn = p.TidesOn = false;
    p.Options.ShowAIS = false;
    ShowAIS->setChecked(false);
    ShowAISInfo(false);
    CentreButton1Click();
    // The hourglass stays through the answer and the redraw that takes the fill away.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string text = AreaText(p.FillAndCountArea(), p.Zoom);
    Image1->update();
    ShowMessage(TMsgKind::Information, text);
    CentreButton1Click();
    QApplication::restoreOverrideCursor();
}
