// Page 7 of the main layout: the signed-in account, three notification
// switches that only change their own look, the clinic's details with their
// dialog, the dark-mode switch and, below desktop width, "Logout Session".
#pragma once

#include <QPointer>
#include <QWidget>
#include <QCoro/QCoroTask>

#include "widgets/responsive.h"

class ClinicInfoCard;
class QGridLayout;
class QVBoxLayout;
class SettingsSection;
class SettingsTile;
struct AuthState;
struct SettingsState;

namespace ui {
class InkWell;
class ModalDialog;
class ScrollArea;
class ToggleSwitch;
}  // namespace ui

class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFirstColumnWidth = 600;
  static constexpr int kSecondColumnWidth = 400;
  static constexpr int kGap = 24;
  // Shown when there is no user record or it has no e-mail address.
  static inline const QString kPlaceholderEmail = QStringLiteral("admin@toravin.example");

  explicit SettingsPage(QWidget* parent = nullptr);

  bool emailNotifications() const { return emailNotifications_; }
  bool smsAlerts() const { return smsAlerts_; }
  bool pushNotifications() const { return pushNotifications_; }
  Responsive::WidthClass widthClass() const { return class_; }
  ui::ScrollArea* scrollArea() const { return scroll_; }
  // Null at desktop width.
  ui::InkWell* logoutButton() const;

  // The account entry's texts for `state`.
  static QString accountTitle(const AuthState& state);
  static QString accountSubtitle(const AuthState& state);

  ui::ModalDialog* _showEditClinicDialog();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildFirstColumn();
  QWidget* buildSecondColumn();
  ui::ToggleSwitch* flagSwitch(bool* flag, const char* name);
  void applyWidthClass(bool force);
  void arrangeColumns();
  void showAccount(const AuthState& state);
  void showClinic(const SettingsState& state);
  void showTheme();
  QCoro::Task<> _logout();

  bool emailNotifications_ = true;
  bool smsAlerts_ = false;
  bool pushNotifications_ = true;
  bool loggingOut_ = false;
  QVBoxLayout* column_;
  QWidget* columns_;
  QGridLayout* columnsGrid_;
  QWidget* first_;
  QWidget* second_;
  bool sideBySide_ = false;
  bool arranged_ = false;
  SettingsTile* account_;
  ui::ToggleSwitch* darkMode_;
  ClinicInfoCard* clinicName_;
  ClinicInfoCard* location_;
  ClinicInfoCard* hours_;
  QWidget* logoutRoom_;
  ui::InkWell* logout_;
  ui::ScrollArea* scroll_;
  Responsive::WidthClass class_ = Responsive::WidthClass::Mobile;
  bool classApplied_ = false;
};
