/*
 * Runs a dialog modally through the dialog service and reads OK from the dialog's own result.
 */
#include "modal_dialog.h"

#include "services.h"

bool ShowModalDialog(QDialog* dialog, const std::string& formName) {
    // The result is set to Rejected first, so a dialog the service never runs counts as cancelled.
    dialog->setResult(QDialog::Rejected);
    Dialogs().ShowModalForm(formName, [dialog] { dialog->exec(); });
    return dialog->result() == QDialog::Accepted;
}
