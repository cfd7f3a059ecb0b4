#include "screens/dental_chart/dental_chart_screen.h"

DentalChartScreen::DentalChartScreen(const Patient& patient, QWidget* parent)
    : QWidget(parent), patient_(patient) {}
