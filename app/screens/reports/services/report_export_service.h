// The report as a CSV file in the temporary folder, opened with the program
// the system associates with it.
#pragma once

#include <vector>

#include <QByteArray>
#include <QString>
#include <QCoro/QCoroTask>

#include "core/models/report_model.h"

class ReportExportService {
 public:
  ReportExportService() = delete;

  // Builds the text, saves it and opens it; true when the file was saved.
  // Never throws.
  static QCoro::Task<bool> exportToCSV(std::vector<ReportSummary> stats, std::vector<RevenueData> trends);

  // The summary block, an empty line, then the monthly revenue; every line
  // ends with a line feed. Fields are quoted only when they must be (the
  // summary value always), and a field a spreadsheet would run as a formula
  // gets a leading "'".
  static QString _generateCSVString(const std::vector<ReportSummary>& stats, const std::vector<RevenueData>& trends);

  // Writes `csv` as UTF-8 to "Calvenna_Report_<ms>.csv" in the temporary
  // folder, readable by its owner alone, and asks the link launcher to open
  // it; true when it was saved.
  static QCoro::Task<bool> _saveAndOpenNative(QString csv);

  // "Calvenna_Report_" + milliseconds since 1970 + ".csv".
  static QString fileNameAt(qint64 msecsSinceEpoch);
  // One field as written: guarded against formulas, then quoted when it holds
  // a comma, a quote or a line break (`alwaysQuote` quotes it anyway).
  static QString csvField(const QString& text, bool alwaysQuote = false);
  // The shortest form that reads back as `value`, always with a decimal point.
  static QString revenueText(double value);
};
