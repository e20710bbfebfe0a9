/*
 * Builds the about box: icon, product name, version and a notice above an OK button, all held at a
 * fixed size. Each showing enables a 5-second timer that accepts the box when it fires. OK accepts
 * the box as well, and hiding the box stops the timer, so the next showing counts from zero.
 */
#include "about_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "qt_text.h"
#include "base/services.h"

QPointer<TAboutBox> AboutBox;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle(ToQt("About TW AIS Ondrel"));
    setModal(true);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setFixedSize(41, 41);
    ProgramIcon->setScaledContents(true);
    QIcon icon = QApplication::windowIcon();
    // Without an application window icon, the style's computer icon is drawn instead, at 41 by 41
    // to fill the fixed label.
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    ProgramIcon->setPixmap(icon.pixmap(41, 41));

    ProductName = new QLabel(ToQt("Tarnwick  AIS"), this);
    ProductName->setObjectName("ProductName");
    Version = new QLabel(ToQt("Zizuru Version 6.02 March 2015"), this);
    Version->setObjectName("Version");
    Notice = new QLabel(ToQt("An aid to navigation: keep to official charts and a proper lookout."), this);
    Notice->setObjectName("Notice");

    OKButton = new QPushButton(ToQt("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    Timer1 = new TTimer(this);
    Timer1->setObjectName("Timer1");
    // The timer stays off until showEvent calls FormActivate.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(5000);
    Timer1->OnTimer = [this] { Timer1Timer(); };

    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    top->addLayout(texts);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Notice);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // SetFixedSize keeps the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen, not over the main window as a dialog would stand.
    CentreOnScreen(this);
    FormActivate();
}

void TAboutBox::hideEvent(QHideEvent* event) {
    // However the box was closed (Esc, its close box), the next showing counts its 5 seconds
    // afresh: enabling a timer that still runs would not.
    Timer1->SetEnabled(false);
    QDialog::hideEvent(event);
}

void TAboutBox::FormActivate() { Timer1->SetEnabled(true); }

void TAboutBox::Timer1Timer() {
    // The timer fires once per showing: it is disabled first, then the box is accepted.
    Timer1->SetEnabled(false);
    accept();
}

void TAboutBox::OKButtonClick() {
    Timer1->SetEnabled(false);
    accept();
}
