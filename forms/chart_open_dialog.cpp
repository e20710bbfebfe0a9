/*
 * Holds one file dialog request set up for chart and layer files, and hands it to
 * ExecuteFileDialog for each question.
 */
#include "chart_open_dialog.h"

TChartOpenDialog::TChartOpenDialog() {
    request_.DialogName = "OpenChtDialog";
    request_.Title = "Open a chart file";
    request_.DefaultExt = "cht";
    request_.Filter = "TW Chart files (*.cht)|*.cht|TW Layer Files (*.00?)|*.00?";
    request_.InitialDir = "./charts";
}

std::optional<std::string> TChartOpenDialog::Ask() const { return ExecuteFileDialog(request_); }

std::optional<std::string> TChartOpenDialog::AskPortfolio() const {
    // A copy, so the portfolio mask and title never replace the kept chart file name or title.
    TFileDialogRequest portfolio = request_;
    portfolio.FileName = "*Portfolio.cht";
    portfolio.Title = "Open a chart portfolio";
    return ExecuteFileDialog(portfolio);
}
