/*
 * Connects the lat/long edit fields to the lat/long text functions. Only a text that changes is
 * written back, and a fault is reported in a warning.
 */
#include "lat_long_fields.h"

#include "qt_text.h"
#include "base/services.h"

void ApplyLatLongTypingAid(QLineEdit* field, TLatLongField kind) {
    const QString shown = ToQt(LatLongTypingAid(FromQt(field->text()), kind));
    // An unchanged text is not written back, which leaves the caret and selection where the user
    // had them.
    if (shown == field->text()) return;
    field->setText(shown);
    field->setCursorPosition(static_cast<int>(shown.size()));
}

void NormaliseLatLongField(QLineEdit* field, TLatLongField kind) {
    const QString normal = ToQt(NormaliseLatLongText(FromQt(field->text()), kind));
    if (normal != field->text()) field->setText(normal);
}

bool AcceptLatLongField(QLineEdit* field, TLatLongField kind, bool onGlobe) {
    // The fault is checked on the normalised text, which is the text the field then shows.
    NormaliseLatLongField(field, kind);
    const std::string fault = LatLongTextFault(FromQt(field->text()), kind, onGlobe);
    if (fault.empty()) return true;
    ShowMessage(TMsgKind::Warning, fault);
    field->setFocus();
    field->selectAll();
    return false;
}
