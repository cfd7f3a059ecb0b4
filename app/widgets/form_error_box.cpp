/*
 * A card that starts hidden and whose visibility follows its message. showMessage sets the text
 * and shows the box only when the text is non-empty. message reads the text back only while the
 * box is visible relative to its parent.
 */
#include "widgets/form_error_box.h"

#include <QHBoxLayout>

#include "ui/icon_view.h"
#include "ui/text_label.h"

FormErrorBox::FormErrorBox(QWidget* parent) : ui::Card(parent) {
  setObjectName("errorBox");
  const QColor red{QRgb(kRed)};
  setFill(ui::withAlpha(red, 0.1));
  setBorder(red, 1);
  setCornerRadius(12);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(10);
  row->addWidget(new ui::IconView("error_outline", 20, ui::fixedColor(red), this), 0, Qt::AlignTop);
  text_ = new ui::TextLabel({}, {14, QFont::Medium}, ui::tintTextColor(red), this);
  text_->setObjectName("errorText");
  text_->setWordWrap(true);
  row->addWidget(text_, 1);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  hide();
}

void FormErrorBox::showMessage(const QString& message) {
  text_->setText(message);
  setVisible(!message.isEmpty());
}

// Returns an empty string while the box is hidden, even though the label still holds the last
// text. isVisibleTo ignores whether the parent itself is shown.
QString FormErrorBox::message() const { return isVisibleTo(parentWidget()) ? text_->text() : QString(); }
