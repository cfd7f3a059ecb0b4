#include "screens/treatments/layouts/treatments_table_desktop.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QVBoxLayout>

#include "screens/treatments/widgets/treatment_list_view.h"
#include "screens/treatments/widgets/treatment_painting.h"
#include "screens/treatments/widgets/treatment_row_delegate.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"
#include "widgets/list_page_shadow.h"
#include "widgets/list_panel.h"

namespace {

// A caption's least room before the next column: twice the rows' gap, so that
// neighbouring captions never read as one.
constexpr int kTreatmentsCaptionGap = 24;

// The grey capital captions over the columns.
class TreatmentsTableCaptionRow : public QWidget {
 public:
  explicit TreatmentsTableCaptionRow(QWidget* parent) : QWidget(parent) {
    setObjectName("treatmentsTableCaptions");
    setFixedHeight(TreatmentsTableDesktop::kCaptionHeight);
    connect(&ui::Theme::instance(), &ui::Theme::changed, this, qOverload<>(&QWidget::update));
  }

  static const QStringList& captions() {
    static const QStringList kCaptions{"TREATMENT SERVICE", "CATEGORY", "DURATION",
                                       "STANDART FEE",      "STATUS",   "ACTIONS"};
    return kCaptions;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ui::ColorScheme& c = ui::Theme::current().colorScheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Rounded at the top, where it meets the card's corners.
    QPainterPath tint;
    tint.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, 24), 23, 23);
    p.setClipRect(rect());
    p.fillPath(tint, ui::withAlpha(c.primary, 0.05));
    p.setRenderHint(QPainter::Antialiasing, false);
    const auto columns = TreatmentRowDelegate::columns(rect());
    p.setFont(ui::fontFor({12, QFont::Bold, 1.2}));
    p.setPen(c.tintText(QColor(0xFF9E9E9E)));
    for (int i = 0; i < int(columns.size()); ++i) {
      // A caption too long for its column wraps onto a second line rather than losing letters.
      QTextOption option((i == 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      const QRect cell = columns[std::size_t(i)].adjusted(0, 0, i == 5 ? 0 : -kTreatmentsCaptionGap, 0);
      p.drawText(QRectF(cell), captions()[i], option);
    }
    p.fillRect(QRect(0, height() - 1, width(), 1), ui::withAlpha(c.outlineVariant, 0.5));
  }
};

}  // namespace

TreatmentsTableDesktop::TreatmentsTableDesktop(TreatmentTableModel* model, QWidget* parent) : QWidget(parent) {
  setObjectName("treatmentsTableDesktop");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // As tall as all the rows: it draws only the band being painted.
  auto* card = new ListPanel(this);
  card->setCornerRadius(24);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  card->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); });
  card->setShadow([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, t.isDark() ? 0.25 : 0.05); },
                  16, {0, 6});
  // The shadow spreads half its width, less what is too faint to see, and is
  // moved down by as much: nothing of it reaches above the panel.
  card->setContentsMargins(kListPageShadowRoom, 0, kListPageShadowRoom, 16);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card);
  // The card's own margins are the shadow's room; the caption tint and the
  // dividers reach its border, as on the doctors table.
  column->setContentsMargins(1, 1, 1, 0);
  column->setSpacing(0);
  // The caption row's tint and the last row stay inside the rounded corners.
  auto* inside = new QWidget(card);
  auto* insideColumn = new QVBoxLayout(inside);
  insideColumn->setContentsMargins(0, 0, 0, 12);
  insideColumn->setSpacing(0);
  insideColumn->addWidget(new TreatmentsTableCaptionRow(inside));
  rows_ = new TreatmentListView(TreatmentListView::Look::Table, model, inside);
  insideColumn->addWidget(rows_);
  column->addWidget(inside);
}
