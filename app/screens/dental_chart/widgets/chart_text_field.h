// A bordered text field of the chart's diagnosis panels: one line, or two
// lines that scroll past that. `edited` reports each edit the user makes (not
// the texts set from outside).
#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

class ChartTextField : public QWidget {
  Q_OBJECT
 public:
  ChartTextField(const QString& hint, int lines, QWidget* parent = nullptr);

  QString text() const;
  // Leaves the field (and its cursor) alone when the text is already this one.
  void setText(const QString& text);
  QString hint() const { return hint_; }
  // The editor the user types into.
  QWidget* editor() const;

 signals:
  void edited(const QString& text);

 private:
  void applyTheme();

  QString hint_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* block_ = nullptr;
  bool setting_ = false;
};
