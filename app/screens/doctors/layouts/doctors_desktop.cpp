#include "screens/doctors/layouts/doctors_desktop.h"

#include <QPainter>
#include <QTextOption>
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

constexpr int kShadow = 12;      // the panel's shadow; it spreads half as far
constexpr int kCaptionGap = 12;  // as the rows keep between a column's content and the next

// The caption row, laid out on the rows' own columns.
class CaptionRow : public QWidget {
 public:
  explicit CaptionRow(QWidget* parent) : QWidget(parent) {
    setObjectName("doctorsTableCaptions");
    setFixedHeight(DoctorsDesktop::kCaptionHeight);
    ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    static const QStringList captions = {u"PROFESSIONAL"_qs, u"SPECIALTY"_qs, u"EXPERIENCE"_qs,
                                         u"CONSULTATION FEE"_qs, u"CONTACT"_qs, u"ACTIONS"_qs};
    const ui::ThemeData& theme = ui::Theme::current();
    QPainter p(this);
    // The tint follows the card's rounded top corners.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withAlpha(theme.colorScheme.primary, 0.05));
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 30), 23, 23);
    p.fillRect(QRect(0, height() - 1, width(), 1), ui::withAlpha(theme.colorScheme.outlineVariant, 0.6));
    const QFont font = ui::fontFor({12, QFont::Bold, 1.1});
    p.setFont(font);
    p.setPen(ui::withAlpha(theme.colorScheme.onSurfaceVariant, 0.8));
    const auto cells = DoctorRowDelegate::columns(rect());
    for (int i = 0; i < 6; ++i) {
      // A caption too long for its column wraps onto a second line rather than losing letters.
      QTextOption option((i == 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      const QRect cell = cells[size_t(i)].adjusted(0, 0, i == 5 ? 0 : -kCaptionGap, 0);
      p.drawText(QRectF(cell), captions[i], option);
    }
  }
};

}  // namespace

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
  column->addWidget(new CaptionRow(inner));
  view_ = new DoctorListView(new DoctorRowDelegate(), 0, inner);
  view_->setObjectName("doctorsTable");
  view_->setUniformItemSizes(true);
  view_->setModel(doctors);
  column->addWidget(view_);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(1, 1, 1, 8);
  cardLayout->addWidget(inner);

  connect(view_, &DoctorListView::editRequested, this, &DoctorsDesktop::editRequested);
  connect(view_, &DoctorListView::deleteRequested, this, &DoctorsDesktop::deleteRequested);
}
