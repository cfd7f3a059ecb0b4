/*
 * Builds the wide doctors table: a rounded ListPanel card whose inner column holds a painted
 * caption row over a DoctorListView, both drawing through one DoctorRowDelegate so captions and
 * rows share the same columns. Whenever the model resets, reorders, gains or loses rows or changes
 * data, and whenever the theme changes, the delegate's column needs are measured again from the
 * model, and both the view and the caption row repaint. captionLayout takes the delegate's cells
 * for the caption row, picks the first caption face in which every word fits, and wraps each
 * caption with it. Edit and delete requests from the view are re-emitted unchanged.
 */
#include "screens/doctors/layouts/doctors_desktop.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/doctors/widgets/doctor_list_view.h"
#include "screens/doctors/widgets/doctor_row_delegate.h"
#include "tables/doctor_table_model.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"
#include "widgets/list_page_shadow.h"
#include "widgets/list_panel.h"

namespace {

// Used both as the shadow's spread and, with its 6-pixel drop, in the card's bottom margin: 12 + 6
// = 18 pixels.
constexpr int kShadow = 12;     // the panel's shadow; it spreads half as far
constexpr int kCaptionGap = 4;  // a caption's least room before the next column
constexpr qreal kCaptionSize = 12;
constexpr qreal kCaptionSpacing = 1.1;
constexpr qreal kSmallestCaptionSize = 9;

const QStringList& captionTexts() {
  static const QStringList captions = {u"PROFESSIONAL"_qs,     u"SPECIALTY"_qs, u"EXPERIENCE"_qs,
                                       u"CONSULTATION FEE"_qs, u"CONTACT"_qs,   u"ACTIONS"_qs};
  return captions;
}

// The caption faces from the widest (kCaptionSize, kCaptionSpacing) down to
// the smallest: the letter spacing goes first, then the size, in half pixels.
std::vector<QFont> captionFonts() {
  std::vector<QFont> fonts;
  // Gives spacings 1.1, 0.8, 0.5 and 0.2 at size 12; the 0.05 bound ends the loop before the next
  // step, near -0.1, even with floating-point drift.
  for (qreal spacing = kCaptionSpacing; spacing > 0.05; spacing -= 0.3) {
    fonts.push_back(ui::fontFor({kCaptionSize, QFont::Bold, spacing}));
  }
  // Sizes 12, 11.5 and so on down to 9, without spacing: seven more faces, eleven in all, with the
  // smallest last.
  for (qreal size = kCaptionSize; size >= kSmallestCaptionSize; size -= 0.5) {
    fonts.push_back(ui::fontFor({size, QFont::Bold, 0}));
  }
  return fonts;
}

// Whole words, as many to a line as fit; a word wider than the line is cut.
QStringList wrapWords(const QString& text, const QFontMetricsF& metrics, qreal width) {
  QStringList lines;
  // Skipping empty parts keeps runs of spaces from making empty words; empty text yields no lines.
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    const QString joined = lines.isEmpty() ? QString() : lines.back() + u' ' + word;
    if (!lines.isEmpty() && metrics.horizontalAdvance(joined) <= width) {
      lines.back() = joined;
    } else {
      // A word that does not fit beside the last line starts a new one; for example, CONSULTATION
      // FEE in a narrow cell becomes two lines when the pair is too wide but each word fits.
      lines.append(metrics.horizontalAdvance(word) <= width ? word : metrics.elidedText(word, Qt::ElideRight, width));
    }
  }
  return lines;
}

// The caption row, laid out on the rows' own columns.
class CaptionRow : public QWidget {
 public:
  // rows_ is the same delegate the view paints with, so captionLayout here sees the same needs as
  // the rows.
  CaptionRow(const DoctorRowDelegate* rows, QWidget* parent) : QWidget(parent), rows_(rows) {
    setObjectName("doctorsTableCaptions");
    setFixedHeight(DoctorsDesktop::kCaptionHeight);
    ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ui::ThemeData& theme = ui::Theme::current();
    QPainter p(this);
    // The tint follows the card's rounded top corners.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withAlpha(theme.colorScheme.primary, 0.05));
    // Extending the rect 30 pixels below the widget leaves only the top corners rounded; 23 sits
    // inside the card's 24-pixel corner, one pixel in from the card layout's margin.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 30), 23, 23);
    // A one-pixel divider along the bottom edge, under the captions.
    p.fillRect(QRect(0, height() - 1, width(), 1), ui::withAlpha(theme.colorScheme.outlineVariant, 0.6));
    const DoctorsDesktop::CaptionLayout layout = DoctorsDesktop::captionLayout(rect(), rows_->needs());
    p.setFont(layout.font);
    p.setPen(theme.colorScheme.mutedText);
    for (size_t i = 0; i < layout.captions.size(); ++i) {
      const DoctorsDesktop::Caption& caption = layout.captions[i];
      // Column 5, ACTIONS, is right-aligned in its cell, which alone keeps its full width.
      const Qt::Alignment alignment = (i == 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
      p.drawText(caption.cell, int(alignment), caption.lines.join(u'\n'));
    }
  }

 private:
  const DoctorRowDelegate* rows_;
};

}  // namespace

DoctorsDesktop::CaptionLayout DoctorsDesktop::captionLayout(const QRect& row, const std::array<int, 6>& needs) {
  CaptionLayout layout;
  const auto cells = DoctorRowDelegate::columns(row, needs);
  // Each cell but the last is narrowed by kCaptionGap, so a caption stays 4 pixels clear of the
  // next column.
  for (size_t i = 0; i < cells.size(); ++i) {
    layout.captions.push_back(
        {captionTexts()[qsizetype(i)], cells[i].adjusted(0, 0, i == 5 ? 0 : -kCaptionGap, 0), {}});
  }
  // The first face in which every word fits its column; the smallest else.
  const std::vector<QFont> fonts = captionFonts();
  // Only single words are tested, since lines may break between words; a caption too long for one
  // line still fits if each of its words does.
  const auto fits = [&](const QFont& font) {
    const QFontMetricsF metrics(font);
    return std::all_of(layout.captions.begin(), layout.captions.end(), [&](const Caption& c) {
      const QStringList words = c.text.split(u' ', Qt::SkipEmptyParts);
      return std::all_of(words.begin(), words.end(),
                         [&](const QString& w) { return metrics.horizontalAdvance(w) <= c.cell.width(); });
    });
  };
  const auto found = std::find_if(fonts.begin(), fonts.end(), fits);
  // When no face fits, fonts.back() is the 9-pixel face without letter spacing.
  layout.font = found != fonts.end() ? *found : fonts.back();
  const QFontMetricsF metrics(layout.font);
  // Any word still wider than its cell is cut with an ellipsis by wrapWords.
  for (Caption& c : layout.captions) c.lines = wrapWords(c.text, metrics, c.cell.width());
  return layout;
}

DoctorsDesktop::DoctorsDesktop(DoctorTableModel* doctors, QWidget* parent) : QWidget(parent) {
  setObjectName("doctorsDesktop");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new ListPanel(this);
  card->setObjectName("doctorsTableCard");
  card->setCornerRadius(24);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  card->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); });
  card->setShadow([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, 0.05); }, kShadow, {0, 6});
  // Moved down as far as it spreads, the shadow does not reach above the panel.
  card->setContentsMargins(kListPageShadowRoom, 0, kListPageShadowRoom, kShadow + 6);
  outer->addWidget(card);

  auto* inner = new QWidget(card);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rows_ = new DoctorRowDelegate();
  auto* captions = new CaptionRow(rows_, inner);
  column->addWidget(captions);
  view_ = new DoctorListView(rows_, 0, inner);
  view_->setObjectName("doctorsTable");
  // Every row has the same height, which lets the view skip asking the delegate for each row's
  // size.
  view_->setUniformItemSizes(true);
  view_->setModel(doctors);
  // The columns follow the texts of the doctors shown.
  const auto measure = [this, captions, doctors] {
    // The new needs are set before the repaints, so the rows and the captions lay out on the same
    // columns.
    rows_->setNeeds(DoctorRowDelegate::needsOf(doctors));
    view_->viewport()->update();
    captions->update();
  };
  // Each kind of model change can alter the texts shown, so each one measures again.
  connect(doctors, &QAbstractItemModel::modelReset, this, measure);
  connect(doctors, &QAbstractItemModel::layoutChanged, this, measure);
  connect(doctors, &QAbstractItemModel::rowsInserted, this, measure);
  connect(doctors, &QAbstractItemModel::rowsRemoved, this, measure);
  connect(doctors, &QAbstractItemModel::dataChanged, this, measure);
  // A theme change re-measures, so the needs follow the new theme's look.
  ui::bindTheme(this, [measure](const ui::ThemeData&) { measure(); });
  column->addWidget(view_);
  auto* cardLayout = new QVBoxLayout(card);
  // The 1-pixel inset keeps the inner column inside the card's border.
  cardLayout->setContentsMargins(1, 1, 1, 8);
  cardLayout->addWidget(inner);

  // The view's row signals are passed on as this widget's own.
  connect(view_, &DoctorListView::editRequested, this, &DoctorsDesktop::editRequested);
  connect(view_, &DoctorListView::deleteRequested, this, &DoctorsDesktop::deleteRequested);
}
