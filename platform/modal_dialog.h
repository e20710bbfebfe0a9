// Shows one of the program's own dialogs modally through the dialog service.
#pragma once

#include <QDialog>
#include <string>

// True when the dialog closed with OK. ground: the dialog service's modal result; until it
// lands, the dialog's own result tells OK from Cancel (a test's responder clicks the buttons).
bool ShowModalDialog(QDialog* dialog, const std::string& formName);
