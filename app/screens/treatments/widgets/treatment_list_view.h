// The treatments as a painted list: a table row or a card per treatment, only
// the rows in view painted. It has no scroll bars of its own: it is as tall
// as its rows and scrolls with the page around it.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QListView>
#include <QTimer>

class TreatmentTableModel;

class TreatmentListView : public QListView {
  Q_OBJECT
 public:
  enum class Look { Table, Cards };
  // What a point of an item does when tapped.
  enum class Action { None, Edit, Delete };

  static constexpr int kCardFadeMs = 600;
  static constexpr int kCardRise = 30;

  TreatmentListView(Look look, TreatmentTableModel* model, QWidget* parent = nullptr);

  Look look() const { return look_; }
  TreatmentTableModel* treatmentModel() const { return model_; }
  // The action under `pos` (viewport coordinates).
  Action actionAt(const QPoint& pos) const;
  // Where the action's control of `row` is drawn, in viewport coordinates.
  QRect actionRect(int row, Action action) const;

  // Stops following the model (before the view is thrown away).
  void detach();

  // Cards: 0 .. 1 as a card comes in, counted from its first paint.
  qreal appearance(const QModelIndex& index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void editRequested(int row);
  void deleteRequested(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void fitHeight();
  int itemHeight() const;

  Look look_;
  TreatmentTableModel* model_;
  QPersistentModelIndex pressed_;
  Action pressedAction_ = Action::None;
  QElapsedTimer clock_;
  mutable QHash<QString, qint64> firstPainted_;
  mutable bool animating_ = false;
  QTimer frames_;
};
