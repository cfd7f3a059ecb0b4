/*
 * Builds one settings row on an ink well: a 40 by 40 tinted square with a centred 20 px icon, a
 * bold title over a subtitle of at most two lines, and the caller's trailing widget if one is
 * given. Taps are taken only when a tap action exists, and that action runs on the well's clicked
 * signal. The setters and getters read and write the two labels directly.
 */
#include "screens/settings/widgets/settings_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

SettingsTile::SettingsTile(const QString& icon, const QString& title, const QString& subtitle, QWidget* trailing,
                           std::function<void()> onTap, QWidget* parent)
    : ui::InkWell(parent), trailing_(trailing) {
  setObjectName("settingsTile");
  setCornerRadius(24);
  // This reads onTap before the click connection at the end moves it away, so a tile built without
  // an action stays inert.
  setInteractive(bool(onTap));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 20, 20, 20);
  row->setSpacing(0);
  auto* square = new ui::Card(this);
  square->setCornerRadius(12);
  square->setFill(ui::primaryAt(0.1));
  square->setFixedSize(40, 40);
  square->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  squareLayout->addWidget(new ui::IconView(icon, 20, ui::primaryAt(1.0), square), 0, Qt::AlignCenter);
  row->addWidget(square, 0, Qt::AlignVCenter);
  row->addSpacing(16);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  title_ = new ui::TextLabel(title, {16, QFont::DemiBold}, {}, this);
  title_->setObjectName("tileTitle");
  subtitle_ = new ui::ElidedLabel(
      subtitle, {13}, [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.6); }, this);
  subtitle_->setObjectName("tileSubtitle");
  subtitle_->setMaxLines(2);
  // Both labels pass mouse events through to the well. Their ignored horizontal policy keeps long
  // text from widening the row, so the subtitle elides instead.
  for (QWidget* label : {static_cast<QWidget*>(title_), static_cast<QWidget*>(subtitle_)}) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(label);
  }
  row->addLayout(texts, 1);
  if (trailing_) {
    row->addSpacing(12);
    row->addWidget(trailing_, 0, Qt::AlignVCenter);
  }
  if (onTap) connect(this, &ui::InkWell::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

// The chevron has no parent until a tile's layout adopts it as the trailing widget, and it lets
// taps fall through to the row.
QWidget* SettingsTile::chevron() {
  auto* icon = new ui::IconView("chevron_right", 24,
                                [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outline, 0.5); });
  icon->setObjectName("chevron");
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  return icon;
}

void SettingsTile::setTitle(const QString& title) { title_->setText(title); }

void SettingsTile::setSubtitle(const QString& subtitle) { subtitle_->setText(subtitle); }

QString SettingsTile::title() const { return title_->text(); }

QString SettingsTile::subtitle() const { return subtitle_->text(); }
