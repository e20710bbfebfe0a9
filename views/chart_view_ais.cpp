// The AIS view's commands: its pop-up items, the side panel's AIS, ring and repeat
// buttons, and the 5-second AIS refresh.
#include "action_wiring.h"
#include "ais/ais_targets.h"
#include "ais_target_window.h"
#include "chart_view.h"
#include "check_item.h"
#include "hints.h"
#include "base/numbers.h"
#include "base/services.h"
#include "state/store.h"

namespace {
constexpr double kTimeout5 = 0.003472, kTimeout10 = 0.006945, kTimeout15 = kAISTimeout15;
}

// Wires each AIS pop-up item to its handler and to the state its check mark shows, and hooks the
// repeat button, the ring spinner and the refresh timer to their commands.
void TMDIChild::BindAISCommands() {
    TViewOptions& o = Picture.Options;
    using THandler = void (TMDIChild::*)();
    // After any handler, every mark of the pop-up is shown again, because one handler can change
    // other items' states too; for example, turning the AIS zoom on also turns the highlight on.
    const auto bind = [this](QAction* item, auto state, THandler handler) {
        BindCheckItem(item, state, this, [this, handler] {
            (this->*handler)();
            ShowCheckStates(PopupMenu1);
        });
    };
    // Each toggle item shows the option flag it points at, read when the marks are shown rather
    // than copied now.
    const std::tuple<QAction*, bool*, THandler> toggles[] = {
        {HighlightNearest1, &o.HighlightNearest1, &TMDIChild::HighlightNearest1Click},
        {ShowMMSI1, &o.ShowMMSI1, &TMDIChild::ShowMMSI1Click},
        {LargeLollipop1, &o.LargeLollipop1, &TMDIChild::LargeLollipop1Click},
        {AISFollowSelectedTarget1, &o.AISFollowSelectedTarget1, &TMDIChild::AISFollowSelectedTarget1Click},
        {AISZoom, &o.AISZoom, &TMDIChild::AISZoomClick},
        {AISShape, &o.AISShape, &TMDIChild::AISShapeClick},
    };
    for (auto [item, state, handler] : toggles) bind(item, state, handler);
    // A radio submenu: each item shows whether the choice is its own.
    const auto bindChoices = [&bind](const auto& items, auto current) {
        for (auto [item, choice, handler] : items)
            bind(item, [current, choice] { return current() == choice; }, handler);
    };
    const std::tuple<QAction*, TAISLabels, THandler> labels[] = {
        {OnAll1, TAISLabels::OnAll, &TMDIChild::OnAll1Click},
        {OnSelected1, TAISLabels::OnSelected, &TMDIChild::OnSelected1Click},
    };
    bindChoices(labels, [&o] { return o.Labels; });
    const std::tuple<QAction*, TAutoRemove, THandler> removals[] = {
        {Never1, TAutoRemove::Never, &TMDIChild::Never1Click},
        {After15Mins1, TAutoRemove::After15Mins, &TMDIChild::After15mins1Click},
        {After10Mins1, TAutoRemove::After10Mins, &TMDIChild::After10mins1Click},
        {After5Mins1, TAutoRemove::After5Mins, &TMDIChild::After5mins1Click},
    };
    bindChoices(removals, [&o] { return o.AutoRemove; });
    const std::tuple<QAction*, TAISHeadingSource, THandler> headings[] = {
        {AISCOG1, TAISHeadingSource::COG, &TMDIChild::AISCOG1Click},
        {AISTrueHead1, TAISHeadingSource::TrueHeading, &TMDIChild::AISTrueHead1Click},
    };
    // The heading source lives in the shared store rather than in this picture's options, so both
    // of its marks show the program-wide choice.
    bindChoices(headings, [] { return Store.AISHeadingSource; });
    OnTriggered(ClearAllTargets1, this, &TMDIChild::ClearAllTargets1Click);
    connect(AISrepeat, &QToolButton::clicked, this, [this] { AISrepeatClick(); });
    RR->OnUpClick = [this] { RRUpClick(); };
    RR->OnDownClick = [this] { RRDownClick(); };
    RefRate->OnTimer = [this] { RefRateTimer(); };
}

// With the highlight on, or with no targets, the spin button is hidden.
void TMDIChild::ShowHighlightState() {
    HighlightNearest1->setEnabled(Picture.Options.HighlightNearest1Enabled);
    ShowCheckStates(PopupMenu1);
    SetTgtNumVisible(!Picture.Options.HighlightNearest1 && Store.AISTargetCount > 0);
}

void TMDIChild::ShowAISClick() {
    Picture.Options.ShowAIS = !Picture.Options.ShowAIS;
    ShowAIS->setChecked(Picture.Options.ShowAIS);
    ShowAISInfo(Picture.Options.ShowAIS);
    CentreButton1Click();
}

void TMDIChild::HighlightNearest1Click() {
    TViewOptions& o = Picture.Options;
    o.HighlightNearest1 = !o.HighlightNearest1;
    // Stepping the selection by hand and zooming to the nearest target exclude each other.
    if (o.AISZoom && !o.HighlightNearest1 && Store.AISTargetCount > 0) o.AISZoom = false;
    ShowHighlightState();
    CentreButton1Click();
}

// Turning the zoom on forces the highlight on and greys the highlight item out. Turning it off
// re-enables the item but leaves the highlight on. For example, with both off, two clicks end with
// the zoom off and the highlight on.
void TMDIChild::AISZoomClick() {
    TViewOptions& o = Picture.Options;
    o.AISZoom = !o.AISZoom;
    if (!o.HighlightNearest1) o.HighlightNearest1 = o.AISZoom;
    o.HighlightNearest1Enabled = !o.AISZoom;
    ShowHighlightState();
    CentreButton1Click();
}

void TMDIChild::ShowMMSI1Click() {
    Picture.Options.ShowMMSI1 = !Picture.Options.ShowMMSI1;
    CentreButton1Click();
}

void TMDIChild::LargeLollipop1Click() {
    // The lollipop radius and stick width go to the store, so the size applies to every view
    // drawing AIS targets.
    const bool large = Picture.Options.LargeLollipop1 = !Picture.Options.LargeLollipop1;
    Store.AISLollipopRadius = large ? 4 : 2;
    Store.AISStickWidth = large ? 2 : 1;
    CentreButton1Click();
}

void TMDIChild::AISFollowSelectedTarget1Click() {
    Picture.Options.AISFollowSelectedTarget1 = !Picture.Options.AISFollowSelectedTarget1;
    CentreButton1Click();
}

void TMDIChild::AISShapeClick() {
    Picture.Options.AISShape = !Picture.Options.AISShape;
    CentreButton1Click();
}

void TMDIChild::OnAll1Click() {
    Picture.Options.Labels = TAISLabels::OnAll;
    CentreButton1Click();
}

void TMDIChild::OnSelected1Click() {
    Picture.Options.Labels = TAISLabels::OnSelected;
    CentreButton1Click();
}

void TMDIChild::AISCOG1Click() {
    Store.AISHeadingSource = TAISHeadingSource::COG;
    CentreButton1Click();
}

void TMDIChild::AISTrueHead1Click() {
    Store.AISHeadingSource = TAISHeadingSource::TrueHeading;
    CentreButton1Click();
}

namespace {
// One of the auto-remove choices; a timeout of 0 leaves the timeout as it is ("Never").
void ChooseAutoRemove(TViewOptions& o, TAutoRemove chosen, double timeout) {
    o.AutoRemove = chosen;
    if (timeout > 0) Store.AISTimeout = timeout;
}
}  // namespace

// With a timeout of 0, "Never" leaves the stored timeout at its last value.
void TMDIChild::Never1Click() { ChooseAutoRemove(Picture.Options, TAutoRemove::Never, 0); }
void TMDIChild::After15mins1Click() { ChooseAutoRemove(Picture.Options, TAutoRemove::After15Mins, kTimeout15); }
void TMDIChild::After10mins1Click() { ChooseAutoRemove(Picture.Options, TAutoRemove::After10Mins, kTimeout10); }
void TMDIChild::After5mins1Click() { ChooseAutoRemove(Picture.Options, TAutoRemove::After5Mins, kTimeout5); }

// Every slot from 1 to kMaxAISTargets is blanked and the count set to 0; slot 0 is not touched.
void TMDIChild::ClearAllTargets1Click() {
    if (!Confirm("This will remove all displayed AIS targets ! - Are you sure?")) return;
    Store.AISTargetCount = 0;
    for (int i = 1; i <= kMaxAISTargets; ++i) Store.AISTarget[i] = AISBlankRecord;
    Store.SelectedAISTarget = 0;
    // The highlight is forced on with its item disabled, as the AIS zoom does. With no targets
    // left, ShowHighlightState hides the spin button.
    Picture.Options.HighlightNearest1 = true;
    Picture.Options.HighlightNearest1Enabled = false;
    ShowHighlightState();
    CentreButton1Click();
}

void TMDIChild::AISrepeatClick() {
    // Replays the last AIS alert clip; when that name is empty, nothing is played.
    if (!Store.LastAISClip.empty()) PlayAlertClip(Store.LastAISClip);
}

void TMDIChild::ShowRingSetting() {
    RangeR->setText(QString::number(Picture.RingSetting));
    SetHint(RR, RingHint(Picture.RingSetting));
}

void TMDIChild::RRUpClick() {
    // The setting steps by 2 only while it is below 15, so 13 goes to 15 and a further click only
    // redraws.
    if (Picture.RingSetting < 15) Picture.RingSetting += 2;
    ShowRingSetting();
    CentreButton1Click();
}

void TMDIChild::RRDownClick() {
    // The setting steps down by 2 only while it is above 1, so 3 goes to 1 and a further click
    // only redraws.
    if (Picture.RingSetting > 1) Picture.RingSetting -= 2;
    ShowRingSetting();
    CentreButton1Click();
}

// The selection is refreshed first so that the redraw uses it. The view is redrawn only when there
// are fixes or targets. Then the AIS text and the highlight state are updated before the bitmap is
// shown.
void TMDIChild::RefRateTimer() {
    Picture.RefreshAISSelection();
    if (Store.FixCount > 0 || Store.AISTargetCount > 0) CentreButton1Click();
    Picture.RefreshAISText();
    ShowHighlightState();
    ShowPicture();
}
