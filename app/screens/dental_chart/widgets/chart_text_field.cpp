/*
 * Wraps either a QLineEdit, when lines is at most 1, or a QPlainTextEdit; only one of them is
 * created. text, setText and editor forward to whichever exists. The line editor's textEdited
 * signal fires only on user input. The block's textChanged fires on every change, so setting_
 * filters out changes made through setText. Styling is reapplied through the theme binding.
 */
#include "screens/dental_chart/widgets/chart_text_field.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

ChartTextField::ChartTextField(const QString& hint, int lines, QWidget* parent) : QWidget(parent), hint_(hint) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Zero or a negative line count also gives a single-line field.
  if (lines <= 1) {
    line_ = new QLineEdit(this);
    line_->setPlaceholderText(hint);
    line_->setMinimumHeight(44);
    column->addWidget(line_);
    connect(line_, &QLineEdit::textEdited, this, &ChartTextField::edited);
  } else {
    block_ = new QPlainTextEdit(this);
    block_->setPlaceholderText(hint);
    block_->setTabChangesFocus(true);
    column->addWidget(block_);
    // textChanged also fires for setPlainText, so the setting_ flag keeps programmatic text out of
    // edited.
    connect(block_, &QPlainTextEdit::textChanged, this, [this] {
      if (!setting_) emit edited(block_->toPlainText());
    });
  }
  ui::bindTheme(this, [this](const ui::ThemeData&) { applyTheme(); });
  if (block_) {
    const int lineHeight = QFontMetrics(block_->font()).lineSpacing();
    // The height is the font's line spacing times the line count plus 24: two lines at 17 px
    // spacing give 58.
    block_->setFixedHeight(lines * lineHeight + 24);
  }
}

QString ChartTextField::text() const { return line_ ? line_->text() : block_->toPlainText(); }

QWidget* ChartTextField::editor() const {
  if (line_) return line_;
  return block_;
}

void ChartTextField::setText(const QString& text) {
  // Returning early leaves the cursor and selection where the user put them.
  if (text == this->text()) return;
  setting_ = true;
  if (line_) {
    line_->setText(text);
  } else {
    block_->setPlainText(text);
  }
  setting_ = false;
}

void ChartTextField::applyTheme() {
  const ui::ThemeData& t = ui::Theme::current();
  const QString fill = t.colorScheme.surfaceContainerLow.name(QColor::HexArgb);
  const QString border = t.colorScheme.outlineVariant.name(QColor::HexArgb);
  const QString focus = t.colorScheme.primary.name(QColor::HexArgb);
  QWidget* editor = this->editor();
  const char* kind = line_ ? "QLineEdit" : "QPlainTextEdit";
  // The colours go through the palette: a style sheet's `color` would set the
  // hint to half the text.
  editor->setStyleSheet(QString("%1{background:%2;border:1px solid %3;border-radius:10px;padding:8px 10px;}"
                                "%1:focus{border:1.5px solid %4;}")
                            .arg(kind, fill, border, focus));
  QPalette pal = editor->palette();
  pal.setColor(QPalette::PlaceholderText, t.colorScheme.hintText);
  pal.setColor(QPalette::Text, t.colorScheme.onSurface);
  pal.setColor(QPalette::Highlight, t.colorScheme.primary);
  editor->setPalette(pal);
  editor->setFont(ui::fontFor({14}));
}
