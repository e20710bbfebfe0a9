// The programs the Tools menu starts, and help: the Help menu, the toolbar's help button and
// F1 on a highlighted menu item or a focused control.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "action_wiring.h"
#include "dialogs/companion_programs.h"
#include "base/files.h"
#include "dialogs/help_topics.h"
#include "launcher.h"
#include "main_form.h"
#include "raster_viewer.h"
#include "state/store.h"

namespace {

// The name that carries an action's topic: a submenu's or a menu's own name, else the item's.
std::string TopicName(const QAction* action) {
    if (!action) return {};
    if (action->menu()) return action->menu()->objectName().toStdString();
    return action->objectName().toStdString();
}

// The highlighted item of the open menu, or of the menu bar while it has the keyboard.
int HighlightedTopic(const TMainForm* form) {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (int topic = HelpTopicOf(TopicName(menu->activeAction()))) return topic;
        // A chart view's pop-up menu has one topic for all its items and submenus.
        for (QObject* m = menu; qobject_cast<QMenu*>(m); m = m->parent())
            if (int topic = m->property(kHelpContextProperty).toInt()) return topic;
        return 0;
    }
    return HelpTopicOf(TopicName(form->menuBar()->activeAction()));
}

// The focused control of the main window, or the nearest named control around it.
int FocusedTopic(const TMainForm* form) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form->isAncestorOf(focus)) return 0;
    for (QWidget* w = focus; w && w != form; w = w->parentWidget())
        if (int topic = HelpTopicOf(w->objectName().toStdString())) return topic;
    return 0;
}

// F1 with a topic at hand is context help: the shortcut (Contents) is held off and the
// key press shows the topic.
class TContextHelpFilter : public QObject {
public:
    explicit TContextHelpFilter(TMainForm* form) : QObject(form), form_(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool override = event->type() == QEvent::ShortcutOverride;
        if ((override || event->type() == QEvent::KeyPress) && IsF1(event) &&
            (HighlightedTopic(form_) || FocusedTopic(form_))) {
            if (override)
                event->accept();
            else
                form_->ContextHelp();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool IsF1(QEvent* event) {
        auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
    }
    TMainForm* form_;
};

}  // namespace

void TMainForm::CreateCompanionControls() {
    const std::pair<const char*, void (TMainForm::*)()> commands[] = {
        {"TidalAtlasEditor1", &TMainForm::TidalAtlasEditor1Click},
        {"WaypointEditor1", &TMainForm::WaypointEditor1Click},
        {"Mapsourcefileconvertor1", &TMainForm::Mapsourcefileconvertor1Click},
        {"ViewTextLog1", &TMainForm::ViewTextLog1Click},
        {"ViewAISLog1", &TMainForm::ViewAISLog1Click},
        {"AISDatabaseViewer1", &TMainForm::AISDatabaseViewer1Click},
        {"ChartletViewer1", &TMainForm::ChartletViewer1Click},
        {"Contents1", &TMainForm::Contents1Click},
        {"TWHelp1", &TMainForm::TWHelp1Click},
        {"HelpIndexBtn", &TMainForm::HelpIndexBtnClick},
    };
    for (const auto& [name, handler] : commands) {
        auto* item = new QAction(this);
        item->setObjectName(name);
        OnTriggered(item, this, handler);
    }
    ContextHelpHook = new TContextHelpFilter(this);
    qApp->installEventFilter(ContextHelpHook);
}

namespace {

void Launch(TCompanion companion) {
    const TCompanionLaunch launch = CompanionLaunch(companion);
    if (launch.FromHomeDir && !SetCurrentFolder(Store.HomeDir)) {
        ShowMessage(TMsgKind::Error, "Cannot change to folder " + Store.HomeDir);
        return;
    }
    if (Launcher().WinExec(launch.CommandLine) < 32) ShowMessage(TMsgKind::Warning, launch.Failure);
}

}  // namespace

void TMainForm::TidalAtlasEditor1Click() { Launch(TCompanion::TidalAtlasEditor); }
void TMainForm::WaypointEditor1Click() { Launch(TCompanion::ChartFileConvertor); }
void TMainForm::Mapsourcefileconvertor1Click() { Launch(TCompanion::GarminConvertor); }
void TMainForm::ViewTextLog1Click() { Launch(TCompanion::TextLogViewer); }
void TMainForm::ViewAISLog1Click() { Launch(TCompanion::AISLogViewer); }
void TMainForm::AISDatabaseViewer1Click() { Launch(TCompanion::AISDatabaseViewer); }

void TMainForm::ChartletViewer1Click() {
    if (Cviewer) Cviewer->ShowInFront();
}

void TMainForm::Contents1Click() { ShowHelpTopic(kContentsTopic); }
void TMainForm::TWHelp1Click() { ShowHelpTopic(kTWHelpTopic); }
void TMainForm::HelpIndexBtnClick() { ShowHelpTopic(kHelpIndexTopic); }

void TMainForm::ShowHelpTopic(int topic) {
    if (HelpSystemHook) HelpSystemHook->ShowTopic(topic);
}

bool TMainForm::ContextHelp() {
    int topic = HighlightedTopic(this);
    if (!topic) topic = FocusedTopic(this);
    if (!topic) return false;
    ShowHelpTopic(topic);
    return true;
}
