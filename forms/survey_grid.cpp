/*
 * Builds the modal survey grid dialog: four spin fields for line length, spacing, bearing and
 * count, a check box for alternating line styles, and OK, Cancel and Help buttons. The caller
 * opens the dialog and, once it is accepted, calls Spec to read the controls back as one
 * TSurveyGridSpec. The controls keep their values between openings.
 */
#include "survey_grid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "hints.h"
#include "qt_text.h"

// Guarded pointer to the one dialog; as a QPointer it turns null once the dialog is destroyed.
QPointer<TSurveyGrid> SurveyGrid;

namespace {

constexpr int kHelpTopic = 17;

// A label whose buddy is the field, so the label's shortcut moves the focus to that field.
QLabel* Label(QWidget* parent, const char* name, const char* caption, QWidget* buddy) {
    QLabel* label = NewLabel(parent, name, caption);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TSurveyGrid::TSurveyGrid(QWidget* parent) : QDialog(parent) {
    setObjectName("SurveyGrid");
    setWindowTitle(ToQt("Auto Generate Survey Grid"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    GroupBox1 = new QGroupBox(ToQt("Grid Properties"), this);
    GroupBox1->setObjectName("GroupBox1");
    GLength = NewSpin(GroupBox1, "GLength", {1, 100000}, 100, 50);
    GPitch = NewSpin(GroupBox1, "GPitch", {1, 1000}, 10);
    Gangle = NewSpin(GroupBox1, "Gangle", {0, 180}, 0, 15);
    Gnumber = NewSpin(GroupBox1, "Gnumber", {1, 500}, 10, 10);
    Label1 = Label(GroupBox1, "Label1", "Line Length metres", GLength);
    Label2 = Label(GroupBox1, "Label2", "Line Spacing metres", GPitch);
    Label3 = Label(GroupBox1, "Label3", "Line Angle \xB0 true", Gangle);
    Label4 = Label(GroupBox1, "Label4", "Number of lines", Gnumber);
    AltLine = NewCheck(GroupBox1, "AltLine", "Alternate the line style", false);
    SetHint(AltLine, "Use aternate line styles for each line|");

    auto* grid = new QGridLayout(GroupBox1);
    const std::pair<QLabel*, QSpinBox*> rows[] = {{Label1, GLength}, {Label2, GPitch}, {Label3, Gangle}, {Label4, Gnumber}};
    // Lays the four pairs out in two rows of two, spin box first and its label to the right: i=2
    // (Gangle) goes to row 0, columns 2 and 3, and i=3 goes to row 1, columns 2 and 3.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(rows[i].second, i % 2, (i / 2) * 2);
        grid->addWidget(rows[i].first, i % 2, (i / 2) * 2 + 1);
    }
    // The check box takes the row below and spans all four columns.
    grid->addWidget(AltLine, 2, 0, 1, 4);

    BitBtn1 = NewButton(this, "BitBtn1", "OK", TAutoDefault::On);
    BitBtn1->setDefault(true);
    BitBtn2 = NewButton(this, "BitBtn2", "Cancel", TAutoDefault::On);
    BitBtn3 = NewButton(this, "BitBtn3", "&Help", TAutoDefault::On);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    FixSizeAtLeast(this, {399, 194});
}

void TSurveyGrid::BitBtn3Click() {
    // Does nothing when no help function has been handed over.
    if (ShowHelp) ShowHelp(kHelpTopic);
}

TSurveyGridSpec TSurveyGrid::Spec() const {
    // The spin values become doubles, except the line count, which stays an integer and comes
    // first.
    return {Gnumber->value(), double(GLength->value()), double(GPitch->value()), double(Gangle->value()),
            AltLine->isChecked()};
}
