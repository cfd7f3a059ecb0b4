/*
 * Lays out a rounded, bordered card with an icon beside a small muted label over a bold, wrapping
 * value. Only the value can change after construction, through setValue.
 */
#include "screens/settings/widgets/clinic_info_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/icon_view.h"
#include "ui/text_label.h"

ClinicInfoCard::ClinicInfoCard(const QString& label, const QString& value, const QString& icon, QWidget* parent)
    : ui::Card(parent) {
  setObjectName("clinicInfoCard");
  setCornerRadius(16);
  setFill([](const ui::ThemeData& t) {
    // Dark themes use surfaceContainer, light ones surfaceContainerHighest.
    return t.isDark() ? t.colorScheme.surfaceContainer : t.colorScheme.surfaceContainerHighest;
  });
  setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); }, 1);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 20, 20, 20);
  row->setSpacing(16);
  row->addWidget(new ui::IconView(icon, 20, ui::primaryAt(1.0), this), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  label_ = new ui::TextLabel(label, {12, QFont::Medium}, ui::mutedTextColor(), this);
  value_ = new ui::TextLabel(value, {14, QFont::Bold}, {}, this);
  value_->setObjectName("infoValue");
  value_->setWordWrap(true);
  // Ignored horizontally so a long value wraps within the width the card is given instead of
  // widening it.
  value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(label_);
  texts->addWidget(value_);
  row->addLayout(texts, 1);
}

void ClinicInfoCard::setValue(const QString& value) { value_->setText(value); }

QString ClinicInfoCard::label() const { return label_->text(); }

QString ClinicInfoCard::value() const { return value_->text(); }
