#pragma once

#include <functional>

#include <QWidget>

// A plain stand-in for a page that has not been built yet: its icon and
// title in the middle. A pushed one (`withBackArrow`) has a back arrow that
// removes it. The dashboard's stand-in keeps the navigate callback the real
// dashboard is given.
class PagePlaceholder : public QWidget {
  Q_OBJECT
 public:
  using Navigate = std::function<void(int)>;

  PagePlaceholder(const QString& title, const QString& icon, Navigate onNavigate = {},
                  bool withBackArrow = false, QWidget* parent = nullptr);

  QString title() const { return _title; }
  const Navigate& onNavigate() const { return _onNavigate; }

 private:
  QString _title;
  Navigate _onNavigate;
};
