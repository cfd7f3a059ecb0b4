/*
 * Builds one patient's dental chart page: a top bar with back, title, a view switch, reset and
 * save, over a stacked body. The body shows a spinner until the shared chart holder has this
 * patient's chart, and a scroll page after that. rebuild is the one place that turns the holder's
 * state, together with the local saving_ and resetting_ flags, into button states and visible
 * parts. It runs on each holder change, each view switch and around each save and reset. Tooth
 * edits from tiles, the inspector or the carousel all go through _updateTooth, and failed requests
 * show a red snack bar.
 */
#include "screens/dental_chart/dental_chart_screen.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "screens/dental_chart/widgets/chart_key_figures_bar.h"
#include "screens/dental_chart/widgets/chart_legend.h"
#include "screens/dental_chart/widgets/selected_tooth_inspector.h"
#include "screens/dental_chart/widgets/tooth_carousel_view.h"
#include "screens/dental_chart/widgets/tooth_diagnosis_dialog.h"
#include "screens/dental_chart/widgets/tooth_render_widget.h"
#include "state/state_container.h"
#include "ui/card.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/progress_indicator.h"
#include "ui/scroll_area.h"
#include "ui/snack_bar.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "widgets/confirm_dialog.h"
#include "widgets/responsive.h"

namespace {

const QColor kDentalChartGreen(0xFF4CAF50);
const QColor kDentalChartRed(0xFFF44336);

// A thin line in the theme's outline-variant colour.
QWidget* rule(Qt::Orientation orientation, QWidget* parent) {
  auto* line = new ui::Card(parent);
  line->setCornerRadius(0);
  line->setFill([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; });
  if (orientation == Qt::Horizontal) {
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    // Vertical rules are 2px wide and horizontal ones 1px high. Each expands along its length.
    line->setFixedWidth(2);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
  return line;
}

}  // namespace

DentalChartScreen::DentalChartScreen(const Patient& patient, QWidget* parent) : QWidget(parent), patient_(patient) {
  setObjectName("dentalChartScreen");
  // A pushed page is opaque: it hides the screen beneath it.
  setAutoFillBackground(true);
  // The window colour follows the theme's surface, so the autofilled background changes with the
  // theme too.
  ui::bindTheme(this, [this](const ui::ThemeData& t) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, t.colorScheme.surface);
    setPalette(pal);
  });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(buildTopBar());
  outer->addWidget(rule(Qt::Horizontal, this));

  body_ = new QStackedWidget(this);
  loading_ = new QWidget(body_);
  loading_->setObjectName("chartLoading");
  auto* loadingLayout = new QVBoxLayout(loading_);
  loadingLayout->addWidget(new ui::CircularProgressIndicator(loading_), 0, Qt::AlignCenter);
  body_->addWidget(loading_);

  // This widget has no parent yet; it is handed to the scroll area built below as its content.
  auto* content = new QWidget();
  column_ = new QVBoxLayout(content);
  column_->setSpacing(0);
  notLoaded_ = new ui::Card(content);
  notLoaded_->setObjectName("chartNotLoaded");
  // The member is typed more generally than Card, so Card's setters are reached through a cast.
  static_cast<ui::Card*>(notLoaded_)->setCornerRadius(12);
  static_cast<ui::Card*>(notLoaded_)->setFill(ui::withAlpha(kDentalChartRed, 0.1));
  static_cast<ui::Card*>(notLoaded_)->setBorder(ui::withAlpha(kDentalChartRed, 0.5), 1);
  auto* notLoadedRow = new QHBoxLayout(notLoaded_);
  notLoadedRow->setContentsMargins(16, 12, 16, 12);
  notLoadedRow->setSpacing(10);
  notLoadedRow->addWidget(new ui::IconView("error_outline", 20, ui::fixedColor(kDentalChartRed), notLoaded_));
  auto* notLoadedText = new ui::TextLabel(
      "This chart could not be loaded. Saving and reset stay off until it loads; reopen the chart to try again.",
      {14, QFont::Medium}, ui::tintTextColor(kDentalChartRed), notLoaded_);
  notLoadedText->setWordWrap(true);
  notLoadedRow->addWidget(notLoadedText, 1);
  column_->addWidget(notLoaded_);
  column_->addSpacing(12);
  column_->addWidget(_buildKpiSummaryBar());
  column_->addSpacing(20);

  archView_ = new QWidget(content);
  archView_->setObjectName("archView");
  auto* archColumn = new QVBoxLayout(archView_);
  archColumn->setContentsMargins(0, 0, 0, 0);
  archColumn->setSpacing(20);
  auto* card = new ui::Card(archView_);
  card->setObjectName("archCard");
  card->setCornerRadius(20);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLow; });
  card->setBorder([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; }, 1);
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(16, 20, 16, 20);
  cardColumn->setSpacing(12);
  // Top to bottom the card holds the upper header, teeth 1–16, the bite plane, teeth 17–32 and the
  // lower header.
  cardColumn->addWidget(_buildArchHeader("MAXILLARY ARCH (UPPER JAW: TEETH 1 – 16)"), 0, Qt::AlignHCenter);
  cardColumn->addWidget(_buildUpperArchRow());
  cardColumn->addWidget(_buildMidlineBitePlane());
  cardColumn->addWidget(_buildLowerArchRow());
  cardColumn->addWidget(_buildArchHeader("MANDIBULAR ARCH (LOWER JAW: TEETH 17 – 32)"), 0, Qt::AlignHCenter);
  archColumn->addWidget(card);
  archColumn->addWidget(_buildLegendBar());
  archColumn->addWidget(_buildSelectedToothInspector());
  column_->addWidget(archView_);
  // The stretch keeps the banner, bar and arch view at the top when the page is taller than its
  // content.
  column_->addStretch(1);

  scroll_ = new ui::ScrollArea(content, body_);
  scroll_->setObjectName("chartScroll");
  body_->addWidget(scroll_);
  outer->addWidget(body_, 1);

  const DentalChartNotifier& holder =
      state::watch(this, dentalChartProvider, [this](const DentalChartState& s) { rebuild(s); });
  // The watch only covers later changes, so the current state is applied once here. applyWidth
  // comes after it, once barLayout_ exists.
  rebuild(holder.state());
  applyWidth();
}

bool DentalChartScreen::showsChart() const {
  const DentalChartState& s = state::read(dentalChartProvider).state();
  // The holder may hold a chart for another patient id. Only this patient's chart counts.
  return s.chart && s.chart->patientId() == patient_.id();
}

ToothCarouselView* DentalChartScreen::carousel() const { return carousel_; }

ToothRenderWidget* DentalChartScreen::tile(int toothNumber) const {
  // Valid tooth numbers are 1–32; any other number gives null. Tooth 1 is kept at index 0.
  if (toothNumber < 1 || toothNumber > 32) return nullptr;
  return tiles_[std::size_t(toothNumber - 1)];
}

void DentalChartScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // fetchQueued_ limits the fetch to the first show. Later shows, for example after a covering
  // page is removed, do not fetch again.
  if (fetchQueued_) return;
  fetchQueued_ = true;
  // A task of its own after the page's start; not awaited.
  QTimer::singleShot(0, this, [this] { state::read(dentalChartProvider).fetchChart(patient_.id()); });
}

void DentalChartScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidth();
}

void DentalChartScreen::applyWidth() {
  const bool mobile = Responsive::classFor(width()) == Responsive::WidthClass::Mobile;
  // Mobile width uses 16px page margins, and any wider class uses 24px.
  const int margin = mobile ? 16 : 24;
  column_->setContentsMargins(margin, margin, margin, margin);
  // This returns early when the top bar does not exist yet; only the page margins are set then.
  if (!barLayout_) return;
  barLayout_->setContentsMargins(mobile ? 8 : 16, 10, mobile ? 12 : 24, 10);
  // Narrow windows give the title the whole row and the actions one of their own.
  const bool below = barLayout_->indexOf(actions_) >= 0;
  // The actions move only when the width class changes, so repeated resizes within one class leave
  // both layouts alone.
  if (mobile && !below) {
    titleRow_->removeWidget(actions_);
    barLayout_->addWidget(actions_);
  } else if (!mobile && below) {
    barLayout_->removeWidget(actions_);
    titleRow_->addWidget(actions_, 0, Qt::AlignVCenter);
  }
}

QWidget* DentalChartScreen::buildTopBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("chartTopBar");
  barLayout_ = new QVBoxLayout(bar);
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  barLayout_->addLayout(row);

  auto* back = new ui::IconButton("arrow_back", {}, 24, 40, bar);
  back->setObjectName("backButton");
  back->setToolTip("Back");
  connect(back, &ui::InkWell::clicked, this, [this] {
    // The page removes itself from the nearest navigator. When it is not inside one, the button
    // does nothing.
    if (ui::Navigator* navigator = ui::Navigator::of(this)) navigator->remove(this);
  });
  row->addWidget(back);

  auto* iconBox = new ui::Card(bar);
  iconBox->setCornerRadius(10);
  iconBox->setFill(ui::primaryAt(0.12));
  iconBox->setFixedSize(40, 40);
  auto* iconLayout = new QHBoxLayout(iconBox);
  iconLayout->setContentsMargins(0, 0, 0, 0);
  iconLayout->addWidget(new ui::IconView("medical_services", 22, ui::primaryIconColor(), iconBox), 0, Qt::AlignCenter);
  row->addWidget(iconBox);

  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  auto* title = new ui::TextLabel("Dental Odontogram • " + patient_.name(), {18, QFont::Bold}, {}, bar);
  title->setObjectName("chartTitle");
  title->setWordWrap(true);
  titles->addWidget(title);
  auto* sub = new ui::TextLabel("ID: " + patient_.id() + " • Universal ADA (1–32 Teeth Chart)", {12},
                                ui::mutedTextColor(), bar);
  sub->setObjectName("chartSubtitle");
  sub->setWordWrap(true);
  titles->addWidget(sub);
  row->addLayout(titles, 1);

  actions_ = new QWidget(bar);
  auto* actionRow = new QHBoxLayout(actions_);
  actionRow->setContentsMargins(0, 0, 0, 0);
  actionRow->setSpacing(12);
  actionRow->addStretch(1);
  auto* toggle = new ui::Card(actions_);
  toggle->setObjectName("viewSwitch");
  toggle->setCornerRadius(12);
  toggle->setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerHigh; });
  auto* toggleRow = new QHBoxLayout(toggle);
  toggleRow->setContentsMargins(4, 4, 4, 4);
  toggleRow->setSpacing(4);
  // _buildViewToggleBtn returns the InkWell as a QWidget, so the cast restores its type. The
  // accessible name it sets is the mode string that showViewButtons compares with _viewMode.
  sideBySideButton_ = static_cast<ui::InkWell*>(_buildViewToggleBtn(kSideBySide, "view_column"));
  sideBySideButton_->setObjectName("sideBySideButton");
  carouselButton_ = static_cast<ui::InkWell*>(_buildViewToggleBtn(kCarousel, "view_carousel"));
  carouselButton_->setObjectName("carouselButton");
  toggleRow->addWidget(sideBySideButton_);
  toggleRow->addWidget(carouselButton_);
  actionRow->addWidget(toggle, 0, Qt::AlignVCenter);
  // This paints the active state of both toggles from the starting _viewMode before anything else
  // is built.
  showViewButtons();

  resetButton_ = new ui::IconButton("refresh", {}, 22, 40, actions_);
  resetButton_->setObjectName("resetChartButton");
  resetButton_->setToolTip("Reset Chart to Healthy");
  connect(resetButton_, &ui::InkWell::clicked, this, [this] { _confirmReset(); });
  actionRow->addWidget(resetButton_, 0, Qt::AlignVCenter);

  saveButton_ = new ui::InkWell(actions_);
  saveButton_->setObjectName("saveChartButton");
  saveButton_->setCornerRadius(12);
  saveButton_->setFill(ui::primaryColor());
  saveButton_->setInkColor(QColor(Qt::white));
  saveButton_->setMinimumHeight(40);
  saveButton_->setAccessibleName("Save Chart");
  auto* saveRow = new QHBoxLayout(saveButton_);
  saveRow->setContentsMargins(14, 0, 16, 0);
  saveRow->setSpacing(8);
  saveIcon_ = new ui::IconView("save", 18, ui::mainButtonTextColor(), saveButton_);
  saveRow->addWidget(saveIcon_);
  saveSpinner_ = new ui::CircularProgressIndicator(saveButton_, 16, 2);
  // The spinner takes the main button's foreground colour so it reads on the save button's fill.
  ui::bindTheme(saveSpinner_, [this](const ui::ThemeData& t) { saveSpinner_->setColor(t.mainButton.foreground); });
  // The spinner starts hidden, and rebuild shows it only while the holder reports isSaving.
  saveSpinner_->hide();
  saveRow->addWidget(saveSpinner_);
  saveLabel_ = new ui::TextLabel("Save Chart", {14, QFont::Bold}, ui::mainButtonTextColor(), saveButton_);
  saveRow->addWidget(saveLabel_);
  connect(saveButton_, &ui::InkWell::clicked, this, [this] { _saveChart(); });
  actionRow->addWidget(saveButton_, 0, Qt::AlignVCenter);
  // titleRow_ is kept so applyWidth can move actions_ between the title row and a row of its own
  // below it.
  titleRow_ = row;
  row->addWidget(actions_, 0, Qt::AlignVCenter);
  return bar;
}

QWidget* DentalChartScreen::_buildViewToggleBtn(const QString& label, const QString& icon) {
  auto* button = new ui::InkWell();
  button->setCornerRadius(9);
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(10, 6, 12, 6);
  row->setSpacing(6);
  auto* glyph = new ui::IconView(icon, 18, {}, button);
  glyph->setObjectName("viewIcon");
  row->addWidget(glyph);
  auto* text = new ui::TextLabel(label, {13}, {}, button);
  text->setObjectName("viewLabel");
  row->addWidget(text);
  button->setAccessibleName(label);
  // The label is itself the mode value (kSideBySide or kCarousel), so a click passes it straight
  // to setViewMode.
  connect(button, &ui::InkWell::clicked, this, [this, label] { setViewMode(label); });
  return button;
}

void DentalChartScreen::showViewButtons() {
  for (ui::InkWell* button : {sideBySideButton_, carouselButton_}) {
    // A button is active when its accessible name, set from its label, equals the current
    // _viewMode.
    const bool active = button->accessibleName() == _viewMode;
    auto* text = button->findChild<ui::TextLabel*>("viewLabel");
    auto* glyph = button->findChild<ui::IconView*>("viewIcon");
    // The grey and the text on the primary in the shades that read there.
    const ui::ThemeColor fore = active
                                    ? ui::ThemeColor([](const ui::ThemeData& t) { return t.colorScheme.onPrimaryText; })
                                    : ui::tintTextColor(QColor(0xFF9E9E9E));
    // The active button is filled with the primary colour, and the other has a transparent fill.
    button->setFill(active ? ui::primaryColor() : ui::fixedColor(Qt::transparent));
    text->setColor(fore);
    text->setTextStyle({13, active ? QFont::Bold : QFont::Normal});
    glyph->setColor(fore);
  }
}

void DentalChartScreen::setViewMode(const QString& mode) {
  // Clicking the active mode again does nothing. A real switch restyles both buttons and rebuilds
  // from the holder's current state, which creates or drops the carousel.
  if (mode == _viewMode) return;
  _viewMode = mode;
  showViewButtons();
  rebuild(state::read(dentalChartProvider).state());
}

QWidget* DentalChartScreen::_buildKpiSummaryBar() {
  keyFigures_ = new ChartKeyFiguresBar();
  return keyFigures_;
}

QWidget* DentalChartScreen::_buildArchHeader(const QString& text) {
  auto* chip = new ui::Card();
  chip->setCornerRadius(8);
  chip->setFill(ui::primaryAt(0.12));
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(12, 5, 12, 5);
  row->addWidget(new ui::TextLabel(text, {11, QFont::Bold, 0.8}, ui::primaryTextColor(), chip));
  return chip;
}

QWidget* DentalChartScreen::buildArchRow(int first) {
  auto* inner = new QWidget();
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addStretch(1);
  for (int n = first; n < first + 16; ++n) {
    // Each row holds teeth first to first+15, with a vertical rule after the eighth. Row 1 splits
    // as 1–8 | 9–16, and row 17 as 17–24 | 25–32.
    if (n == first + 8) {
      row->addSpacing(4);
      row->addWidget(rule(Qt::Vertical, inner));
      row->addSpacing(4);
    }
    // Tiles start with default teeth, and rebuild later fills them with the chart's records. The
    // tap handler reads the holder at tap time and opens the dialog only for this patient's chart,
    // so taps during loading do nothing.
    auto* tile = new ToothRenderWidget(
        ToothRecord::defaultTooth(n), false,
        [this, n] {
          const DentalChartState& s = state::read(dentalChartProvider).state();
          if (s.chart && s.chart->patientId() == patient_.id()) _openToothDiagnosis(s.chart->getTooth(n));
        },
        inner);
    // This is the only place tiles_ is filled; both arch rows together cover all 32 slots.
    tiles_[std::size_t(n - 1)] = tile;
    row->addWidget(tile);
  }
  row->addStretch(1);
  // Centred, and scrolled sideways on its own when wider than the page.
  auto* scroll = new ui::ScrollArea(inner);
  scroll->setObjectName(first == 1 ? "upperArchRow" : "lowerArchRow");
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The height is fixed at the tiles' hint plus 10px. The vertical bar is off, so the row only
  // ever scrolls sideways.
  scroll->setFixedHeight(inner->sizeHint().height() + 10);
  return scroll;
}

QWidget* DentalChartScreen::_buildUpperArchRow() { return buildArchRow(1); }

QWidget* DentalChartScreen::_buildLowerArchRow() { return buildArchRow(17); }

QWidget* DentalChartScreen::_buildMidlineBitePlane() {
  auto* plane = new QWidget();
  auto* row = new QHBoxLayout(plane);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(12);
  row->addWidget(rule(Qt::Horizontal, plane), 1);
  row->addWidget(new ui::TextLabel("OCCLUSAL BITE PLANE", {10, QFont::Bold, 1.2}, ui::mutedTextColor(), plane));
  row->addWidget(rule(Qt::Horizontal, plane), 1);
  return plane;
}

QWidget* DentalChartScreen::_buildLegendBar() { return new ChartLegend(); }

QWidget* DentalChartScreen::_buildSelectedToothInspector() {
  inspector_ = new SelectedToothInspector([this] {
    const DentalChartState& s = state::read(dentalChartProvider).state();
    // The edit dialog opens only for this patient's chart, and only when the holder has a selected
    // tooth.
    if (!showsChart()) return;
    if (std::optional<ToothRecord> tooth = s.selectedTooth()) _openToothDiagnosis(*tooth);
  });
  return inspector_;
}

void DentalChartScreen::rebuild(const DentalChartState& s) {
  // mine means the holder has this patient's chart, and loaded means the holder also reports it
  // loaded. busy also counts saving_, which _saveChart sets before the holder can raise isSaving.
  const bool mine = s.chart && s.chart->patientId() == patient_.id();
  const bool loaded = mine && state::read(dentalChartProvider).isChartLoaded();
  const bool busy = s.isSaving || saving_;
  // Reset stays off from the moment its dialog opens until the request ends. Save stays off during
  // any save. Each button gets both setInteractive and setEnabled.
  resetButton_->setInteractive(loaded && !resetting_);
  resetButton_->setEnabled(loaded && !resetting_);
  saveButton_->setInteractive(loaded && !busy);
  saveButton_->setEnabled(loaded && !busy);
  saveButton_->setFill(loaded ? ui::primaryColor() : ui::ThemeColor([](const ui::ThemeData& t) {
    return ui::withAlpha(t.colorScheme.onSurface, 0.12);
  }));
  // Disabled: the muted text, which reads on the disabled fill.
  saveLabel_->setColor(loaded ? ui::mainButtonTextColor() : ui::mutedTextColor());
  saveIcon_->setColor(loaded ? ui::mainButtonTextColor() : ui::mutedTextColor());
  // The icon and the spinner swap only on the holder's isSaving, not on saving_.
  saveIcon_->setVisible(!s.isSaving);
  saveSpinner_->setVisible(s.isSaving);

  // When there is no chart, or another patient's, the loading page shows and any carousel is
  // deleted.
  if (!mine) {
    body_->setCurrentWidget(loading_);
    if (carousel_) {
      delete carousel_;
    }
    return;
  }
  body_->setCurrentWidget(scroll_);
  // The banner shows only when this patient's chart is present but not loaded and no load is
  // running, for example after a failed fetch.
  notLoaded_->setVisible(!loaded && !s.isLoading);
  const DentalChart& chart = *s.chart;
  keyFigures_->showCounts(chart);

  const bool carouselMode = _viewMode == kCarousel;
  archView_->setVisible(!carouselMode);
  if (carouselMode) {
    if (!carousel_) {
      // The carousel's edits go through _updateTooth, the same path as the dialog's.
      carousel_ = new ToothCarouselView(chart, [this](const ToothUpdate& update) { _updateTooth(update); });
      carousel_->setObjectName("toothCarousel");
      // It is inserted just after archView_, so it takes the hidden arch view's place in the
      // column.
      column_->insertWidget(column_->indexOf(archView_) + 1, carousel_);
    } else {
      carousel_->setChart(chart);
    }
    return;
  }
  if (carousel_) delete carousel_;
  for (int n = 1; n <= 32; ++n) {
    // In arch mode all 32 tiles are refilled, and the tile whose number equals selectedToothNumber
    // is marked.
    tiles_[std::size_t(n - 1)]->setTooth(chart.getTooth(n), s.selectedToothNumber == n);
  }
  inspector_->showTooth(s.selectedTooth());
}

void DentalChartScreen::_openToothDiagnosis(const ToothRecord& tooth) {
  // The holder's selection is set first, so it names this tooth while the dialog is open.
  state::read(dentalChartProvider).selectTooth(tooth.toothNumber());
  // Only the number is captured for the callback, not the record, which may be stale by the time
  // the dialog returns.
  const std::int64_t number = tooth.toothNumber();
  QPointer<DentalChartScreen> self(this);
  ToothDiagnosisDialog::open(this, tooth, patient_.name(), [self, number](const ToothDiagnosis& values) {
    // The dialog may outlive the page, and the QPointer turns a late answer into a no-op.
    if (!self) return;
    self->_updateTooth({.toothNumber = number,
                        .condition = values.condition,
                        .surfaces = values.surfaces,
                        .notes = values.notes,
                        .plannedTreatment = values.plannedTreatment});
  });
}

QCoro::Task<> DentalChartScreen::_updateTooth(ToothUpdate update) {
  QPointer<DentalChartScreen> self(this);
  // The patient id is filled in here, so callers such as the dialog callback and the carousel
  // leave it unset.
  update.patientId = patient_.id();
  QCoro::Task<bool> sent = state::read(dentalChartProvider).updateToothCondition(std::move(update));
  const bool ok = co_await std::move(sent);
  // This check comes after the await because the page may be gone when the holder answers. A
  // success is silent.
  if (!self || ok) co_return;
  self->showFailure();
}

void DentalChartScreen::showFailure() {
  // One red message stands for a run of refused keystrokes.
  if (ui::SnackBarHost* host = ui::SnackBarHost::of(this)) {
    // The message is skipped only when the failure message is already on screen and nothing waits
    // behind it. In every other case a new one is shown.
    if (host->pendingCount() == 0 && host->currentMessage() == kSaveFailed) return;
  }
  ui::showSnackBar(this, {.message = kSaveFailed, .background = kDentalChartRed, .foreground = QColor(Qt::white)});
}

QCoro::Task<> DentalChartScreen::_saveChart() {
  const DentalChartState& s = state::read(dentalChartProvider).state();
  // A save is refused while one is running, when the chart is another patient's, or when the chart
  // did not load.
  if (saving_ || s.isSaving || !showsChart() || !state::read(dentalChartProvider).isChartLoaded()) co_return;
  QPointer<DentalChartScreen> self(this);
  // saving_ is set and rebuild runs before the request, so the save button turns off at once,
  // before the holder raises isSaving.
  saving_ = true;
  rebuild(s);
  QCoro::Task<bool> save = state::read(dentalChartProvider).saveEntireChart();
  const bool ok = co_await std::move(save);
  if (!self) co_return;
  saving_ = false;
  // The state is read fresh because the reference taken before the await may be out of date.
  rebuild(state::read(dentalChartProvider).state());
  if (ok) {
    ui::showSnackBar(this, {.message = kSaved, .background = kDentalChartGreen, .foreground = QColor(Qt::white)});
  } else {
    ui::showSnackBar(this, {.message = kSaveFailed, .background = kDentalChartRed, .foreground = QColor(Qt::white)});
  }
}

void DentalChartScreen::_confirmReset() {
  if (resetting_ || !showsChart() || !state::read(dentalChartProvider).isChartLoaded()) return;
  ConfirmDialogOptions options{.title = "Reset Dental Chart?",
                               .message = "This will reset all 32 teeth to Healthy state. Are you sure?",
                               .confirmLabel = "Reset"};
  auto* content = new ConfirmDialog(options);
  // "Reset" is red text, not a red button.
  if (auto* accept = content->findChild<ui::TextButton*>("confirmAccept")) {
    accept->setFill(QColor(Qt::transparent));
    accept->setColor(ui::tintTextColor(QColor(0xFFE53935)));
    accept->setInkColor(QColor(0xFFE53935));
    accept->setTextStyle({14, QFont::Bold});
  }
  ui::ModalDialog* dialog = ui::ModalDialog::open(this, content, ConfirmDialog::dialogOptions(options));
  // When no dialog opens, nothing changes and resetting_ stays false.
  if (!dialog) return;
  // resetting_ turns the reset button off for the dialog's whole life, so a second press cannot
  // open another dialog.
  resetting_ = true;
  rebuild(state::read(dentalChartProvider).state());
  // Runs as "Reset" closes the dialog, in the same press.
  connect(dialog, &ui::ModalDialog::finished, this, [this](const QVariant& answer) {
    // Only an answer of true resets the chart. Any other answer clears resetting_ and turns the
    // button back on at once.
    if (answer.isValid() && answer.toBool()) {
      // _reset clears resetting_ itself when its request ends; its task is not awaited here.
      _reset();
      return;
    }
    resetting_ = false;
    rebuild(state::read(dentalChartProvider).state());
  });
}

QCoro::Task<> DentalChartScreen::_reset() {
  QPointer<DentalChartScreen> self(this);
  // The holder may no longer hold this patient's chart by the time Reset is pressed. In that case
  // the flag is simply cleared.
  if (!showsChart()) {
    resetting_ = false;
    rebuild(state::read(dentalChartProvider).state());
    co_return;
  }
  // Not waited for by the dialog; only its result is looked at, for the message.
  QCoro::Task<bool> reset = state::read(dentalChartProvider).resetToHealthy();
  const bool ok = co_await std::move(reset);
  if (!self) co_return;
  resetting_ = false;
  rebuild(state::read(dentalChartProvider).state());
  // Only a failure shows a message; a successful reset is silent.
  if (!ok) showFailure();
}
