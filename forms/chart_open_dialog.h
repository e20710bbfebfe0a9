// The chart open dialog. Its file name is the file of the chart loaded last: the chart's layers
// are read from its folder, Purge Layers reads the chart again from it, and the chart
// waypoint commands save beside it. This is the one place that keeps it.
#pragma once

#include <optional>
#include <string>

#include "base/services.h"

class TChartOpenDialog {
public:
    TChartOpenDialog();

    // The file of the chart loaded last, or of the chart about to be loaded.
    const std::string& FileName() const { return request_.FileName; }
    // The folder the dialog opens in; the nearest chart is looked for there as well.
    const std::string& Folder() const { return request_.InitialDir; }
    const std::string& Title() const { return request_.Title; }

    // The chart in the store now comes from file (read, or about to be read, or started new
    // beside the chart loaded last).
    void ChartNamed(const std::string& file) { request_.FileName = file; }
    void SetFolder(const std::string& folder) { request_.InitialDir = folder; }
    // Asks for a chart file, offering the chart loaded last. A cancelled or failed open must
    // keep the loaded chart's name, so the choice becomes the file name only when the caller
    // names the chart with it.
    std::optional<std::string> Ask() const;
    // Asks the same for a chart portfolio: the dialog offers the portfolio file mask under
    // its own title; the file name and the title stay as they are.
    std::optional<std::string> AskPortfolio() const;

private:
    TFileDialogRequest request_;
};
