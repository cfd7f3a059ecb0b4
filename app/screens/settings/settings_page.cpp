/*
 * Builds the settings page: a header, a grid of two section columns inside a fade-in, and a logout
 * row, all inside a scroll area, with account, clinic and theme texts kept current through
 * provider watches. Responsiveness runs in two steps. Resize and show events call applyWidthClass,
 * which sets the margins and the logout visibility for the width class. A resize filter on
 * columns_ calls arrangeColumns, which places the columns side by side or stacked. Each step
 * returns early when what it depends on is unchanged.
 */
#include "screens/settings/settings_page.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/providers/auth_provider.h"
#include "core/providers/settings_provider.h"
#include "core/providers/theme_provider.h"
#include "screens/settings/widgets/clinic_details_dialog.h"
#include "screens/settings/widgets/clinic_info_card.h"
#include "screens/settings/widgets/settings_section.h"
#include "screens/settings/widgets/settings_tile.h"
#include "state/state_container.h"
#include "toravin_admin_app.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/scroll_area.h"
#include "ui/text_label.h"
#include "ui/toggle_switch.h"
#include "widgets/animated_fade_in.h"
#include "widgets/standard_page_header.h"

namespace {

const QColor kLogoutRed = QColor::fromRgba(0xFFFF5252);
const QString kSettingsFamily = QStringLiteral("Plus Jakarta Sans");
// Every shadowed card reserves this many pixels around its panel, so the offsets below are a
// visible spacing minus or plus this room.
constexpr int kSettingsRoom = SettingsSection::kShadowRoom;

}  // namespace

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("settingsPage");
  auto* content = new QWidget();
  column_ = new QVBoxLayout(content);
  column_->setSpacing(0);
  // The section cards keep room for their shadows around them; the page's
  // sides give that room back, and what has no shadow stands in by as much.
  auto* header = new StandardPageHeader("Settings", "Clinic configuration", content);
  header->setContentsMargins(kSettingsRoom, 0, kSettingsRoom, 0);
  column_->addWidget(header);
  column_->addSpacing(32);

  columns_ = new QWidget();
  columns_->setObjectName("settingsColumns");
  columnsGrid_ = new QGridLayout(columns_);
  columnsGrid_->setContentsMargins(0, 0, 0, 0);
  // Each column carries the room on both of its sides, so subtracting twice the room leaves
  // exactly kGap, 24 pixels, between the two visible panels.
  columnsGrid_->setHorizontalSpacing(kGap - 2 * kSettingsRoom);
  columnsGrid_->setVerticalSpacing(kGap);
  first_ = buildFirstColumn();
  second_ = buildSecondColumn();
  columns_->installEventFilter(this);
  column_->addWidget(new AnimatedFadeIn(columns_, {0, 30}, content));

  logoutRoom_ = new QWidget(content);
  auto* logoutColumn = new QVBoxLayout(logoutRoom_);
  logoutColumn->setContentsMargins(kSettingsRoom, 24, kSettingsRoom, 40);
  logout_ = new ui::InkWell(logoutRoom_);
  logout_->setObjectName("logoutSessionButton");
  logout_->setCornerRadius(16);
  logout_->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  logout_->setBorder(ui::fixedColor(ui::withAlpha(kLogoutRed, 0.3)), 1);
  logout_->setInkColor(ui::fixedColor(kLogoutRed));
  logout_->setFixedHeight(56);
  auto* logoutRow = new QHBoxLayout(logout_);
  logoutRow->addStretch(1);
  logoutRow->addWidget(new ui::IconView("logout", 20, ui::fixedColor(kLogoutRed), logout_));
  logoutRow->addSpacing(8);
  logoutRow->addWidget(new ui::TextLabel("Logout Session", {15, QFont::Bold}, ui::tintTextColor(kLogoutRed), logout_));
  logoutRow->addStretch(1);
  // The returned task is not kept; repeated clicks are absorbed by the loggingOut_ guard inside.
  connect(logout_, &ui::InkWell::clicked, this, [this] { _logout(); });
  logoutColumn->addWidget(logout_);
  column_->addWidget(logoutRoom_);
  column_->addStretch(1);

  scroll_ = new ui::ScrollArea(content, this);
  scroll_->setObjectName("settingsScroll");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);

  // Each watch re-runs its handler on every change and returns the holder, whose current state is
  // shown once right away.
  const AuthNotifier& auth = state::watch(this, authProvider, [this](const AuthState& s) { showAccount(s); });
  showAccount(auth.state());
  const SettingsNotifier& settings =
      state::watch(this, settingsProvider, [this](const SettingsState& s) { showClinic(s); });
  showClinic(settings.state());
  state::watch(this, themeProvider, [this](const AppThemeMode&) { showTheme(); });
  showTheme();
  // Forced, so the first call sets the margins and arranges the columns before any resize or show
  // event has happened.
  applyWidthClass(true);
}

QWidget* SettingsPage::buildFirstColumn() {
  auto* column = new QWidget(columns_);
  column->setObjectName("settingsFirstColumn");
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  account_ = new SettingsTile("person", {}, {}, SettingsTile::chevron(), [] {});
  account_->setObjectName("accountTile");
  auto* security =
      new SettingsTile("lock", "Password & Security", "Encrypted JWT session active", SettingsTile::chevron(), [] {});
  security->setObjectName("securityTile");
  layout->addWidget(new SettingsSection("ACCOUNT & SECURITY", {account_, security}, column));

  auto* email = new SettingsTile("email", "Email Notifications", "Daily summary and critical alerts",
                                 flagSwitch(&emailNotifications_, "emailSwitch"));
  auto* sms = new SettingsTile("chat_bubble_outline", "SMS & WhatsApp Alerts",
                               "Automated booking reminders for patients", flagSwitch(&smsAlerts_, "smsSwitch"));
  auto* push =
      new SettingsTile("notifications_active", "Push Notifications", "Real-time WebSocket alerts on desktop & mobile",
                       flagSwitch(&pushNotifications_, "pushSwitch"));
  layout->addWidget(new SettingsSection("NOTIFICATIONS", {email, sms, push}, column));
  return column;
}

QWidget* SettingsPage::buildSecondColumn() {
  auto* column = new QWidget(columns_);
  column->setObjectName("settingsSecondColumn");
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* clinic = new QWidget();
  clinic->setObjectName("clinicInformation");
  auto* clinicColumn = new QVBoxLayout(clinic);
  clinicColumn->setContentsMargins(20, 20, 20, 20);
  clinicColumn->setSpacing(12);
  clinicName_ = new ClinicInfoCard("Clinic Name", {}, "business", clinic);
  clinicName_->setObjectName("clinicNameInfo");
  location_ = new ClinicInfoCard("Location", {}, "location_on", clinic);
  location_->setObjectName("locationInfo");
  hours_ = new ClinicInfoCard("Operating Hours", {}, "access_time", clinic);
  hours_->setObjectName("hoursInfo");
  for (QWidget* w : {clinicName_, location_, hours_}) clinicColumn->addWidget(w);
  clinicColumn->addSpacing(8);
  auto* edit = new ui::InkWell(clinic);
  edit->setObjectName("editClinicButton");
  edit->setCornerRadius(12);
  edit->setBorder(ui::primaryAt(1.0), 1);
  edit->setInkColor(ui::primaryAt(1.0));
  edit->setFixedHeight(48);
  auto* editRow = new QHBoxLayout(edit);
  auto* editLabel = new ui::TextLabel("Edit Clinic Details", {14, QFont::Bold}, ui::primaryTextColor(), edit);
  // The label's font is set again on every theme change, pinned to the settings font family.
  ui::bindTheme(editLabel, [editLabel](const ui::ThemeData&) {
    editLabel->setFont(ui::fontFor({14, QFont::Bold}, kSettingsFamily));
  });
  editRow->addWidget(editLabel, 0, Qt::AlignCenter);
  connect(edit, &ui::InkWell::clicked, this, [this] { _showEditClinicDialog(); });
  clinicColumn->addWidget(edit);
  layout->addWidget(new SettingsSection("CLINIC INFORMATION", {clinic}, column));

  // Its state comes from showTheme; a toggle goes to the theme provider, whose watch then calls
  // showTheme back.
  darkMode_ = new ui::ToggleSwitch(false);
  darkMode_->setObjectName("darkModeSwitch");
  connect(darkMode_, &ui::ToggleSwitch::toggled, this, [](bool on) { state::read(themeProvider).toggleTheme(on); });
  auto* dark = new SettingsTile("dark_mode", "Dark Mode", "Switch between light and dark visual aesthetics", darkMode_);
  dark->setObjectName("darkModeTile");
  auto* language = new SettingsTile("language", "Language", "English (United States)", SettingsTile::chevron(), [] {});
  language->setObjectName("languageTile");
  layout->addWidget(new SettingsSection("SYSTEM PREFERENCES", {dark, language}, column));
  return column;
}

ui::ToggleSwitch* SettingsPage::flagSwitch(bool* flag, const char* name) {
  // The flag pointer has to stay valid as long as the switch; here it points at a member of this
  // page.
  auto* toggle = new ui::ToggleSwitch(*flag);
  toggle->setObjectName(name);
  connect(toggle, &ui::ToggleSwitch::toggled, this, [flag](bool on) { *flag = on; });
  return toggle;
}

// Visibility is tested relative to this page, so the result follows the width class even while the
// page itself is hidden.
ui::InkWell* SettingsPage::logoutButton() const { return logoutRoom_->isVisibleTo(this) ? logout_ : nullptr; }

QString SettingsPage::accountTitle(const AuthState& state) {
  // A missing user and a user with an empty name both fall back to "Clinic Staff".
  if (!state.user || state.user->name().isEmpty()) return QStringLiteral("Clinic Staff");
  return state.user->name();
}

QString SettingsPage::accountSubtitle(const AuthState& state) {
  const QString role = state.user ? state.user->role().toUpper() : QStringLiteral("ADMIN");
  const QString email = state.user && !state.user->email().isEmpty() ? state.user->email() : kPlaceholderEmail;
  // For example, role "doctor" with an empty e-mail gives "DOCTOR • " followed by
  // kPlaceholderEmail; with no user at all the role is "ADMIN".
  return role + QStringLiteral(" • ") + email;
}

void SettingsPage::showAccount(const AuthState& state) {
  account_->setTitle(accountTitle(state));
  account_->setSubtitle(accountSubtitle(state));
}

void SettingsPage::showClinic(const SettingsState& state) {
  const ClinicSettings& s = state.settings;
  clinicName_->setValue(s.clinicName());
  location_->setValue(s.address());
  hours_->setValue(s.openingTime() + QStringLiteral(" - ") + s.closingTime());
}

void SettingsPage::showTheme() {
  // A theme that follows the system shows the switch off.
  darkMode_->setChecked(state::read(themeProvider).state() == AppThemeMode::Dark);
}

ui::ModalDialog* SettingsPage::_showEditClinicDialog() { return ClinicDetailsDialog::open(this); }

QCoro::Task<> SettingsPage::_logout() {
  // A second click while the first sign-out is still awaited returns at once.
  if (loggingOut_) co_return;
  loggingOut_ = true;
  // Both pointers are taken before the await: the page may be destroyed while signing out, and the
  // navigator is found through the page.
  QPointer<SettingsPage> self(this);
  QPointer<ui::Navigator> navigator = ui::Navigator::of(this);
  QCoro::Task<> signingOut = state::read(authProvider).logout();
  co_await std::move(signingOut);
  // The root has usually replaced the main layout by now; either way the
  // sign-in screen stands alone.
  ToravinAdminApp::showSignedOut(navigator);
  // Reset only if the page survived; a destroyed page has no flag left to clear.
  if (self) self->loggingOut_ = false;
}

void SettingsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidthClass(false);
}

void SettingsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyWidthClass(false);
}

bool SettingsPage::eventFilter(QObject* watched, QEvent* event) {
  // Only resizes of the columns container count, because the side-by-side choice depends on its
  // width, not the page's.
  if (watched == columns_ && event->type() == QEvent::Resize) arrangeColumns();
  return QWidget::eventFilter(watched, event);
}

void SettingsPage::applyWidthClass(bool force) {
  const Responsive::WidthClass next = Responsive::classFor(Responsive::widthOf(this));
  // The class decides only margins, logout visibility and column widths, so an unchanged class
  // needs no work unless forced.
  if (!force && classApplied_ && next == class_) return;
  class_ = next;
  classApplied_ = true;
  const bool desktop = class_ == Responsive::WidthClass::Desktop;
  const int margin = desktop ? 40 : 20;
  // Margins are 40 at desktop width and 20 below it, less the shadow room, so the panel edges, not
  // their shadows, sit 40 or 20 pixels in.
  column_->setContentsMargins(margin - kSettingsRoom, margin, margin - kSettingsRoom, margin);
  logoutRoom_->setVisible(!desktop);
  // Cleared so arrangeColumns applies fixed or free widths again even when the side-by-side choice
  // stays the same.
  arranged_ = false;
  arrangeColumns();
}

void SettingsPage::arrangeColumns() {
  const bool desktop = class_ == Responsive::WidthClass::Desktop;
  // Side by side only at desktop width and when both fit.
  const bool sideBySide =
      desktop && columns_->width() - 2 * kSettingsRoom >= kFirstColumnWidth + kGap + kSecondColumnWidth;
  // Returns early when already arranged and the choice is unchanged, which covers most resize
  // events.
  if (arranged_ && sideBySide == sideBySide_) return;
  arranged_ = true;
  sideBySide_ = sideBySide;
  columnsGrid_->removeWidget(first_);
  columnsGrid_->removeWidget(second_);
  if (desktop) {
    // Desktop columns get fixed widths widened by the room on both sides, so the first is 600 plus
    // twice the room.
    first_->setFixedWidth(kFirstColumnWidth + 2 * kSettingsRoom);
    second_->setFixedWidth(kSecondColumnWidth + 2 * kSettingsRoom);
  } else {
    // Below desktop width the fixed widths are lifted so stacked columns fill the page.
    first_->setMinimumWidth(0);
    first_->setMaximumWidth(QWIDGETSIZE_MAX);
    second_->setMinimumWidth(0);
    second_->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  // Left-top alignment keeps the fixed-width columns from being centred in wider cells; an empty
  // alignment lets stacked columns stretch.
  const Qt::Alignment align = desktop ? Qt::AlignLeft | Qt::AlignTop : Qt::Alignment();
  if (sideBySide) {
    columnsGrid_->addWidget(first_, 0, 0, align);
    columnsGrid_->addWidget(second_, 0, 1, align);
    // Column 1 takes all spare width, and with left alignment the second panel stays right after
    // the gap instead of drifting away from the first.
    columnsGrid_->setColumnStretch(1, 1);
  } else {
    columnsGrid_->addWidget(first_, 0, 0, align);
    columnsGrid_->addWidget(second_, 1, 0, align);
    // Reset so the stacked layout has no stretching empty column beside column 0.
    columnsGrid_->setColumnStretch(1, 0);
  }
}
