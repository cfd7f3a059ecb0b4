// Painting the dental chart's 32 teeth, measured beside painting 32 plain
// rounded rectangles of the same size with the same number badges, in the
// same run and on the same kind of surface:
//   - the anatomical drawing of every tooth (outlines built once per tooth
//     group, pictures shared by teeth that look alike), each with its badge,
//     and the first such paint, which builds them;
//   - the 32 tiles of the two arch rows as the page paints them (frame,
//     drawing or missing box, surface indicator, badge).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "screens/dental_chart/widgets/anatomical_tooth_painter.h"
#include "screens/dental_chart/widgets/tooth_render_widget.h"
#include "theme/app_theme.h"
#include "ui/text_style.h"
#include "ui/theme.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 200;  // paints of the whole chart per sample
constexpr int kSamples = 9;

const QSize kTooth(36, 72);
const QSize kSheet(16 * 44, 2 * 130);

std::vector<ToothRecord> sampleTeeth() {
  static const ToothCondition kCycle[] = {ToothCondition::healthy, ToothCondition::cavity, ToothCondition::filled,
                                          ToothCondition::crown,   ToothCondition::rct,    ToothCondition::implant,
                                          ToothCondition::bridge,  ToothCondition::veneer, ToothCondition::healthy};
  std::vector<ToothRecord> teeth;
  for (int n = 1; n <= 32; ++n) {
    teeth.push_back(ToothRecord({.toothNumber = n, .condition = kCycle[n % 9], .surfaces = {"O"}}));
  }
  return teeth;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

QPoint placeOf(int n) { return {((n - 1) % 16) * 44 + 4, (n - 1) / 16 * 130 + 4}; }

void badge(QPainter& p, const QRect& box, int number, const QFont& font) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x80E2E8F0));
  p.drawRoundedRect(box, 6, 6);
  p.setPen(Qt::black);
  p.setFont(font);
  p.drawText(box, Qt::AlignCenter, QString::number(number));
}

// Milliseconds for one paint of the whole chart: the median of the samples.
double measure(const std::function<void(QPainter&)>& paintChart) {
  QImage sheet(kSheet, QImage::Format_ARGB32_Premultiplied);
  std::vector<double> samples;
  for (int s = 0; s < kSamples; ++s) {
    const auto start = Clock::now();
    for (int r = 0; r < kRounds; ++r) {
      sheet.fill(Qt::white);
      QPainter p(&sheet);
      p.setRenderHint(QPainter::Antialiasing);
      paintChart(p);
    }
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds);
  }
  return median(samples);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::Theme::instance().setCurrent(AppTheme::lightTheme());
  const std::vector<ToothRecord> teeth = sampleTeeth();
  const QFont font = ui::fontFor({10, QFont::Bold});

  const double plain = measure([&](QPainter& p) {
    for (const ToothRecord& t : teeth) {
      const QPoint at = placeOf(int(t.toothNumber()));
      p.setPen(QPen(QColor(0xFFC4A875), 0.9));
      p.setBrush(QColor(0xFFF9F2E2));
      p.drawRoundedRect(QRectF(QRect(at, kTooth)), 8, 8);
      badge(p, QRect(at + QPoint(6, 76), QSize(24, 18)), int(t.toothNumber()), font);
    }
  });
  auto paintDrawings = [&](QPainter& p) {
    for (const ToothRecord& t : teeth) {
      const QPoint at = placeOf(int(t.toothNumber()));
      p.save();
      p.translate(at);
      AnatomicalToothPainter(t, false, false).paint(&p, QSizeF(kTooth));
      p.restore();
      badge(p, QRect(at + QPoint(6, 76), QSize(24, 18)), int(t.toothNumber()), font);
    }
  };
  // The first paint builds the outlines and the shared pictures.
  double first = 0;
  {
    QImage sheet(kSheet, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    const auto start = Clock::now();
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    paintDrawings(p);
    p.end();
    first = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  const double drawings = measure(paintDrawings);

  // The page's tiles, painted as a repaint of the arch rows paints them.
  std::vector<std::unique_ptr<ToothRenderWidget>> tiles;
  for (const ToothRecord& t : teeth) {
    tiles.push_back(std::make_unique<ToothRenderWidget>(t, t.toothNumber() == 3, std::function<void()>()));
    tiles.back()->resize(tiles.back()->sizeHint());
  }
  const double tileRows = measure([&](QPainter& p) {
    for (const auto& tile : tiles) {
      tile->render(&p, placeOf(int(tile->tooth().toothNumber())), QRegion(), QWidget::DrawChildren);
    }
  });

  std::printf("32 plain rounded rectangles with badges: %.3f ms\n", plain);
  std::printf("32 anatomical drawings with badges:      %.3f ms  (%.2fx, target <= 2x)\n", drawings, drawings / plain);
  std::printf("first paint of the drawings:              %.3f ms\n", first);
  std::printf("32 tiles of the arch rows:               %.3f ms  (%.2fx)\n", tileRows, tileRows / plain);
  return 0;
}
