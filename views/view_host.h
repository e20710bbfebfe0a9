// What a chart view asks of the window that owns it (status line, position read-out,
// available charts, the data plot). The main window implements it, so views never link forms.
#pragma once

#include <string>

class IViewHost {
public:
    virtual ~IViewHost() = default;
    virtual void ShowStatusText(const std::string& /*text*/) {}
    // Every view draws the outlines of the portfolio's charts (a portfolio chart's redraw asks).
    virtual void AvailableChartsClick() {}
};
