// A titled card of settings entries, a hairline between two entries. The
// card keeps room for its shadow around it; the section's title and the page
// stand that far in, so that the card itself lines up with them.
#pragma once

#include <vector>

#include <QWidget>

class SettingsSection : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShadowRoom = 10;

  SettingsSection(const QString& title, const std::vector<QWidget*>& entries, QWidget* parent = nullptr);

  // The card, its shadow's room included.
  QWidget* card() const { return card_; }

  QString title() const { return title_; }

 private:
  QString title_;
  QWidget* card_;
};
