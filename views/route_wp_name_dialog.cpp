/*
 * Builds the modal route waypoint dialog: a name field, a check box for moving the waypoint to the
 * cursor, and OK and Cancel buttons that accept or reject it, with F1 passing this dialog's help
 * topic to the ShowHelp callback.
 */
#include "route_wp_name_dialog.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "qt_text.h"

// Being a QPointer, it reads null once the dialog is destroyed.
QPointer<TOKrightDlg> OKrightDlg;

TOKrightDlg::TOKrightDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("OKrightDlg");
    setWindowTitle(ToQt("Edit Selected Route Waypoint"));
    setModal(true);

    NewWPname = NewField(this, "NewWPname");
    Label1 = NewLabel(this, "Label1", "Enter new WP name if required");
    MoveWP = NewCheck(this, "MoveWP", "Move WP to Cursor  Position", false);
    BitBtn1 = NewButton(this, "BitBtn1", "OK");
    BitBtn2 = NewButton(this, "BitBtn2", "Cancel");
    // Enter in the name field accepts the dialog.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        // Does nothing until ShowHelp has been set.
        if (ShowHelp) ShowHelp(kHelpContext);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    // Keeps the window at its layout's size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addWidget(NewWPname);
    layout->addWidget(MoveWP);
    layout->addLayout(buttons);
}
