// The doctor form shown inside the doctors page: registers a new doctor or
// edits one, with a photo and two document pictures, and sends it through
// the doctors holder. It closes itself (onCancel) after a successful save.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>
#include <QCoro/QCoroTask>

#include "core/models/doctor_model.h"
#include "core/providers/doctors_provider.h"

class CustomTextField;
class ProfilePhotoPicker;
class QBoxLayout;
class UploadTile;

namespace ui {
class CircularProgressIndicator;
class InkWell;
class TextController;
class TextLabel;
}  // namespace ui

class AddDoctorPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTwoColumnsMin = 600;
  static constexpr int kSnackMs = 4000;

  AddDoctorPage(std::function<void()> onCancel, std::optional<DoctorModel> doctor, QWidget* parent = nullptr);
  ~AddDoctorPage() override;

  // A whole decimal number with an optional sign and blanks around it; none
  // for anything else, or beyond what the holder can carry.
  static std::optional<std::int64_t> parseNumber(const QString& text);

  bool isEditMode() const { return doctor_.has_value(); }
  bool isLoading() const { return _isLoading; }
  // Whether the name/e-mail fields and the document tiles stand side by side.
  bool isTwoColumn() const { return twoColumns_; }
  ui::TextController* controller(const char* name) const;
  const std::optional<PickedFile>& picked(const QString& slot) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Enter in a single-line field saves, as the button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QCoro::Task<> _pickImage(QString slot);
  QCoro::Task<> _submit();
  void setLoading(bool loading);
  void applyColumns(int available);
  void showSnack(const QString& message);
  DoctorInput input() const;

  std::function<void()> onCancel_;
  std::optional<DoctorModel> doctor_;
  ui::TextController* _nameController;
  ui::TextController* _emailController;
  ui::TextController* _passwordController;
  ui::TextController* _ageController;
  ui::TextController* _degreeController;
  ui::TextController* _experienceController;
  ui::TextController* _feeController;
  ui::TextController* _phoneController;
  std::optional<PickedFile> _degreeImage;
  std::optional<PickedFile> _nicImage;
  std::optional<PickedFile> _profileImage;
  bool _isLoading = false;
  bool twoColumns_ = true;

  QWidget* card_ = nullptr;
  QBoxLayout* nameEmailRow_ = nullptr;
  QBoxLayout* tilesRow_ = nullptr;
  ProfilePhotoPicker* photo_ = nullptr;
  UploadTile* degreeTile_ = nullptr;
  UploadTile* nicTile_ = nullptr;
  ui::InkWell* saveButton_ = nullptr;
  ui::TextLabel* saveLabel_ = nullptr;
  ui::CircularProgressIndicator* saveSpinner_ = nullptr;
};
