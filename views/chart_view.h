// A chart view: an MDI child that draws the chart into its own image.
#pragma once

#include <QWidget>

#include "view_host.h"

class TMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TMDIChild(IViewHost* host, QWidget* parent = nullptr);
    ~TMDIChild() override;

    void RedrawView();
    void CentreButton1Click();
    void Zoom1_1Click();

    double CursorLat = 0;
    double CursorLong = 0;

private:
    IViewHost* host_;
};
