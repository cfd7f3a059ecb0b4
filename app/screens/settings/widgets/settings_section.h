// A titled card of settings entries, a hairline between two entries.
#pragma once

#include <vector>

#include <QWidget>

class SettingsSection : public QWidget {
  Q_OBJECT
 public:
  SettingsSection(const QString& title, const std::vector<QWidget*>& entries, QWidget* parent = nullptr);

  QString title() const { return title_; }

 private:
  QString title_;
};
