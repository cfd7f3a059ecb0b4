// A labelled single-line field with a leading icon; a password field hides its
// text and offers an eye to show it.
#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "ui/text_controller.h"

class QLineEdit;

namespace ui {
class IconButton;
}

class CustomTextField : public QWidget {
  Q_OBJECT
 public:
  enum class KeyboardType { Text, EmailAddress, Phone, Number, Decimal };

  struct Params {
    QString label;
    QString hint;
    QString leadingIcon;  // a Material icon name
    bool isPassword = false;
    ui::TextController* controller = nullptr;  // the form's; never deleted here
    KeyboardType keyboardType = KeyboardType::Text;
    std::function<void(const QString&)> onChanged;    // every edit by the user
    std::function<void(const QString&)> onSubmitted;  // Enter
  };

  static constexpr int kFieldHeight = 56;
  // The leading icon's place in the field, which the form's pickers share.
  static constexpr int kIconInset = 12;
  static constexpr int kIconSize = 24;
  static constexpr int kIconGap = 12;

  explicit CustomTextField(Params params, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  ui::TextController* controller() const { return controller_; }
  QLineEdit* lineEdit() const { return edit_; }
  // Another `isPassword` adds or removes the eye; the hiding stays as it is.
  void setPassword(bool isPassword);
  bool isPassword() const { return params_.isPassword; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyObscure();
  void submit();
  void applyTheme();

  Params params_;
  bool _obscureText;
  QPointer<ui::TextController> controller_;
  QWidget* box_;
  QLineEdit* edit_;
  ui::IconButton* eye_;
};
