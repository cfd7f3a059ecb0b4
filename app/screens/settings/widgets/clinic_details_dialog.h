// The clinic-details dialog: six fields filled from the settings holder's
// current details; "Save Details" sends them trimmed and closes with a snack
// bar telling how it went.
#pragma once

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "core/models/clinic_settings_model.h"
#include "ui/card.h"

class CustomTextField;
class PrimaryButton;

namespace ui {
class ModalDialog;
class TextButton;
}  // namespace ui

class ClinicDetailsDialog : public ui::Card {
  Q_OBJECT
 public:
  static constexpr int kContentWidth = 450;

  explicit ClinicDetailsDialog(const ClinicSettings& settings, QWidget* parent = nullptr);

  // Opens the dialog over the window that holds `place`, filled from the
  // settings holder as it is now.
  static ui::ModalDialog* open(QWidget* place);

  // The update as sent: the six texts trimmed, in their fixed order.
  static nlohmann::ordered_json settingsBody(const QString& clinicName, const QString& address, const QString& phone,
                                             const QString& email, const QString& openingTime,
                                             const QString& closingTime);

  bool isSaving() const { return _isSaving; }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 protected:
  // Enter in a field saves, as the button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CustomTextField* field(const QString& label, const QString& icon, const QString& text, const char* name);
  void _close();
  bool _isShown() const;
  QCoro::Task<> _save();

  bool _isSaving = false;
  QWidget* header_;
  QWidget* body_;
  QWidget* actions_;
  CustomTextField* name_;
  CustomTextField* address_;
  CustomTextField* phone_;
  CustomTextField* email_;
  CustomTextField* opening_;
  CustomTextField* closing_;
  ui::TextButton* cancel_;
  PrimaryButton* save_;
};
