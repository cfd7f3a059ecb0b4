// The modal dialog in which one tooth's diagnosis is recorded: condition,
// affected surfaces, planned treatment and notes. It edits a copy and hands
// the values over only when "Save Tooth Diagnosis" is pressed.
#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QStringList>

#include "core/models/dental_chart_model.h"
#include "ui/card.h"

class ChartTextField;
class ConditionChipPicker;
class DiagnosisChip;
class QVBoxLayout;

namespace ui {
class ModalDialog;
class TextLabel;
class TextButton;
}  // namespace ui

struct ToothDiagnosis {
  ToothCondition condition = ToothCondition::healthy;
  QStringList surfaces;
  QString notes;
  QString plannedTreatment;
};

class ToothDiagnosisDialog : public ui::Card {
  Q_OBJECT
 public:
  using OnSave = std::function<void(const ToothDiagnosis&)>;
  static constexpr int kWidth = 520;
  static constexpr int kMaxHeight = 700;

  ToothDiagnosisDialog(const ToothRecord& tooth, const QString& patientName, OnSave onSave, QWidget* parent = nullptr);

  // Opens the dialog over the window that holds `place`; a tap outside closes it unsaved.
  static ui::ModalDialog* open(QWidget* place, const ToothRecord& tooth, const QString& patientName, OnSave onSave);

  ToothCondition selectedCondition() const { return _selectedCondition; }
  void _toggleSurface(const QString& code);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 private:
  QWidget* buildHeader(const QString& patientName);
  void chooseCondition(ToothCondition condition);
  void refresh();
  void save();
  void createInvoice();
  void close();

  ToothRecord tooth_;
  OnSave onSave_;
  ToothCondition _selectedCondition;
  QStringList _selectedSurfaces;
  bool done_ = false;  // saved or closed: every later press is ignored
  QPointer<QWidget> place_;

  QWidget* header_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* footer_ = nullptr;
  ui::Card* numberBox_ = nullptr;
  ui::TextLabel* numberText_ = nullptr;
  ConditionChipPicker* conditionChips_ = nullptr;
  QWidget* surfaceSection_ = nullptr;
  std::vector<DiagnosisChip*> surfaceChips_;
  ChartTextField* treatmentField_ = nullptr;
  ChartTextField* notesField_ = nullptr;
  ui::TextButton* invoiceButton_ = nullptr;
};
