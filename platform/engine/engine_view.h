// The engine's view: a plain container that the application's root fills.
#pragma once

#include <QPointer>
#include <QWidget>

class EngineView : public QWidget {
  Q_OBJECT

 public:
  explicit EngineView(QWidget* parent = nullptr);

  // Replaces the root; the view owns it from now on.
  void setRoot(QWidget* root);
  QWidget* root() const { return root_; }

 private:
  QPointer<QWidget> root_;
};
