// A patient's dental chart, pushed as a page: the patient in the top bar, the
// condition counts, then the two arch rows of tooth tiles with a legend and
// the selected tooth's panel, or the carousel of single teeth. "Save Chart"
// sends the whole chart; the reset sets all 32 teeth to healthy. The chart
// lives in the application-wide chart holder; this page shows it only while
// it is this patient's.
#pragma once

#include <array>

#include <QPointer>
#include <QWidget>
#include <QCoro/QCoroTask>

#include "core/models/patient_model.h"
#include "core/providers/dental_chart_provider.h"

class ChartKeyFiguresBar;
class DiagnosisChip;
class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;
class SelectedToothInspector;
class ToothCarouselView;
class ToothRenderWidget;

namespace ui {
class Card;
class CircularProgressIndicator;
class IconButton;
class IconView;
class InkWell;
class ScrollArea;
class TextLabel;
}  // namespace ui

class DentalChartScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kSideBySide = QStringLiteral("Side by Side");
  static inline const QString kCarousel = QStringLiteral("Carousel");
  static inline const QString kSaved = QStringLiteral("Dental chart saved successfully!");
  static inline const QString kSaveFailed = QStringLiteral("Failed to save chart");

  explicit DentalChartScreen(const Patient& patient, QWidget* parent = nullptr);

  const Patient& patient() const { return patient_; }
  void setViewMode(const QString& mode);
  // The held chart is this patient's.
  bool showsChart() const;
  // Out of line: reading the QPointer needs the carousel's whole type, which pushers lack.
  ToothCarouselView* carousel() const;
  ToothRenderWidget* tile(int toothNumber) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildTopBar();
  QWidget* _buildViewToggleBtn(const QString& label, const QString& icon);
  QWidget* _buildKpiSummaryBar();
  QWidget* _buildArchHeader(const QString& text);
  QWidget* _buildUpperArchRow();
  QWidget* _buildMidlineBitePlane();
  QWidget* _buildLowerArchRow();
  QWidget* buildArchRow(int first);
  QWidget* _buildLegendBar();
  QWidget* _buildSelectedToothInspector();
  void _openToothDiagnosis(const ToothRecord& tooth);

  void rebuild(const DentalChartState& state);
  void showViewButtons();
  void applyWidth();
  QCoro::Task<> _saveChart();
  void _confirmReset();
  QCoro::Task<> _reset();
  QCoro::Task<> _updateTooth(ToothUpdate update);
  void showFailure();

  Patient patient_;
  QString _viewMode = kSideBySide;
  bool fetchQueued_ = false;
  bool saving_ = false;     // "Save Chart" waits for its answer
  bool resetting_ = false;  // the reset's confirmation or save is running

  QVBoxLayout* barLayout_ = nullptr;
  QHBoxLayout* titleRow_ = nullptr;
  QWidget* actions_ = nullptr;
  ui::InkWell* sideBySideButton_ = nullptr;
  ui::InkWell* carouselButton_ = nullptr;
  ui::IconButton* resetButton_ = nullptr;
  ui::InkWell* saveButton_ = nullptr;
  ui::IconView* saveIcon_ = nullptr;
  ui::CircularProgressIndicator* saveSpinner_ = nullptr;
  ui::TextLabel* saveLabel_ = nullptr;

  QStackedWidget* body_ = nullptr;
  QWidget* loading_ = nullptr;
  ui::ScrollArea* scroll_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* notLoaded_ = nullptr;
  ChartKeyFiguresBar* keyFigures_ = nullptr;
  QWidget* archView_ = nullptr;
  std::array<ToothRenderWidget*, 32> tiles_{};
  SelectedToothInspector* inspector_ = nullptr;
  QPointer<ToothCarouselView> carousel_;
};
