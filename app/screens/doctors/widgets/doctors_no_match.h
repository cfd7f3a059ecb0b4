// What the doctors page shows when the search matches nobody.
#pragma once

class QWidget;

QWidget* makeDoctorsNoMatch(QWidget* parent = nullptr);
