#include "chart_view.h"

TMDIChild::TMDIChild(IViewHost* host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("MDIChild");
}

TMDIChild::~TMDIChild() = default;

void TMDIChild::RedrawView() {}

void TMDIChild::CentreButton1Click() {}

void TMDIChild::Zoom1_1Click() {}
