/*
 * Builds one carousel page for a tooth: a card with a number chip, name, jaw, large drawing and
 * clickable surface cross, beside a scrolling diagnosis panel with condition chips, treatment and
 * notes fields, and an invoice button. Every user action goes through send(), which hands a whole
 * new record to onUpdate_ without changing tooth_. The page changes its look only when the owner
 * passes a record back through setTooth, whose refresh() restyles every part from the condition
 * and its colour.
 */
#include "screens/dental_chart/widgets/tooth_carousel_page.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/dental_chart/widgets/chart_text_field.h"
#include "screens/dental_chart/widgets/condition_chip_picker.h"
#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "ui/card.h"
#include "ui/ink_well.h"
#include "ui/scroll_area.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace {

// Blends all four channels linearly: t = 0 gives a, t = 1 gives b, and t = 0.5 gives the midpoint.
QColor mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(
      float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
      float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The large drawing, or the grey "EXTRACTED (MISSING)" circle; redrawn only
// when the painter's test asks for it.
class LargeToothVisual : public QWidget {
 public:
  explicit LargeToothVisual(QWidget* parent) : QWidget(parent) {
    setObjectName("largeToothVisual");
    setFixedSize(80, 110);
    ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
  }
  // The last painter is kept only for comparison. The widget redraws when there was none, when its
  // test fires, when the tooth becomes or stops being missing, or when the number changes, since
  // the number decides whether the drawing is flipped.
  void setTooth(const ToothRecord& tooth) {
    const LargeToothPainter next(tooth, ui::Theme::current().isDark());
    const bool missingChanged =
        (tooth.condition() == ToothCondition::missing) != (tooth_.condition() == ToothCondition::missing);
    const bool redraw =
        !painter_ || next.shouldRepaint(*painter_) || missingChanged || tooth.toothNumber() != tooth_.toothNumber();
    tooth_ = tooth;
    painter_ = next;
    if (redraw) update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A missing tooth gets the grey circle and caption instead of the drawing.
    if (tooth_.condition() == ToothCondition::missing) {
      const QColor grey = QColor::fromRgba(ToothCarouselPage::kExtractedGrey);
      p.setPen(QPen(grey, 2));
      p.setBrush(Qt::NoBrush);
      const qreal d = 80;
      // An 80 diameter in the 80×110 widget gives a circle at (1, 16) sized 78. The 1-pixel inset
      // keeps the 2-wide pen from being clipped.
      p.drawEllipse(QRectF((width() - d) / 2 + 1, (height() - d) / 2 + 1, d - 2, d - 2));
      p.setPen(ui::Theme::current().colorScheme.tintText(grey));
      p.setFont(ui::fontFor({10, QFont::Bold}));
      p.drawText(rect(), Qt::AlignCenter, QStringLiteral("EXTRACTED\n(MISSING)"));
      return;
    }
    // A new painter is built at each paint, so the current theme applies even when setTooth was
    // not called after a theme change.
    LargeToothPainter(tooth_, ui::Theme::current().isDark()).paint(&p, size());
  }

 private:
  ToothRecord tooth_;
  std::optional<LargeToothPainter> painter_;
};

// One button of the surface cross; filled in the condition's colour with a
// white letter and a glow while its surface is recorded.
class SurfaceButton : public ui::InkWell {
 public:
  SurfaceButton(const QString& code, QSize size, QWidget* parent) : ui::InkWell(parent), code_(code) {
    setObjectName("surface_" + code);
    setFixedSize(size);
    setCornerRadius(8);
    setAccessibleName(code);
    anim_ = new QVariantAnimation(this);
    anim_->setDuration(150);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      level_ = v.toReal();
      update();
    });
    ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
  }
  // The colour is always stored, but the animation runs only on a real on/off change. It starts
  // from the current level, so a quick second toggle reverses from where it is.
  void setState(bool on, const QColor& colour) {
    colour_ = colour;
    if (on != on_) {
      on_ = on;
      anim_->stop();
      anim_->setStartValue(level_);
      anim_->setEndValue(on ? 1.0 : 0.0);
      anim_->start();
    }
    update();
  }
  bool isOn() const { return on_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      const ui::ThemeData& t = ui::Theme::current();
      const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
      if (level_ > 0) {
        // Glow of the colour at 40 %.
        p.setPen(Qt::NoPen);
        // Three rounded rects grow by 0.6, 1.2 and 1.8 px, each at alpha 0.12 × level, so the
        // overlap makes the glow densest next to the button.
        for (int i = 3; i >= 1; --i) {
          p.setBrush(ui::withAlpha(colour_, 0.4 * level_ * 0.3));
          p.drawRoundedRect(box.adjusted(-i * 0.6, -i * 0.6, i * 0.6, i * 0.6), 7 + i * 0.6, 7 + i * 0.6);
        }
      }
      // At level 0 the button has the surface fill, outline border and onSurface text. At level 1
      // it has the condition's fill and border with white text. In between, each is blended.
      p.setBrush(mix(t.colorScheme.surface, t.colorScheme.whiteTextFill(colour_), level_));
      p.setPen(QPen(mix(t.colorScheme.outlineVariant, colour_, level_), 1.5));
      p.drawRoundedRect(box, 7, 7);
      p.setPen(mix(t.colorScheme.onSurface, QColor(Qt::white), level_));
      p.setFont(ui::fontFor({13, QFont::Bold}));
      p.drawText(rect(), Qt::AlignCenter, code_);
    }
    ui::InkWell::paintEvent(event);
  }

 private:
  QString code_;
  QColor colour_;
  bool on_ = false;
  qreal level_ = 0;
  QVariantAnimation* anim_;
};

ui::TextLabel* title(const QString& text, QWidget* parent) {
  return new ui::TextLabel(text, {15, QFont::Bold}, {}, parent);
}

}  // namespace

ToothCarouselPage::ToothCarouselPage(const ToothRecord& tooth, OnUpdate onUpdate, QWidget* parent)
    : QWidget(parent), tooth_(tooth), onUpdate_(std::move(onUpdate)) {
  // Each page gets its own name from the tooth number, e.g. "carouselPage14".
  setObjectName(QStringLiteral("carouselPage%1").arg(tooth.toothNumber()));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 16, 20, 16);
  row->setSpacing(24);
  card_ = _buildToothCard();
  panel_ = _buildDiagnosisPanel();
  // The card and the panel share the width in the ratio 4 to 6.
  row->addWidget(card_, 4);
  row->addWidget(panel_, 6);
  // This runs after both halves are built, because refresh touches widgets from each.
  refresh();
}

QWidget* ToothCarouselPage::_buildToothCard() {
  // Created without a parent; the page's row layout takes it over when the returned widget is
  // added.
  cardFrame_ = new ui::Card();
  cardFrame_->setObjectName("toothCard");
  cardFrame_->setCornerRadius(18);
  cardFrame_->setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLow; });
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(8);

  numberChip_ = new ui::Card(content);
  numberChip_->setCornerRadius(10);
  auto* chipRow = new QHBoxLayout(numberChip_);
  chipRow->setContentsMargins(12, 5, 12, 5);
  auto* number = new ui::TextLabel("Tooth #" + QString::number(tooth_.toothNumber()), {13, QFont::Bold},
                                   ui::fixedColor(Qt::white), numberChip_);
  number->setObjectName("toothNumberChip");
  chipRow->addWidget(number);
  // The glow's colour is set in refresh from the condition.
  auto* glow = new QGraphicsDropShadowEffect(numberChip_);
  glow->setBlurRadius(12);
  glow->setOffset(0, 2);
  numberChip_->setGraphicsEffect(glow);
  column->addWidget(numberChip_, 0, Qt::AlignHCenter);

  auto* name = new ui::TextLabel(tooth_.toothName(), {15, QFont::Bold}, {}, content);
  name->setObjectName("carouselToothName");
  name->setWordWrap(true);
  name->setAlignment(Qt::AlignCenter);
  column->addWidget(name);
  auto* jaw = new ui::TextLabel(tooth_vocabulary::jawLabel(tooth_.toothNumber()), {12}, ui::mutedTextColor(), content);
  jaw->setObjectName("carouselJaw");
  jaw->setAlignment(Qt::AlignCenter);
  column->addWidget(jaw);
  column->addSpacing(6);
  column->addWidget(_buildLargeToothVisual(), 0, Qt::AlignHCenter);
  column->addSpacing(6);
  column->addWidget(_buildSurfaceCrossInteractive(), 0, Qt::AlignHCenter);
  column->addStretch(1);

  // The content scrolls inside the frame, 2 px in from its edges.
  auto* scroll = new ui::ScrollArea(content, cardFrame_);
  auto* frameLayout = new QVBoxLayout(cardFrame_);
  frameLayout->setContentsMargins(2, 2, 2, 2);
  frameLayout->addWidget(scroll);
  return cardFrame_;
}

QWidget* ToothCarouselPage::_buildLargeToothVisual() {
  // Stored as a QWidget, but refresh casts it back to LargeToothVisual, so it must stay that type.
  visual_ = new LargeToothVisual(nullptr);
  return visual_;
}

QWidget* ToothCarouselPage::_buildSurfaceCrossInteractive() {
  auto* block = new QWidget();
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* caption = new ui::TextLabel("CLICK SURFACES TO TOGGLE", {10, QFont::Bold, 0.8}, ui::mutedTextColor(), block);
  column->addWidget(caption, 0, Qt::AlignHCenter);
  auto* square = new QWidget(block);
  square->setObjectName("surfaceCross");
  square->setFixedSize(110, 110);
  struct Place {
    const char* code;
    QRect rect;
  };
  // Places five buttons in the 110 square as a cross: O in the middle, B above, L below, M to the
  // left and D to the right. Each outer button is 28 deep along its arm.
  const Place places[] = {{"O", {37, 37, 36, 36}},
                          {"B", {35, 2, 40, 28}},
                          {"L", {35, 80, 40, 28}},
                          {"M", {2, 35, 28, 40}},
                          {"D", {80, 35, 28, 40}}};
  for (const Place& place : places) {
    // Each button is built without a parent and moved into place by hand, since the square has no
    // layout.
    ui::InkWell* button = _buildSurfaceBtn(QString::fromLatin1(place.code), place.rect.size());
    button->setParent(square);
    button->move(place.rect.topLeft());
  }
  column->addWidget(square, 0, Qt::AlignHCenter);
  return block;
}

ui::InkWell* ToothCarouselPage::_buildSurfaceBtn(const QString& code, QSize size) {
  auto* button = new SurfaceButton(code, size, nullptr);
  // The code is captured per button, so each button toggles its own surface.
  connect(button, &ui::InkWell::clicked, this, [this, code] { toggleSurface(code); });
  // refresh matches each button to the record through its accessible name, which holds the surface
  // code.
  surfaceButtons_.push_back(button);
  return button;
}

QWidget* ToothCarouselPage::_buildDiagnosisPanel() {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 8, 0);
  column->setSpacing(10);
  column->addWidget(title("Clinical Status / Condition", content));
  conditionChips_ = new ConditionChipPicker(content);
  connect(conditionChips_, &ConditionChipPicker::chosen, this, &ToothCarouselPage::chooseCondition);
  column->addWidget(conditionChips_);
  column->addSpacing(6);
  column->addWidget(title("Recommended Care / Procedure", content));
  treatmentField_ = new ChartTextField("e.g. Composite Restoration (Class II), Full Zirconia Crown...", 1, content);
  treatmentField_->setObjectName("plannedTreatmentField");
  treatmentField_->setText(tooth_.plannedTreatment());
  // Each field sends the whole record with only its own text replaced, taking the rest from
  // tooth_.
  connect(treatmentField_, &ChartTextField::edited, this,
          [this](const QString& text) { send(tooth_.condition(), tooth_.surfaces(), tooth_.notes(), text); });
  column->addWidget(treatmentField_);
  column->addWidget(title("Diagnostic Notes", content));
  notesField_ = new ChartTextField("e.g. Localized sensitivity, percussion positive...", 2, content);
  notesField_->setObjectName("notesField");
  notesField_->setText(tooth_.notes());
  connect(notesField_, &ChartTextField::edited, this, [this](const QString& text) {
    send(tooth_.condition(), tooth_.surfaces(), text, tooth_.plannedTreatment());
  });
  column->addWidget(notesField_);
  column->addSpacing(6);
  invoiceButton_ =
      new ui::TextButton("Create Invoice For This Procedure", ui::fixedColor(Qt::white), "receipt", content);
  invoiceButton_->setObjectName("carouselInvoiceButton");
  invoiceButton_->setFill(ui::whiteTextFillColor(QColor(0xFF0EA5E9)));
  invoiceButton_->setInkColor(QColor(Qt::white));
  invoiceButton_->setCornerRadius(12);
  invoiceButton_->setPadding({16, 12, 18, 12});
  invoiceButton_->setTextStyle({14, QFont::Bold});
  connect(invoiceButton_, &ui::InkWell::clicked, this, [this] { AddInvoiceDialog::open(this); });
  column->addWidget(invoiceButton_, 0, Qt::AlignLeft);
  column->addStretch(1);
  auto* scroll = new ui::ScrollArea(content);
  scroll->setObjectName("diagnosisPanel");
  return scroll;
}

void ToothCarouselPage::setTooth(const ToothRecord& tooth) {
  // This is the only place the page's record changes. send leaves tooth_ alone, so an edit shows
  // only once the owner passes the updated record back here.
  tooth_ = tooth;
  refresh();
}

void ToothCarouselPage::refresh() {
  const ToothCondition c = tooth_.condition();
  const QColor colour = tooth_vocabulary::colour(c);
  // Every part that follows the condition is restyled here, so refresh can take any new record.
  cardFrame_->setBorder(ui::withAlpha(colour, 0.3), 1.5);
  numberChip_->setFill(ui::whiteTextFillColor(colour));
  if (auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(numberChip_->graphicsEffect())) {
    glow->setColor(ui::withAlpha(colour, 0.3));
  }
  static_cast<LargeToothVisual*>(visual_)->setTooth(tooth_);
  for (ui::InkWell* button : surfaceButtons_) {
    static_cast<SurfaceButton*>(button)->setState(tooth_.surfaces().contains(button->accessibleName()), colour);
  }
  conditionChips_->setSelected(c);
  treatmentField_->setText(tooth_.plannedTreatment());
  notesField_->setText(tooth_.notes());
  // The invoice button is shown only for conditions that tooth_vocabulary::needsTreatment accepts.
  invoiceButton_->setVisible(tooth_vocabulary::needsTreatment(c));
}

void ToothCarouselPage::toggleSurface(const QString& code) {
  QStringList surfaces = tooth_.surfaces();
  if (surfaces.contains(code)) {
    surfaces.removeAll(code);
  } else {
    surfaces.append(code);
  }
  // Toggling a surface on a healthy tooth records a cavity: a healthy tooth with no surfaces and a
  // click on O sends cavity with ["O"].
  const ToothCondition c = tooth_.condition() == ToothCondition::healthy ? ToothCondition::cavity : tooth_.condition();
  send(c, surfaces, tooth_.notes(), tooth_.plannedTreatment());
}

void ToothCarouselPage::chooseCondition(ToothCondition condition) {
  // Choosing the current condition sends nothing, and choosing healthy also clears the surfaces.
  if (condition == tooth_.condition()) return;
  send(condition, condition == ToothCondition::healthy ? QStringList() : tooth_.surfaces(), tooth_.notes(),
       tooth_.plannedTreatment());
}

void ToothCarouselPage::send(ToothCondition condition, const QStringList& surfaces, const QString& notes,
                             const QString& planned) {
  // Without a callback, every edit is dropped.
  if (!onUpdate_) return;
  onUpdate_({.toothNumber = tooth_.toothNumber(),
             .condition = condition,
             .surfaces = surfaces,
             .notes = notes,
             .plannedTreatment = planned});
}
