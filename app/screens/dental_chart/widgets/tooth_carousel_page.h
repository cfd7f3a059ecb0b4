// One page of the tooth carousel: the tooth card (name, jaw, large drawing,
// the cross of five surface buttons) beside the diagnosis panel (condition
// chips, planned treatment, notes, the invoice button). Every choice and every
// keystroke goes out through `onUpdate` at once; a new record handed in
// updates the page in place, so a field being typed into keeps its cursor.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "core/models/dental_chart_model.h"
#include "core/providers/dental_chart_provider.h"
#include "screens/dental_chart/widgets/large_tooth_painter.h"

class ChartTextField;
class ConditionChipPicker;

namespace ui {
class Card;
class InkWell;
class TextLabel;
class TextButton;
}  // namespace ui

class ToothCarouselPage : public QWidget {
  Q_OBJECT
 public:
  using OnUpdate = std::function<void(const ToothUpdate&)>;
  // The grey of a missing tooth's circle; its text takes the theme's shade of it.
  static constexpr QRgb kExtractedGrey = 0xFF9E9E9E;

  ToothCarouselPage(const ToothRecord& tooth, OnUpdate onUpdate, QWidget* parent = nullptr);

  void setTooth(const ToothRecord& tooth);
  const ToothRecord& tooth() const { return tooth_; }

 private:
  QWidget* _buildToothCard();
  QWidget* _buildLargeToothVisual();
  QWidget* _buildSurfaceCrossInteractive();
  ui::InkWell* _buildSurfaceBtn(const QString& code, QSize size);
  QWidget* _buildDiagnosisPanel();
  void toggleSurface(const QString& code);
  void chooseCondition(ToothCondition condition);
  void refresh();
  void send(ToothCondition condition, const QStringList& surfaces, const QString& notes, const QString& planned);

  ToothRecord tooth_;
  OnUpdate onUpdate_;
  QWidget* card_ = nullptr;
  QWidget* panel_ = nullptr;
  ui::Card* cardFrame_ = nullptr;
  ui::Card* numberChip_ = nullptr;
  QWidget* visual_ = nullptr;
  std::vector<ui::InkWell*> surfaceButtons_;
  ConditionChipPicker* conditionChips_ = nullptr;
  ChartTextField* treatmentField_ = nullptr;
  ChartTextField* notesField_ = nullptr;
  ui::TextButton* invoiceButton_ = nullptr;
};
