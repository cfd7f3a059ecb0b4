// The schedule grid's header row, doctor column and cells, painted in one
// viewport: only what is in view is drawn. The header row follows the cells'
// horizontal position and the doctor column their vertical one; the corner
// stays put.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <QAbstractScrollArea>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QVariantAnimation>

#include "core/models/appointment_model.h"
#include "core/schedule/schedule_matcher.h"
#include "core/schedule/schedule_rules.h"
#include "ui/text_style.h"

class ScheduleGridView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  enum class CellKind { None, Blocked, Booked, Free };
  struct Sizes {
    int doctorColumn, dayColumn, row, header;
  };
  static Sizes sizesFor(bool mobile);

  explicit ScheduleGridView(QWidget* parent = nullptr);

  void setCompact(bool mobile);
  bool isCompact() const { return mobile_; }
  const Sizes& sizes() const { return sizes_; }

  // Scroll positions stay where they are (within the new extent). The cells'
  // booking indices are into `bookings`, which is shared, not copied.
  void setContent(std::vector<ScheduleDoctor> rows, std::vector<QDate> days, QDate today,
                  std::shared_ptr<const std::vector<Appointment>> bookings, ScheduleCells cells);

  int rowCount() const { return int(rows_.size()); }
  const std::vector<QDate>& days() const { return days_; }
  const ScheduleDoctor& rowAt(int row) const { return rows_[size_t(row)]; }
  CellKind cellKind(int row, int day) const;
  // The bookings shown in a booked cell, in order.
  std::vector<Appointment> cellBookings(int row, int day) const;
  // In viewport coordinates, as placed now (may lie outside the view).
  QRect cellRect(int row, int day) const;
  QRect dayHeaderRect(int day) const;
  QRect doctorHeaderRect(int row) const;
  // Cells whose paint ran in the last frame; for tests of lazy painting.
  int lastPaintedCells() const { return paintedCells_; }
  // How large a cell's card is drawn now: 1 at rest, up to 1.03 while hovered.
  qreal cardScale(int row, int day) const;

 signals:
  void bookedCellClicked(const Appointment& first);
  void freeCellClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  struct CellRef {
    int row = -1, day = -1;
    bool operator==(const CellRef&) const = default;
  };
  CellRef cellAt(const QPoint& pos) const;
  void setHovered(CellRef cell);
  void updateScrollRanges();
  void updateCell(CellRef cell);
  qreal hoverOf(CellRef cell) const;

  void paintCorner(QPainter& p) const;
  void paintDayHeader(QPainter& p, int day, const QRect& r) const;
  void paintDoctorHeader(QPainter& p, int row, const QRect& r) const;
  void paintCell(QPainter& p, int row, int day, const QRect& r) const;
  void paintBooked(QPainter& p, const ScheduleCell& cell, const QRectF& box, qreal hover) const;
  void paintFree(QPainter& p, const QRectF& box, qreal hover) const;
  void paintBlocked(QPainter& p, const QRectF& box) const;

  // Fonts, cut and laid-out texts and the cards' resting backgrounds are made
  // once and kept: a repaint then only draws.
  const QFont& fontOf(const ui::TextStyle& style) const;
  const QFont& iconFont(int size) const;
  void drawIcon(QPainter& p, const QString& name, const QPointF& topLeft, int size, const QColor& color) const;
  // Text in a box on one line, cut with an ellipsis; gives the width used.
  qreal drawLine(QPainter& p, const QString& text, const QRectF& box, const QFont& font, const QColor& color,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) const;
  qreal textWidth(const QString& text, const QFont& font) const;
  struct Elided {
    QString shown;
    qreal width = 0;     // advance of the shown text
    mutable qreal natural = 0;  // its natural width, as a text layout gives it (made on first draw)
    mutable qreal height = 0;   // ascent + descent (made on first draw)
    mutable QStaticText laidOut;  // made on first draw
  };
  const Elided& elided(const QString& text, const QFont& font, qreal width) const;
  // Draws as QPainter::drawText(box, align | Qt::TextSingleLine, text) would.
  void drawElided(QPainter& p, const Elided& e, const QRectF& box, const QFont& font, Qt::Alignment align) const;
  enum class Backdrop { Booked, Blocked };
  // A resting card's shadow, fill and border for a box at whole-pixel places.
  const QPixmap& backdrop(Backdrop kind, const QSizeF& size) const;
  void paintBookedBackdrop(QPainter& p, const QRectF& box, qreal hover) const;
  void paintBlockedBackdrop(QPainter& p, const QRectF& box) const;
  void dropCaches();

  bool mobile_ = false;
  Sizes sizes_;
  std::vector<ScheduleDoctor> rows_;
  std::vector<QString> initials_;
  std::vector<QDate> days_;
  QDate today_;
  std::shared_ptr<const std::vector<Appointment>> bookings_ = std::make_shared<const std::vector<Appointment>>();
  ScheduleCells cells_;

  CellRef hovered_, leaving_;
  QVariantAnimation enter_, leave_;
  CellRef pressed_;
  mutable int paintedCells_ = 0;

  using FontKey = std::tuple<qreal, int, qreal, bool>;
  mutable std::map<FontKey, QFont> fonts_;  // node-based: the cut texts key on their addresses
  mutable std::map<int, QFont> iconFonts_;
  struct ElideKey {
    QString text;
    const QFont* font;
    qreal width;  // infinite: not cut
    bool operator==(const ElideKey&) const = default;
    friend size_t qHash(const ElideKey& k, size_t seed = 0) {
      return qHashMulti(seed, k.text, quintptr(k.font), k.width);
    }
  };
  mutable QHash<ElideKey, Elided> elided_;
  using BackdropKey = std::tuple<int, qreal, qreal, qreal>;  // kind, width, height, pixel ratio
  mutable std::map<BackdropKey, QPixmap> backdrops_;
};
