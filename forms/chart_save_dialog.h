// The chart save dialog. Its file name is the name the chart in the store goes under: a load,
// a new chart and a save set it, a purge forgets it, and the chart's waypoint files are named
// after it. This is the one place that keeps it.
#pragma once

#include <optional>
#include <string>

#include "base/services.h"

class TChartSaveDialog {
public:
    TChartSaveDialog();

    // The chart's file name; empty after a purge. The waypoint files are named after it.
    const std::string& FileName() const { return request_.FileName; }
    // The folder the dialog opens in.
    const std::string& Folder() const { return request_.InitialDir; }

    // The chart in the store now goes under file (loaded, started new, saved, or its
    // waypoints saved beside the chart loaded last).
    void ChartNamed(const std::string& file) { request_.FileName = file; }
    // The chart was purged: it has no name.
    void Forget() { request_.FileName.clear(); }
    void SetFolder(const std::string& folder) { request_.InitialDir = folder; }
    // Asks for the name to save under, offering proposed. The offer stays the file name until
    // the caller names the chart with the choice.
    std::optional<std::string> Ask(const std::string& proposed);

private:
    TFileDialogRequest request_;
};
