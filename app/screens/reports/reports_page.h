// Page 6 of the main layout: the report as the report holder keeps it, in
// summary cards and two charts, with the CSV export. It starts no fetch.
#pragma once

#include <vector>

#include <QWidget>
#include <QCoro/QCoroTask>

#include "widgets/responsive.h"

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class ReportExportButton;
class ReportStatCard;
class RevenueTrendChart;
class TreatmentPieChart;
struct ReportState;

namespace ui {
class ScrollArea;
}

class ReportsPage : public QWidget {
  Q_OBJECT
 public:
  // Milliseconds that _handleExport waits before it reads the report and exports it.
  static constexpr int kExportDelayMs = 1000;

  explicit ReportsPage(QWidget* parent = nullptr);

  bool isExporting() const { return isExporting_; }
  Responsive::WidthClass widthClass() const { return class_; }
  ReportExportButton* exportButton() const { return export_; }
  const std::vector<ReportStatCard*>& statCards() const { return cards_; }
  RevenueTrendChart* revenueChart() const { return revenue_; }
  TreatmentPieChart* pieChart() const { return pie_; }
  ui::ScrollArea* scrollArea() const { return scroll_; }

  // Does nothing while an export is running; otherwise it waits kExportDelayMs, saves the current
  // report as CSV and shows a snack bar if the file was saved.
  QCoro::Task<> _handleExport();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyWidthClass(bool force);
  void showStats(const ReportState& state);
  void arrangeStats();
  void arrangeCharts();
  void setExporting(bool exporting);

  bool isExporting_ = false;
  QVBoxLayout* column_;
  QHBoxLayout* headerRow_;
  QWidget* belowHeader_;
  QVBoxLayout* belowHeaderLayout_;
  ReportExportButton* export_;
  // The shadow wrapper around export_; this is what moves between headerRow_ and
  // belowHeaderLayout_.
  QWidget* exportRoom_;
  QWidget* stats_;
  QGridLayout* statsGrid_;
  // Deleted and created again by showStats on each report state; statCards() returns the current
  // set.
  std::vector<ReportStatCard*> cards_;
  QWidget* charts_;
  QGridLayout* chartsGrid_;
  RevenueTrendChart* revenue_;
  TreatmentPieChart* pie_;
  ui::ScrollArea* scroll_;
  // Starts as Mobile and holds the applied class once classApplied_ is true.
  Responsive::WidthClass class_ = Responsive::WidthClass::Mobile;
  // False until the first applyWidthClass, which the constructor forces.
  bool classApplied_ = false;
};
