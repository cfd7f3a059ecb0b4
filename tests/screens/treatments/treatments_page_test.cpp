// The treatments page and its form in a real window against the fake backend:
// the bodies (spinner, list, empty, error), the width classes, search, both
// delete dialogs, the form's requests on the wire and what it shows after;
// the table row's status text readable in both themes.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <nlohmann/json.hpp>

#include "core/constants/api_constants_testing.h"
#include "core/providers/treatment_provider.h"
#include "fake_backend.h"
#include "list_page_layout.h"
#include "screens/treatments/add_treatment_page.h"
#include "screens/treatments/layouts/treatments_table_desktop.h"
#include "screens/treatments/treatments_page.h"
#include "screens/treatments/widgets/treatment_card_delegate.h"
#include "screens/treatments/widgets/treatment_list_view.h"
#include "screens/treatments/widgets/treatment_row_delegate.h"
#include "screens/treatments/widgets/treatments_header.h"
#include "snack_bar_probe.h"
#include "state/state_container.h"
#include "tables/treatment_table_model.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"
#include "ui/card.h"
#include "ui/ink_well.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "ui/toggle_switch.h"
#include "wcag_contrast.h"
#include "widgets/animated_fade_in.h"
#include "widgets/custom_text_field.h"
#include "widgets/list_panel.h"

using json = nlohmann::ordered_json;
using Action = TreatmentListView::Action;

namespace {

// A point of (-1, -1) stands for the widget's centre. A failed check here returns from this helper
// only; the test is already marked failed and goes on.
void click(QWidget* widget, QPoint at = {-1, -1}) {
  QVERIFY(widget);
  // A widget added to a shown parent is shown one event-loop turn later.
  QTRY_VERIFY(widget->isVisible());
  if (at == QPoint(-1, -1)) at = widget->rect().center();
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// The ids in the page model's order; a search narrows this list, so it is what the tests read as
// shown.
QStringList shownIds(const TreatmentsPage& page) {
  QStringList ids;
  for (const Treatment& t : page.model()->treatments()) ids << t.id();
  return ids;
}

QString labelText(const QWidget* in, const char* name) {
  // A null widget or a missing label gives an empty string, so a comparison fails showing that
  // value instead of crashing.
  const auto* label = in ? in->findChild<ui::TextLabel*>(name) : nullptr;
  return label ? label->text() : QString();
}

}  // namespace

class TreatmentsPageTest : public QObject {
  Q_OBJECT

  FakeBackend backend_;
  // Built in init and made current for one test, then destroyed in cleanup after the frame.
  std::optional<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;

  TreatmentsPage* open(int width, bool waitForList = true) {
    // Each call replaces the frame, and the light mode is set before showing, so every page starts
    // in it.
    frame_ = std::make_unique<ui::AppFrame>();
    frame_->setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
    frame_->setThemeMode(ui::ThemeMode::Light);
    frame_->resize(width, 1000);
    auto* page = new TreatmentsPage();
    frame_->setHome(page);
    frame_->show();
    // QVERIFY and QTRY return from the function they are in, which must return void. The lambda
    // lets open return the page while its checks still fail the test.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(frame_.get())); }();
    if (waitForList) {
      [&] {
        // Waits up to 10 seconds for the holder to stop loading and the page to leave the spinner.
        // With waitForList false, the caller sees the page as first built.
        QTRY_VERIFY_WITH_TIMEOUT(!holder().state().isLoading && page->body() != TreatmentsPage::Body::Spinner, 10000);
      }();
    }
    return page;
  }

  TreatmentNotifier& holder() { return state::read(treatmentProvider); }

  // The dialog on screen, once it has come in.
  ui::ModalDialog* openDialog() {
    // If several dialogs are open and visible, the last one found is kept; after 5 seconds without
    // one, null comes back.
    ui::ModalDialog* shown = nullptr;
    // The caller checks what comes back; the wait's own verdict adds nothing.
    (void)QTest::qWaitFor(
        [&] {
          for (auto* dialog : frame_->findChildren<ui::ModalDialog*>()) {
            if (!dialog->isClosed() && dialog->isVisible()) shown = dialog;
          }
          return shown != nullptr;
        },
        5000);
    return shown;
  }

  int openDialogs() {
    int count = 0;
    // Counts every dialog not yet closed, whether or not it is visible.
    for (auto* dialog : frame_->findChildren<ui::ModalDialog*>()) count += dialog->isClosed() ? 0 : 1;
    return count;
  }

  int requestsTo(const QString& method, const QString& path) {
    int count = 0;
    // Matches the method and the exact path, so /api/treatments and /api/treatments/tr-402 are
    // counted apart.
    for (const auto& r : backend_.requests()) count += (r.method == method && r.path == path) ? 1 : 0;
    return count;
  }

  std::optional<json> lastBody(const QString& method, const QString& path) {
    std::optional<json> body;
    for (const auto& r : backend_.requests()) {
      // The last matching request wins; each matching body is parsed as JSON on the way, and with
      // no match the optional stays empty.
      if (r.method == method && r.path == path) body = json::parse(r.body.toStdString());
    }
    return body;
  }

  void pressAction(TreatmentsPage* page, const QString& id, Action action) {
    // The list shown may still be replaced by a later state: wait for the one on screen.
    QTRY_VERIFY(page->listView() && page->listView()->viewport()->isVisible());
    TreatmentListView* view = page->listView();
    // -1 when the id is not among those shown, which the next check catches before any click lands
    // at a meaningless point.
    const int row = int(shownIds(*page).indexOf(id));
    QVERIFY(row >= 0);
    // actionRect is in the viewport's coordinates, so the click goes to the viewport at that
    // rect's centre.
    click(view->viewport(), view->actionRect(row, action).center());
  }

  QString snack() { return frame_->snackBars()->currentMessage(); }

  AddTreatmentPage* waitForm(TreatmentsPage* page) {
    (void)QTest::qWaitFor([&] { return page->form() && page->form()->isVisible(); }, 5000);
    return page->form();
  }

  static void type(AddTreatmentPage* form, const char* field, const QString& text) {
    auto* f = form->findChild<CustomTextField*>(field);
    QVERIFY(f);
    // Cleared first, so the typed text replaces any prefilled value; keyClicks then sends each
    // character as a key press.
    f->lineEdit()->clear();
    QTest::keyClicks(f->lineEdit(), text);
  }

 private slots:
  void initTestCase() { QVERIFY(backend_.start()); }

  void init() {
    // Every test starts against the fake backend with its scripts reset and a new state container.
    // Counts such as two GET requests after one refetch therefore begin with this test's own first
    // fetch.
    setServerUrlForTesting(backend_.serverUrl());
    backend_.reset();
    container_.emplace();
    state::Container::setCurrent(&*container_);
  }

  void cleanup() {
    // The frame and its page go first, and deferred deletions are flushed with the container still
    // current; only then is the container unset and destroyed.
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container_.reset();
  }

  void cleanupTestCase() { setServerUrlForTesting({}); }

  void spinnerUntilTheFirstFetchEnds() {
    backend_.script(
        "GET", "/api/treatments", 200,
        json::array(
            {{{"_id", "t1"}, {"name", "Scaling"}, {"category", "Perio"}, {"cost", 80}, {"durationInMinutes", 45}}}),
        800);
    // open is told not to wait, so the body is checked while the scripted reply is still
    // outstanding.
    TreatmentsPage* page = open(1400, false);
    QCOMPARE(page->body(), TreatmentsPage::Body::Spinner);
    QVERIFY(page->header()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(page->body(), TreatmentsPage::Body::Table, 10000);
    QCOMPARE(shownIds(*page), QStringList{"t1"});
    const QModelIndex row = page->model()->index(0);
    // A cost of 80 shows as Rs. 80, and 45 minutes as 45 mins, in the table model's text roles.
    QCOMPARE(row.data(TreatmentTableModel::FeeTextRole).toString(), u"Rs. 80"_qs);
    QCOMPARE(row.data(TreatmentTableModel::DurationTextRole).toString(), u"45 mins"_qs);
  }

  // The list comes in once, from transparent and 30 pixels low; a search, an
  // empty result or a refetch later changes it at once, without a new fade.
  void listFadesInOnceWhenFirstShown_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("body");
    QTest::newRow("table") << 1400 << int(TreatmentsPage::Body::Table);
    QTest::newRow("cards") << 900 << int(TreatmentsPage::Body::Cards);
  }
  void listFadesInOnceWhenFirstShown() {
    QFETCH(int, width);
    QFETCH(int, body);
    backend_.script("GET", "/api/treatments", 200,
                    json::array({{{"_id", "t1"}, {"name", "Scaling"}, {"category", "Perio"}, {"cost", 80}},
                                 {{"_id", "t2"}, {"name", "Crown"}, {"category", "Prosth"}, {"cost", 900}}}),
                    800);
    TreatmentsPage* page = open(width, false);
    QCOMPARE(page->body(), TreatmentsPage::Body::Spinner);
    // What the list looks like as it arrives, before any frame has been drawn.
    std::optional<qreal> firstOpacity;
    std::optional<int> firstOffset;
    QObject probe;
    // The first state change that finds the body wrapped in an AnimatedFadeIn with a list view
    // records the opacity (1.0 when no effect is set) and the content's y. Once recorded, later
    // calls return at the first test.
    state::watch(&probe, treatmentProvider, [&](const TreatmentState&) {
      auto* fade = qobject_cast<AnimatedFadeIn*>(page->bodyWidget());
      if (firstOpacity || !fade || !page->listView()) return;
      auto* effect = qobject_cast<QGraphicsOpacityEffect*>(fade->content()->graphicsEffect());
      firstOpacity = effect ? effect->opacity() : 1.0;
      firstOffset = fade->content()->y();
    });
    QTRY_COMPARE_WITH_TIMEOUT(int(page->body()), body, 10000);
    auto* fade = qobject_cast<AnimatedFadeIn*>(page->bodyWidget());
    QVERIFY(fade);
    QVERIFY(fade->isAncestorOf(page->listView()));
    // The list starts fully transparent and 30 pixels below its place.
    QCOMPARE(firstOpacity, std::optional<qreal>(0.0));
    QCOMPARE(firstOffset, std::optional<int>(30));
    // It rises to full opacity in its place; the opacity never falls on the way.
    qreal seen = 0.0;
    bool rising = true;
    QVERIFY(QTest::qWaitFor(
        [&] {
          const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(fade->content()->graphicsEffect());
          // While the effect exists its opacity is read; once the effect is removed, the fade's
          // progress stands in, so the sequence can be followed to the end.
          const qreal now = effect ? effect->opacity() : fade->progress();
          // rising turns false at the first sample lower than the one before it, and stays false.
          rising = rising && now >= seen;
          seen = now;
          return fade->progress() == 1.0;
        },
        5000));
    QVERIFY(rising);
    // At the end the effect is removed and the content sits in its place at (0, 0).
    QVERIFY(!fade->content()->graphicsEffect());
    QCOMPARE(fade->content()->pos(), QPoint(0, 0));

    // No new fade: a search, an empty result, the whole list again.
    for (const char* query : {"crown", "zzz", ""}) {
      page->header()->searchField()->selectAll();
      QTest::keyClick(page->header()->searchField(), Qt::Key_Backspace);
      QTest::keyClicks(page->header()->searchField(), query);
      QCOMPARE(page->bodyWidget(), fade);
      QCOMPARE(fade->progress(), 1.0);
      QVERIFY(!fade->content()->graphicsEffect());
      QCOMPARE(fade->content()->pos(), QPoint(0, 0));
    }
    QCOMPARE(int(page->body()), body);
    QCOMPARE(shownIds(*page), (QStringList{"t1", "t2"}));
  }

  void emptyCatalogueShowsTheEmptyPanel() {
    backend_.script("GET", "/api/treatments", 200, json::array());
    TreatmentsPage* page = open(1400);
    QCOMPARE(page->body(), TreatmentsPage::Body::Empty);
    QCOMPARE(page->header()->searchField()->text(), QString());
    QCOMPARE(labelText(page->bodyWidget(), "emptyTitle"), u"No treatments found"_qs);
    QCOMPARE(labelText(page->bodyWidget(), "emptySubtitle"), u"Try adjusting your search query"_qs);
  }

  // What is drawn, shadows left out, lines up on the page's sides: the title,
  // the search field, the control beside it and the cards or the table, with
  // the header's gaps between them.
  void visibleEdgesLineUp_data() { list_page_layout::addWidthRows(); }

  void visibleEdgesLineUp() {
    QFETCH(int, openedAt);
    QFETCH(int, width);
    QFETCH(int, side);
    TreatmentsPage* page = open(openedAt);
    frame_->resize(width, frame_->height());
    QTRY_VERIFY(page->listView() && page->listView()->isVisible());
    for (const auto* fade : page->findChildren<AnimatedFadeIn*>()) {
      QTRY_COMPARE_WITH_TIMEOUT(fade->progress(), 1.0, 5000);
    }
    TreatmentsHeader* header = page->header();
    // Edges are measured in the header's parent, so the header and the list are judged in one
    // coordinate space.
    const list_page_layout::Drawn drawn{header->parentWidget()};  // the scrolling column
    TreatmentListView* view = page->listView();
    const QModelIndex first = page->model()->index(0);
    // Rows and cards span the list, also once the window has narrowed (the
    // list may lay its rows out again a little after a resize).
    QTRY_COMPARE(view->visualRect(first).width(), view->viewport()->width());
    const auto* panel = page->findChild<ListPanel*>();
    // With a ListPanel, its panel rect is the list's edge; without one, the delegate's drawn rect
    // of the first card is used.
    const QRect list = panel ? drawn.in(panel, panel->panelRect().toRect())
                             : drawn.in(view->viewport(), TreatmentCardDelegate::cardRect(view->visualRect(first)));
    list_page_layout::checkEdges(drawn,
                                 {header, header->findChild<ui::Card*>("treatmentsSearchBox"),
                                  header->isWide() ? header->findChild<QWidget*>("filtersPill")
                                                   : static_cast<QWidget*>(header->squareAddButton()),
                                  header->isWide() ? header->addButton() : nullptr, list},
                                 side);
  }

  void widthClasses_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("squareAdd");
    QTest::addColumn<bool>("table");
    // The rows sit on either side of each boundary: the square add button shows only below 850,
    // and the table only from 1200 up.
    QTest::newRow("849") << 849 << true << false;
    QTest::newRow("850") << 850 << false << false;
    QTest::newRow("1199") << 1199 << false << false;
    QTest::newRow("1200") << 1200 << false << true;
  }

  void widthClasses() {
    QFETCH(int, width);
    QFETCH(bool, squareAdd);
    QFETCH(bool, table);
    TreatmentsPage* page = open(width);
    TreatmentsHeader* header = page->header();
    QCOMPARE(header->squareAddButton()->isVisible(), squareAdd);
    QCOMPARE(header->addButton()->isVisible(), !squareAdd);
    QCOMPARE(header->filtersPill()->isVisible(), !squareAdd);
    QCOMPARE(page->body(), table ? TreatmentsPage::Body::Table : TreatmentsPage::Body::Cards);
    QCOMPARE(page->listView()->look(), table ? TreatmentListView::Look::Table : TreatmentListView::Look::Cards);
    // The add control of the class opens an empty form.
    click(squareAdd ? header->squareAddButton() : header->addButton());
    AddTreatmentPage* form = waitForm(page);
    QVERIFY(form);
    QVERIFY(!form->isEditMode());
    QCOMPARE(labelText(form, "formTitle"), u"Establish New Treatment"_qs);
  }

  // A row's "Active" / "Inactive" is drawn in its status hue's shade that
  // reads on the card, in both themes.
  void rowStatusTextReads_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("active");
    for (bool dark : {false, true}) {
      for (bool active : {true, false}) {
        QTest::addRow("%s, %s", dark ? "dark" : "light", active ? "active" : "inactive") << dark << active;
      }
    }
  }
  void rowStatusTextReads() {
    QFETCH(bool, dark);
    QFETCH(bool, active);
    const ui::ThemeData& theme = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
    // Set on the theme singleton directly; no frame is built, so the delegate paints with this
    // theme.
    ui::Theme::instance().setCurrent(theme);
    TreatmentTableModel model;
    // A single row; only isActive differs between the rows of the data table.
    model.setTreatments({Treatment(Treatment::Fields{.id = "t1", .name = "Teeth Cleaning", .isActive = active})});
    TreatmentRowDelegate delegate;
    const QRect row(0, 0, 1100, TreatmentRowDelegate::kRowHeight);
    QImage image(row.size(), QImage::Format_ARGB32);
    const QColor card = theme.colorScheme.surface;
    // The image starts in the card colour, so contrast is judged against what the row sits on.
    image.fill(card);
    {
      QPainter painter(&image);
      QStyleOptionViewItem option;
      option.rect = row;
      delegate.paint(&painter, option, model.index(0));
    }
    // The status text: right of the glowing dot, in the fifth column.
    const QRect status = TreatmentRowDelegate::columns(row)[4].adjusted(18, 0, 0, 0);
    // The strongest contrast of any pixel in that rect against the card must reach body-text
    // level; a failure message gives it to two decimals.
    const double best = wcag::strongestContrastIn(image, status, card);
    QVERIFY2(best >= wcag::kBodyText, qPrintable(QString::number(best, 'f', 2)));
  }

  // Each caption of the table ends well before the next column starts, so two
  // captions never read as one (a long one wraps instead), at every width the
  // table takes from a 1200 window with the sidebar to a wide screen.
  void tableCaptionsKeepAGap() {
    // The frame only supplies the themes in light mode; the table is shown as a window of its own.
    frame_ = std::make_unique<ui::AppFrame>();
    frame_->setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
    frame_->setThemeMode(ui::ThemeMode::Light);
    TreatmentTableModel model;
    TreatmentsTableDesktop table(&model);
    table.resize(800, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    auto* captions = table.findChild<QWidget*>("treatmentsTableCaptions");
    QVERIFY(captions);
    constexpr int kLeastGap = 20;
    // 161 widths in all, from 900 to 1700 in steps of 5.
    for (int width = 900; width <= 1700; width += 5) {
      const int before = captions->width();
      table.resize(width, 200);
      // Waits for the captions to take the new width, so the grab below shows this width's layout;
      // a width that left them unchanged would fail here.
      QTRY_VERIFY(captions->width() != before);
      const QImage image = captions->grab().toImage();
      // Pixels are read at logical coordinates multiplied by this ratio.
      const qreal ratio = image.devicePixelRatio();
      const auto inked = [&](int x) {
        // The tint is even along the row's top edge; caption letters are far darker.
        const QColor background = image.pixelColor(int(x * ratio), int(4 * ratio));
        for (int y = 0; y < captions->height(); ++y) {
          const QColor c = image.pixelColor(int(x * ratio), int(y * ratio));
          // A lightness step of more than 40 from that reference counts as ink.
          if (std::abs(c.lightness() - background.lightness()) > 40) return true;
        }
        return false;
      };
      const auto columns = TreatmentRowDelegate::columns(captions->rect());
      // The captions are drawn at all: the first one has ink near its start.
      bool anyInk = false;
      // Only the first 40 pixels of the first column are searched; no ink there means the captions
      // were not drawn at all.
      for (int x = columns[0].left(); x < columns[0].left() + 40 && !anyInk; ++x) anyInk = inked(x);
      QVERIFY2(anyInk, qPrintable(u"no captions at %1"_qs.arg(width)));
      for (std::size_t i = 1; i < columns.size(); ++i) {
        const int next = columns[i].left();
        // The kLeastGap pixels before each column's left edge must be blank; for a column starting
        // at 300, x = 280 to 299 are checked.
        for (int x = next - kLeastGap; x < next; ++x) {
          QVERIFY2(
              !inked(x),
              qPrintable(
                  u"at %1, caption %2 reaches x = %3, the next column starts at %4"_qs.arg(width).arg(i - 1).arg(x).arg(
                      next)));
        }
      }
    }
  }

  // Crossing 1200 swaps cards and table; the typed search stays.
  void resizingKeepsTheSearch() {
    TreatmentsPage* page = open(1400);
    QTest::keyClicks(page->header()->searchField(), u"teeth"_qs);
    // The default catalogue holds tr-401 to tr-404, and "teeth" matches tr-401 and tr-404.
    QCOMPARE(shownIds(*page), (QStringList{"tr-401", "tr-404"}));
    frame_->resize(1000, 1000);
    // Below 1200 the body switches to cards, while the field keeps its text and the list stays
    // filtered.
    QTRY_COMPARE(page->body(), TreatmentsPage::Body::Cards);
    QCOMPARE(page->header()->searchField()->text(), u"teeth"_qs);
    QCOMPARE(shownIds(*page), (QStringList{"tr-401", "tr-404"}));
    QVERIFY(page->header()->addButton()->isVisible());
    frame_->resize(800, 1000);
    // Below 850 the square add button takes the place of the wide one.
    QTRY_VERIFY(page->header()->squareAddButton()->isVisible());
  }

  void search_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("empty");
    // As these rows show, the match ignores case and looks at the category, the name and the id.
    QTest::newRow("category in lower case") << u"endo"_qs << QStringList{"tr-402"} << false;
    QTest::newRow("name in capitals") << u"TEETH"_qs << QStringList{"tr-401", "tr-404"} << false;
    QTest::newRow("id") << u"tr-403"_qs << QStringList{"tr-403"} << false;
    QTest::newRow("no match") << u"braces"_qs << QStringList{} << true;
  }

  void search() {
    QFETCH(QString, query);
    QFETCH(bool, empty);
    TreatmentsPage* page = open(1400);
    QTest::keyClicks(page->header()->searchField(), query);
    // Typing alone updates the page's query and its filter; no Enter is needed.
    QCOMPARE(page->searchQuery(), query);
    QTEST(shownIds(*page), "shown");
    QCOMPARE(page->body(), empty ? TreatmentsPage::Body::Empty : TreatmentsPage::Body::Table);
    // Clearing the field shows the whole catalogue again, in the holder's order.
    page->header()->searchField()->selectAll();
    QTest::keyClick(page->header()->searchField(), Qt::Key_Backspace);
    QCOMPARE(shownIds(*page), (QStringList{"tr-401", "tr-402", "tr-403", "tr-404"}));
    QCOMPARE(page->body(), TreatmentsPage::Body::Table);
  }

  void failedFirstFetchShowsTheErrorPanelAndRetry() {
    // With the backend stopped, the first fetch fails.
    backend_.stop();
    TreatmentsPage* page = open(1400);
    QTRY_COMPARE(page->body(), TreatmentsPage::Body::Error);
    QCOMPARE(labelText(page->bodyWidget(), "errorTitle"), u"Error Loading Treatments"_qs);
    QVERIFY(holder().state().error.has_value());
    // The error panel shows the holder's own error text.
    QCOMPARE(labelText(page->bodyWidget(), "errorText"), *holder().state().error);

    QVERIFY(backend_.restart());
    // The retry finds the backend up again with a one-item catalogue, and the page passes through
    // the spinner before showing the table.
    backend_.script("GET", "/api/treatments", 200, json::array({{{"_id", "t1"}, {"name", "Scaling"}}}), 600);
    click(page->bodyWidget()->findChild<QWidget*>("retryButton"));
    QTRY_COMPARE(page->body(), TreatmentsPage::Body::Spinner);
    QTRY_COMPARE_WITH_TIMEOUT(page->body(), TreatmentsPage::Body::Table, 10000);
    QCOMPARE(shownIds(*page), QStringList{"t1"});
  }

  // A refused refetch while treatments are listed keeps the list on screen.
  void anErrorWithAListKeepsTheList() {
    TreatmentsPage* page = open(1400);
    // Only the refetch gets the 500; the page opened with the default four items.
    backend_.script("GET", "/api/treatments", 500, json::object());
    holder().fetchTreatments();
    QTRY_VERIFY(holder().state().error.has_value() && !holder().state().isLoading);
    QCOMPARE(page->body(), TreatmentsPage::Body::Table);
    // The error is held in the holder, yet the body stays Table with all four rows.
    QCOMPARE(shownIds(*page).size(), 4);
  }

  void deleteDialogs_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QString>("barrier");
    QTest::addColumn<QString>("snack");
    // Table and card dialogs word the question differently. Only the table's dialog carries a
    // barrier label, and only a confirmed card deletion shows a snack bar.
    const QString tableMessage =
        u"Are you sure you want to delete \"Root Canal Treatment\"? This will permanently remove it from the catalog."_qs;
    const QString cardMessage =
        u"Are you certain you want to remove \"Root Canal Treatment\" from the treatment catalog?"_qs;
    QTest::newRow("table, yes") << 1400 << true << u"Delete Treatment"_qs << tableMessage << u"Cancel"_qs
                                << u"Yes, Delete"_qs << u"Delete Treatment"_qs << QString();
    QTest::newRow("table, cancel") << 1400 << false << u"Delete Treatment"_qs << tableMessage << u"Cancel"_qs
                                   << u"Yes, Delete"_qs << u"Delete Treatment"_qs << QString();
    QTest::newRow("card, yes") << 1000 << true << u"Confirm Extraction"_qs << cardMessage << u"Keep Service"_qs
                               << u"Delete Permanently"_qs << QString()
                               << u"Root Canal Treatment removed successfully"_qs;
    QTest::newRow("card, keep") << 700 << false << u"Confirm Extraction"_qs << cardMessage << u"Keep Service"_qs
                                << u"Delete Permanently"_qs << QString() << QString();
  }

  void deleteDialogs() {
    QFETCH(int, width);
    QFETCH(bool, confirm);
    QFETCH(QString, snack);
    TreatmentsPage* page = open(width);
    pressAction(page, u"tr-402"_qs, Action::Delete);
    ui::ModalDialog* dialog = openDialog();
    QVERIFY(dialog);
    // The barrier never dismisses the dialog, so only its two buttons close it.
    QVERIFY(!dialog->options().barrierDismissible);
    QTEST(dialog->options().barrierLabel, "barrier");
    QWidget* content = dialog->content();
    QTEST(labelText(content, "confirmTitle"), "title");
    QTEST(labelText(content, "confirmMessage"), "message");
    auto* cancel = content->findChild<ui::InkWell*>("confirmCancel");
    auto* accept = content->findChild<ui::InkWell*>("confirmAccept");
    QTEST(cancel->findChild<ui::TextLabel*>()->text(), "cancel");
    QTEST(accept->findChild<ui::TextLabel*>()->text(), "accept");
    // Waits until the dialog has fully come in, so the click lands on its settled buttons.
    QTRY_COMPARE(dialog->appearance(), 1.0);

    click(confirm ? accept : cancel);
    if (confirm) {
      // Up to 10 seconds for tr-402 to leave the list, after exactly one DELETE to its path.
      QTRY_COMPARE_WITH_TIMEOUT(shownIds(*page), (QStringList{"tr-401", "tr-403", "tr-404"}), 10000);
      QCOMPARE(requestsTo("DELETE", "/api/treatments/tr-402"), 1);
      // The list stayed on screen while the deletion ran.
      QVERIFY(page->body() != TreatmentsPage::Body::Spinner);
    } else {
      // Cancelling or keeping closes the dialog, sends no DELETE and leaves all four rows.
      QTRY_COMPARE(openDialogs(), 0);
      QCOMPARE(requestsTo("DELETE", "/api/treatments/tr-402"), 0);
      QCOMPARE(shownIds(*page).size(), 4);
    }
    if (snack.isEmpty()) {
      // No snack bar is queued or showing.
      QCOMPARE(frame_->snackBars()->pendingCount(), 0);
      QCOMPARE(this->snack(), QString());
    } else {
      QTRY_COMPARE(this->snack(), snack);
    }
  }

  // One press, one request: the row's delete icon is inert while its deletion runs.
  void deleteIgnoresPressesWhileItRuns() {
    TreatmentsPage* page = open(1400);
    // The DELETE reply is held back, so the deletion is still running at the second press.
    backend_.script("DELETE", "/api/treatments/tr-401", 200, json::object(), 1500);
    pressAction(page, u"tr-401"_qs, Action::Delete);
    ui::ModalDialog* dialog = openDialog();
    QVERIFY(dialog);
    QTRY_COMPARE(dialog->appearance(), 1.0);
    click(dialog->content()->findChild<QWidget*>("confirmAccept"));
    QTRY_COMPARE(openDialogs(), 0);
    // Waits until the holder is loading, that is, until the deletion has started.
    QTRY_VERIFY(holder().state().isLoading);
    // A second press on the same row during the deletion; processEvents gives it a turn, and no
    // dialog opens.
    pressAction(page, u"tr-401"_qs, Action::Delete);
    QCoreApplication::processEvents();
    QCOMPARE(openDialogs(), 0);
    // Two GETs: the page's first fetch and the refetch after the deletion; afterwards there is
    // still a single DELETE.
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo("GET", "/api/treatments"), 2, 10000);
    QTRY_VERIFY(!holder().state().isLoading);
    QCOMPARE(requestsTo("DELETE", "/api/treatments/tr-401"), 1);
    QCOMPARE(openDialogs(), 0);
  }

  void failedCardDeletionShowsNothing() {
    TreatmentsPage* page = open(1000);
    // A 500 for the DELETE makes the holder's error read "Failed to delete treatment".
    backend_.script("DELETE", "/api/treatments/tr-401", 500, json::object());
    pressAction(page, u"tr-401"_qs, Action::Delete);
    ui::ModalDialog* dialog = openDialog();
    QVERIFY(dialog);
    QTRY_COMPARE(dialog->appearance(), 1.0);
    click(dialog->content()->findChild<QWidget*>("confirmAccept"));
    QTRY_COMPARE(holder().state().error.value_or(QString()), u"Failed to delete treatment"_qs);
    // The cards and all four rows stay, and no snack bar shows.
    QCOMPARE(shownIds(*page).size(), 4);
    QCOMPARE(page->body(), TreatmentsPage::Body::Cards);
    QCOMPARE(snack(), QString());
  }

  // Every way into the form, and the edit form's starting values.
  void opensTheForm_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("way");  // 0 row, 1 edit icon
    QTest::newRow("table row") << 1400 << 0;
    QTest::newRow("table edit icon") << 1400 << 1;
    QTest::newRow("card edit button") << 1000 << 1;
  }

  void opensTheForm() {
    QFETCH(int, width);
    QFETCH(int, way);
    backend_.script("GET", "/api/treatments", 200,
                    json::array({{{"_id", "t9"},
                                  {"name", "Veneers"},
                                  {"category", "Cosmetic"},
                                  {"cost", 1500},
                                  {"durationInMinutes", 45},
                                  {"isActive", false}}}));
    TreatmentsPage* page = open(width);
    TreatmentListView* view = page->listView();
    if (way == 0) {
      // 40 by 20 pixels into the row from its top left, inside the row itself.
      click(view->viewport(), view->visualRect(page->model()->index(0)).topLeft() + QPoint(40, 20));
    } else {
      pressAction(page, u"t9"_qs, Action::Edit);
    }
    AddTreatmentPage* form = waitForm(page);
    QVERIFY(form);
    QVERIFY(form->isEditMode());
    QCOMPARE(labelText(form, "formTitle"), u"Edit Treatment"_qs);
    QCOMPARE(labelText(form, "formSubtitle"), u"Refine the details for Veneers"_qs);
    QCOMPARE(form->saveButton()->findChild<ui::TextLabel*>()->text(), u"Update Service"_qs);
    // costText of 1500 gives 1500.0, the duration shows as a whole number, and the switch is off
    // because isActive was false.
    QCOMPARE(form->findChild<CustomTextField*>("feeField")->text(), u"1500.0"_qs);
    QCOMPARE(form->findChild<CustomTextField*>("durationField")->text(), u"45"_qs);
    QCOMPARE(form->findChild<CustomTextField*>("serviceNameField")->text(), u"Veneers"_qs);
    QVERIFY(!form->findChild<ui::ToggleSwitch*>("activeSwitch")->isChecked());
    // While the form is shown, the page has no header.
    QVERIFY(!page->header());
  }

  // After the form closes the kept search text is back in the field, so the
  // filter in force shows and can be cleared.
  void closingTheFormPutsTheSearchBack() {
    TreatmentsPage* page = open(1400);
    // The search narrows the list to tr-402 before the form opens.
    QTest::keyClicks(page->header()->searchField(), u"root"_qs);
    QCOMPARE(shownIds(*page), QStringList{"tr-402"});
    pressAction(page, u"tr-402"_qs, Action::Edit);
    AddTreatmentPage* form = waitForm(page);
    QVERIFY(form);
    click(form->findChild<QWidget*>("discardButton"));
    // Discard closes the form; the header comes back with "root" in its field and the list still
    // filtered.
    QTRY_VERIFY(page->header() && page->header()->isVisible());
    QVERIFY(!page->form());
    QCOMPARE(page->header()->searchField()->text(), u"root"_qs);
    QCOMPARE(shownIds(*page), QStringList{"tr-402"});
    page->header()->searchField()->selectAll();
    // Emptying the field shows all four again, so the filter came from the field.
    QTest::keyClick(page->header()->searchField(), Qt::Key_Backspace);
    QCOMPARE(shownIds(*page).size(), 4);
  }

  // What a new treatment's fields send.
  void newTreatmentOnTheWire_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("switchOff");
    QTest::addColumn<QString>("body");
    // An untouched form sends empty strings, a cost of 0.0, a duration of 0 and isActive true.
    QTest::newRow("untouched form")
        << QString() << QString() << QString() << false
        << uR"({"name":"","description":"","category":"","cost":0.0,"durationInMinutes":0,"isActive":true})"_qs;
    QTest::newRow("trimmed name, decimals, switch off")
        << u"  Scaling  "_qs << u"1500.75"_qs << u"45"_qs << true
        << uR"({"name":"Scaling","description":"","category":"","cost":1500.75,"durationInMinutes":45,"isActive":false})"_qs;
    QTest::newRow("thousands separator, decimal duration")
        << u"X"_qs << u"1,500"_qs << u"30.5"_qs << false
        << uR"({"name":"X","description":"","category":"","cost":0.0,"durationInMinutes":0,"isActive":true})"_qs;
    QTest::newRow("non-finite fee")
        << u"X"_qs << u"1e999"_qs << u"-5"_qs << false
        << uR"({"name":"X","description":"","category":"","cost":0.0,"durationInMinutes":-5,"isActive":true})"_qs;
    QTest::newRow("nan fee")
        << u"X"_qs << u"nan"_qs << u"5"_qs << false
        << uR"({"name":"X","description":"","category":"","cost":0.0,"durationInMinutes":5,"isActive":true})"_qs;
  }

  void newTreatmentOnTheWire() {
    QFETCH(QString, name);
    QFETCH(QString, fee);
    QFETCH(QString, duration);
    QFETCH(bool, switchOff);
    QFETCH(QString, body);
    TreatmentsPage* page = open(1400);
    backend_.script("POST", "/api/treatments", 201, json::object());
    click(page->header()->addButton());
    AddTreatmentPage* form = waitForm(page);
    QVERIFY(form);
    QCOMPARE(form->saveButton()->findChild<ui::TextLabel*>()->text(), u"Confirm & Save"_qs);
    // An empty cell leaves its field untouched, so the field's start value is sent.
    if (!name.isEmpty()) type(form, "serviceNameField", name);
    if (!fee.isEmpty()) type(form, "feeField", fee);
    if (!duration.isEmpty()) type(form, "durationField", duration);
    if (switchOff) click(form->findChild<QWidget*>("activeSwitch"));
    click(form->saveButton());
    // On success this snack bar shows, the form closes and the header returns.
    QTRY_COMPARE_WITH_TIMEOUT(snack(), u"Treatment added successfully"_qs, 10000);
    QTRY_VERIFY(page->header());
    QVERIFY(!page->showsForm());
    const auto sent = lastBody("POST", "/api/treatments");
    QVERIFY(sent);
    // ordered_json keeps keys in the order they came, so comparing the dump checks the key order
    // and the number format (0.0 for cost) as well as the values.
    QCOMPARE(QString::fromStdString(sent->dump()), body);
    QCOMPARE(requestsTo("POST", "/api/treatments"), 1);
  }

  void updateOnTheWireThenTheTableShowsIt() {
    TreatmentsPage* page = open(1400);
    pressAction(page, u"tr-401"_qs, Action::Edit);
    AddTreatmentPage* form = waitForm(page);
    QVERIFY(form);
    // Only the switch changes; tr-401 starts active, so this sends isActive false.
    click(form->findChild<QWidget*>("activeSwitch"));
    click(form->saveButton());
    QTRY_COMPARE_WITH_TIMEOUT(snack(), u"Treatment updated successfully"_qs, 10000);
    const auto sent = lastBody("PUT", "/api/treatments/tr-401");
    QVERIFY(sent);
    // The PUT carries every field, with the unchanged ones at their stored values.
    QCOMPARE(
        QString::fromStdString(sent->dump()),
        uR"({"name":"Teeth Cleaning","description":"Scaling and polishing","category":"Preventive","cost":3000.0,"durationInMinutes":30,"isActive":false})"_qs);
    QTRY_VERIFY(page->header());
    // After the refetch, the first row reads Inactive.
    QCOMPARE(page->model()->index(0).data(TreatmentTableModel::StatusTextRole).toString(), u"Inactive"_qs);
  }

  void failedSaveKeepsTheInput() {
    TreatmentsPage* page = open(1400);
    backend_.script("POST", "/api/treatments", 200, json::object());  // only 201 counts as added
    click(page->header()->addButton());
    AddTreatmentPage* form = waitForm(page);
    QVERIFY(form);
    type(form, "serviceNameField", u"Scaling"_qs);
    type(form, "feeField", u"12.5"_qs);
    click(form->saveButton());
    QTRY_COMPARE_WITH_TIMEOUT(snack(), u"Operation failed. Please try again."_qs, 10000);
    // The failure's snack bar has a background of its own, compared here with this colour.
    QCOMPARE(frame_->snackBars()->current()->background.value_or(QColor()), QColor(0xFFF44336));
    // The form stays open as the same instance, no longer loading, with the typed values kept.
    QVERIFY(page->showsForm());
    QCOMPARE(page->form(), form);
    QVERIFY(!form->isLoading());
    QCOMPARE(form->findChild<CustomTextField*>("serviceNameField")->text(), u"Scaling"_qs);
    QCOMPARE(form->findChild<CustomTextField*>("feeField")->text(), u"12.5"_qs);
  }

  // Pressed again while the failure's bar is up, a save that succeeds closes
  // the form, and its message is seen for its whole time.
  void successAfterAFailureIsSeen() {
    TreatmentsPage* page = open(1400);
    backend_.script("POST", "/api/treatments", 200, json::object());
    click(page->header()->addButton());
    AddTreatmentPage* form = waitForm(page);
    QVERIFY(form);
    type(form, "serviceNameField", u"Scaling"_qs);
    click(form->saveButton());
    // The failure is first seen on a card before the second save.
    QTRY_VERIFY_WITH_TIMEOUT(snack_bar_probe::seenCard(*frame_, u"Operation failed. Please try again."_qs), 10000);
    // Scripted anew, so the second press gets a 201 and a body with an id.
    backend_.script("POST", "/api/treatments", 201, json{{"_id", "t-new"}, {"name", "Scaling"}});
    click(form->saveButton());
    QVERIFY(snack_bar_probe::seenFor(*frame_, u"Treatment added successfully"_qs, 4000));
    QVERIFY(!page->showsForm());
    QVERIFY(page->header());
    // Both presses reached the backend: one POST failed and one added the treatment.
    QCOMPARE(requestsTo("POST", "/api/treatments"), 2);
  }

  // A slow save, pressed or asked for by Enter in a field, spins and ignores
  // presses; closing the form meanwhile drops the result without a message.
  void slowSaveThenDiscard_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("the button") << false;
    QTest::newRow("Enter in a field") << true;
  }
  void slowSaveThenDiscard() {
    QFETCH(bool, byEnter);
    TreatmentsPage* page = open(1400);
    backend_.script("POST", "/api/treatments", 201, json::object(), 1500);
    click(page->header()->addButton());
    AddTreatmentPage* form = waitForm(page);
    QVERIFY(form);
    type(form, "serviceNameField", u"Scaling"_qs);
    // Whichever way of asking to save the row uses, it is sent three times in all.
    const auto press = [&] {
      if (byEnter) {
        QTest::keyClick(form->findChild<CustomTextField*>("serviceNameField")->lineEdit(), Qt::Key_Return);
      } else {
        click(form->saveButton());
      }
    };
    press();
    // Right after the first press the form is loading, and the save button's caption is hidden.
    QVERIFY(form->isLoading());
    QVERIFY(!form->saveButton()->findChild<ui::TextLabel*>()->isVisible());
    press();
    press();
    // The two later presses added no request.
    QTRY_COMPARE(requestsTo("POST", "/api/treatments"), 1);
    click(form->findChild<QWidget*>("discardButton"));
    // Discard closes the form at once, even though the POST has not answered.
    QVERIFY(!page->showsForm());
    QTRY_VERIFY(page->header());
    // The holder still finishes its request and refetch; nothing is shown.
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo("GET", "/api/treatments"), 2, 10000);
    QTRY_VERIFY(!holder().state().isLoading);
    QCOMPARE(requestsTo("POST", "/api/treatments"), 1);
    // No snack bar is showing and none is queued for the dropped result.
    QCOMPARE(snack(), QString());
    QCOMPARE(frame_->snackBars()->pendingCount(), 0);
    QVERIFY(!page->showsForm());
  }

  // Leaving the page while a save runs: the result arrives to nothing.
  void pageGoneBeforeTheSaveEnds() {
    TreatmentsPage* page = open(1400);
    backend_.script("POST", "/api/treatments", 201, json::object(), 800);
    click(page->header()->addButton());
    AddTreatmentPage* form = waitForm(page);
    QVERIFY(form);
    click(form->saveButton());
    QTRY_COMPARE(requestsTo("POST", "/api/treatments"), 1);
    // The home page is removed while the POST is pending, and posted deletions are flushed before
    // the reply comes.
    frame_->setHome(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The refetch after the POST still runs and gives the second GET, and no snack bar appears.
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo("GET", "/api/treatments"), 2, 10000);
    QTRY_VERIFY(!holder().state().isLoading);
    QCOMPARE(snack(), QString());
  }
};

QTEST_MAIN(TreatmentsPageTest)
#include "treatments_page_test.moc"
