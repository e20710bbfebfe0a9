/*
 * Holds one save request; Ask stores the proposed name in it before running the dialog.
 */
#include "chart_save_dialog.h"

TChartSaveDialog::TChartSaveDialog() {
    request_.DialogName = "SaveDialog1";
    request_.Save = true;
    request_.Title = "Save current chart as...";
    request_.DefaultExt = "cht";
    request_.Filter = "Chart Files (*.cht)|*.cht";
    // Ten layer filters follow, one per digit: k = '3' adds Layer Files 003|*.003.
    for (char k = '0'; k <= '9'; ++k) request_.Filter += std::string("|Layer Files 00") + k + "|*.00" + k;
}

std::optional<std::string> TChartSaveDialog::Ask(const std::string& proposed) {
    request_.FileName = proposed;
    return ExecuteFileDialog(request_);
}
