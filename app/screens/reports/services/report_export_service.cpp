#include "screens/reports/services/report_export_service.h"

#include <charconv>
#include <cmath>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>

#include "engine_app.h"

namespace {

// "+12%", "-3", "+1,250.5": a sign before a number, which a spreadsheet
// reads as that number rather than as a formula.
bool isSignedNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-](\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?%?$"));
  return number.match(text).hasMatch();
}

bool startsFormula(const QString& text) {
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  if (first == '=' || first == '@' || first == '\t' || first == '\r') return true;
  return (first == '+' || first == '-') && !isSignedNumber(text);
}

}  // namespace

QString ReportExportService::csvField(const QString& text, bool alwaysQuote) {
  QString field = startsFormula(text) ? QLatin1Char('\'') + text : text;
  const bool mustQuote = field.contains(',') || field.contains('"') || field.contains('\r') || field.contains('\n');
  if (!mustQuote && !alwaysQuote) return field;
  field.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + field + QLatin1Char('"');
}

QString ReportExportService::revenueText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  if (value == 0) value = 0;  // no "-0.0"
  char buffer[512];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return QString::number(value, 'g', 17);
  QString text = QString::fromLatin1(buffer, int(end - buffer));
  if (!text.contains('.')) text += QStringLiteral(".0");
  return text;
}

QString ReportExportService::_generateCSVString(const std::vector<ReportSummary>& stats,
                                                const std::vector<RevenueData>& trends) {
  QString csv;
  csv += QStringLiteral("SUMMARY STATISTICS\n");
  csv += QStringLiteral("Metric,Value,Trend\n");
  for (const ReportSummary& s : stats) {
    csv += csvField(s.title()) + ',' + csvField(s.value(), true) + ',' + csvField(s.trend()) + '\n';
  }
  csv += '\n';
  csv += QStringLiteral("REVENUE TRENDS (LAST 12 MONTHS)\n");
  csv += QStringLiteral("Month,Revenue (PKR)\n");
  for (const RevenueData& r : trends) csv += csvField(r.month()) + ',' + revenueText(r.revenue()) + '\n';
  return csv;
}

QString ReportExportService::fileNameAt(qint64 msecsSinceEpoch) {
  return QStringLiteral("Calvenna_Report_%1.csv").arg(msecsSinceEpoch);
}

QCoro::Task<bool> ReportExportService::_saveAndOpenNative(QString csv) {
  const QString folder = QDir::tempPath();
  const QString path = folder + QLatin1Char('/') + fileNameAt(QDateTime::currentMSecsSinceEpoch());
  // Written beside the final name and renamed to it only when complete, so a
  // failed write never leaves half a report under that name. A temporary
  // file is created readable by its owner alone: other users of the machine
  // never see the clinic's figures, not even while it is written.
  QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
  const QByteArray bytes = csv.toUtf8();
  if (folder.isEmpty() || !file.open() || file.write(bytes) != bytes.size() || !file.flush() || !file.rename(path)) {
    qDebug().noquote() << "Error saving report: " + file.errorString();
    co_return false;
  }
  file.setAutoRemove(false);
  const QString address = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  nlohmann::ordered_json arguments;
  arguments["url"] = address.toStdString();
  const engine::MethodResult result =
      co_await engine::invoke(engine::channels::kUrlLauncher, "launch", std::move(arguments));
  if (result.kind == engine::MethodResult::Kind::Error) {
    qDebug().noquote() << "Error saving report: " + QString::fromStdString(result.errorMessage);
    co_return false;
  }
  // No launcher, or nothing to open the file with: the report is still saved.
  if (result.kind == engine::MethodResult::Kind::NotImplemented || !result.value.is_boolean() ||
      !result.value.get<bool>()) {
    qDebug().noquote() << "Could not launch " + address;
  }
  co_return true;
}

QCoro::Task<bool> ReportExportService::exportToCSV(std::vector<ReportSummary> stats, std::vector<RevenueData> trends) {
  QString csv = _generateCSVString(stats, trends);
  QCoro::Task<bool> saving = _saveAndOpenNative(std::move(csv));
  co_return co_await std::move(saving);
}
