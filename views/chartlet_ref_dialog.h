// The chartlet reference dialog: the image's size, its two corners as latitude and
// longitude texts, the datum offsets, the track pen and the sound clip flag. The viewer
// fills it, shows it and takes its values back; the dialog itself writes no file.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <array>
#include <functional>

#include "base/colours.h"

class TCTRef : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 21;
    // The track colours in the order of the colour group's buttons.
    static constexpr std::array<TColor, 4> kTrackColours{clRed, clBlack, clBlue, clLime};

    explicit TCTRef(QWidget* parent = nullptr);

    QLineEdit* CTname = nullptr;
    QLineEdit* CTwidth = nullptr;
    QLineEdit* CTHeight = nullptr;
    QLineEdit* NWLat = nullptr;
    QLineEdit* NWLong = nullptr;
    QLineEdit* SELat = nullptr;
    QLineEdit* SELong = nullptr;
    QSpinBox* LatOffs = nullptr;
    QSpinBox* LongOffs = nullptr;
    QGroupBox* TrackC = nullptr;
    std::array<QRadioButton*, 4> TrackCItems{};  // "Red", "Black", "Blue", "Green"
    QGroupBox* TrackW = nullptr;
    std::array<QRadioButton*, 2> TrackWItems{};  // "Thin", "Thick"
    QCheckBox* AudioClip = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
    QPushButton* BitBtn3 = nullptr;  // Help

    // Opens the program's help at a topic.
    std::function<void(int topic)> ShowHelp;

    // A size field's value: the integer at the start of its text (blanks and a sign before
    // it allowed), 0 when the text starts with no digit.
    static int SizeValue(const QLineEdit* field);

    // The checked button of a group; -1 when none is.
    int TrackCIndex() const;
    int TrackWIndex() const;
    // A colour that is none of the four leaves the group as it was.
    void ShowTrackColour(TColor colour);
    TColor ChosenTrackColour(TColor otherwise) const;

    // The fields that describe the picture's content, offered only for a bitmap.
    void EnableBitmapFields(bool bitmap);

    void NWLatChange();
    void SELatChange();
    void NWLongChange();
    void SELongChange();
    // Brings the four corner texts to their full form; runs however the dialog closes.
    void FormClose();
    void BitBtn3Click();

protected:
    void done(int result) override;
};

extern QPointer<TCTRef> CTRef;
