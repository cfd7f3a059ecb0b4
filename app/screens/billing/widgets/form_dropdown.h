// A picker of a form: a filled, rounded drop-down with a placeholder shown
// while nothing is chosen. Entries carry their value as item data.
#pragma once

#include <QComboBox>

class FormDropdown : public QComboBox {
  Q_OBJECT
 public:
  static constexpr int kHeight = 52;

  explicit FormDropdown(const QString& placeholder = {}, QWidget* parent = nullptr);

  // Replaces the entries without reporting a choice; `current` is the entry
  // left chosen (-1: none, the placeholder shows).
  void setEntries(const QList<QPair<QString, QVariant>>& entries, int current);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyTheme();
};
