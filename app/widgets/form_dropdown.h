// A picker of a form: a filled, rounded drop-down with a placeholder shown
// while nothing is chosen, as high as a text field and, when given, with its
// leading icon in the text field's place. Entries carry their value as item
// data. A wheel
// over it while closed scrolls the form around it and never changes the
// choice; the keyboard and the open list still do.
#pragma once

#include <optional>

#include <QComboBox>

#include "widgets/custom_text_field.h"

class FormDropdown : public QComboBox {
  Q_OBJECT
 public:
  static constexpr int kHeight = CustomTextField::kFieldHeight;

  explicit FormDropdown(const QString& placeholder = {}, QWidget* parent = nullptr);

  // A Material icon drawn before the text; none by default.
  void setLeadingIcon(const QString& icon);
  QString leadingIcon() const { return leadingIcon_; }

  // Replaces the entries without reporting a choice; `current` is the entry
  // left chosen (-1: none, the placeholder shows).
  void setEntries(const QList<QPair<QString, QVariant>>& entries, int current);
  // Replaces the entries, keeping chosen the first one whose value is `kept`;
  // gives its index, -1 when there is none (the placeholder shows).
  int setEntriesKeeping(const QList<QPair<QString, QVariant>>& entries, const std::optional<QVariant>& kept);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void applyTheme();

  QString leadingIcon_;
};
