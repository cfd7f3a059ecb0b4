// The form that adds a treatment to the catalogue or edits one, shown inside
// the treatments page in place of its header and list.
#pragma once

#include <functional>
#include <optional>

#include <QWidget>
#include <QCoro/QCoroTask>

#include "core/models/treatment_model.h"

namespace ui {
class CircularProgressIndicator;
class InkWell;
class TextController;
class TextLabel;
class ToggleSwitch;
}  // namespace ui

class AddTreatmentPage : public QWidget {
  Q_OBJECT
 public:
  // `onCancel` closes the form; `treatment` present: edit mode.
  AddTreatmentPage(std::function<void()> onCancel, std::optional<Treatment> treatment, QWidget* parent = nullptr);

  bool isEditMode() const { return treatment_.has_value(); }
  bool isLoading() const { return _isLoading; }
  // The record the fields describe now, as a save would send it.
  Treatment recordFromFields() const;
  // The page has taken the form away: a save that ends later shows nothing.
  void dismiss() { dismissed_ = true; }

  ui::InkWell* saveButton() const { return save_; }

 protected:
  // Enter in a single-line field saves, as the button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QCoro::Task<> _submit();
  void setLoading(bool loading);
  void close();

  std::function<void()> onCancel_;
  std::optional<Treatment> treatment_;
  ui::TextController* _nameController;
  ui::TextController* _descriptionController;
  ui::TextController* _categoryController;
  ui::TextController* _costController;
  ui::TextController* _durationController;
  bool _isActive = true;
  bool _isLoading = false;
  bool dismissed_ = false;
  ui::ToggleSwitch* switch_;
  ui::InkWell* save_;
  ui::TextLabel* saveLabel_;
  ui::CircularProgressIndicator* spinner_;
};
