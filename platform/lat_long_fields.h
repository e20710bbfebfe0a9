// The latitude and longitude edit fields of the position dialogs: the typing aid as the text
// changes and the normal form on leaving, over the one lat/long text module.
#pragma once

#include <QLineEdit>

#include "geo/lat_long_text.h"

// Shows the typing aid's text with the caret at its end; an unchanged text stays untouched.
void ApplyLatLongTypingAid(QLineEdit* field, TLatLongField kind);
void NormaliseLatLongField(QLineEdit* field, TLatLongField kind);
// Normalises the field and, when its position cannot be taken (LatLongTextFault), says why,
// puts the caret in the field with its text selected and gives false.
bool AcceptLatLongField(QLineEdit* field, TLatLongField kind, bool onGlobe);
