// What the window benchmarks share: boxes answered without showing, a main window that
// takes the views' calls and does nothing, and a main() with the offscreen application.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include <optional>
#include <string>

#include "base/services.h"
#include "view_host.h"

// Every box is answered OK (or Yes) without showing.
class TSilentDialogs : public IDialogService {
public:
    void ShowMessage(TMsgKind, const std::string&) override {}
    bool Confirm(TMsgKind, const std::string&) override { return true; }
    std::optional<std::string> ChooseFile(const TFileDialogRequest&) override { return std::nullopt; }
    TModalResult MessageDlg(const TMessageBox&) override { return TModalResult::mrOk; }
    void Beep(TSystemSound) override {}
};

// The main window as the views see it, with `views` chart views open.
class TQuietViewHost : public IViewHost {
public:
    explicit TQuietViewHost(int views = 0) : views_(views) {}
    void ShowStatusText(const std::string&) override {}
    void ShowPosnText(const std::string&) override {}
    void ShowDataLabel(const std::string&) override {}
    void AvailableChartsClick() override {}
    void InitDataPlot() override {}
    void RefreshViews() override {}
    void WaypointSnapMode1Click() override {}
    void CopyViewClick() override {}
    void AddChartWaypoint1Click() override {}
    void AddChartPoint1Click() override {}
    void ShowHelpTopic(int) override {}
    void CopyToRemarks(const std::string&) override {}
    int OpenViewCount() const override { return views_; }
    bool ProgramClosing() const override { return false; }

private:
    int views_;
};

// The benchmarks' main() for programs that make windows.
#define WICK_QT_BENCHMARK_MAIN()                          \
    int main(int argc, char** argv) {                     \
        qputenv("QT_QPA_PLATFORM", "offscreen");          \
        QApplication app(argc, argv);                     \
        benchmark::Initialize(&argc, argv);               \
        benchmark::RunSpecifiedBenchmarks();              \
        benchmark::Shutdown();                            \
        return 0;                                         \
    }
