// The billing page against the fake backend in a real window: summary cards,
// the search, the layout of each width class and the add buttons.
#include <memory>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "core/providers/billing_provider.h"
#include "list_page_layout.h"
#include "page_test_case.h"
#include "screens/billing/billing_page.h"
#include "screens/billing/layouts/invoices_list_mobile.h"
#include "screens/billing/layouts/invoices_table_desktop.h"
#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/billing/widgets/billing_header.h"
#include "screens/billing/widgets/billing_summary_cards.h"
#include "screens/billing/widgets/invoice_card_delegate.h"
#include "screens/billing/widgets/invoice_list_view.h"
#include "table_types.h"
#include "tables/invoice_search_model.h"
#include "tables/invoice_table_model.h"
#include "theme/app_theme.h"
#include "ui/modal_dialog.h"
#include "ui/scroll_area.h"
#include "ui/theme.h"
#include "wcag_contrast.h"
#include "widgets/overscroll_bounce.h"

using json = nlohmann::ordered_json;

namespace {

// Builds one invoice in the JSON shape the fake backend serves for GET /api/billing. Both dates
// are fixed, so the cases differ only in id, amount, status and, optionally, patient and
// treatment.
json invoiceJson(const std::string& id, double amount, const std::string& status,
                 const std::string& patient = "Oak Lane", const std::string& treatment = "Scaling") {
  return {{"_id", id},
          {"patientName", patient},
          {"treatmentName", treatment},
          {"amount", amount},
          {"status", status},
          {"invoiceDate", "2026-05-04T16:45:00.000Z"},
          {"dueDate", "2026-05-11T16:45:00.000Z"}};
}

// Lists the ids of the rows the page currently shows, in model order, read from column 0 through
// IdRole. After a search this is the filtered set, not every fetched invoice.
QStringList shownIds(const BillingPage& page) {
  QStringList ids;
  const QAbstractItemModel* shown = page.shownInvoices();
  for (int r = 0; r < shown->rowCount(); ++r) ids.append(shown->index(r, 0).data(InvoiceTableModel::IdRole).toString());
  return ids;
}

// Counts the cards it paints.
class CountingCardDelegate : public InvoiceCardDelegate {
 public:
  using InvoiceCardDelegate::InvoiceCardDelegate;
  // Counts each call and then paints as the base delegate does, so the view looks the same while
  // the test counts how many cards it was asked to draw.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++painted;
    InvoiceCardDelegate::paint(painter, option, index);
  }
  // Mutable because paint is const. The test sets it to zero just before the repaint it measures.
  mutable int painted = 0;
};

}  // namespace

class BillingPageTest : public QObject, PageTestCase {
  Q_OBJECT

  QPointer<BillingPage> page_;

  // Opens the page at the given width. page_ is a QPointer, so it reads as null once the page is
  // deleted.
  void openPage(int width) { openHome(page_, width); }
  // Waits up to 10 s until at least one GET /api/billing has reached the backend, so that checks
  // which follow see the fetched data and not the loading state.
  void waitForFetch() { QTRY_VERIFY_WITH_TIMEOUT(requestCount("GET", "/api/billing") > 0, 10000); }

 private slots:
  // The backend is started once for the whole class. init and cleanup wrap each case in beginCase
  // and endCase.
  void initTestCase() { QVERIFY(startBackend()); }
  void init() { beginCase(); }
  void cleanup() { endCase(); }

  void summaryCardsOverTheHoldersInvoices_data() {
    QTest::addColumn<json>("invoices");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("none") << json::array() << QStringList{"PKR 0", "PKR 0", "PKR 0"};
    // The third card is the total divided by the count: 6000 / 3 = 2000. The second holds the one
    // pending invoice, also 2000.
    QTest::newRow("paid, pending, overdue")
        << json::array(
               {invoiceJson("a", 1000, "paid"), invoiceJson("b", 2000, "pending"), invoiceJson("c", 3000, "overdue")})
        << QStringList{"PKR 6000", "PKR 2000", "PKR 2000"};
    // 21 / 2 = 10.5 is expected to show as PKR 11. The expected PKR 10 on the second card counts
    // only the refunded invoice.
    QTest::newRow("an unknown status is pending")
        << json::array({invoiceJson("a", 10, "refunded"), invoiceJson("b", 11, "cancelled")})
        << QStringList{"PKR 21", "PKR 10", "PKR 11"};
  }
  void summaryCardsOverTheHoldersInvoices() {
    QFETCH(json, invoices);
    QFETCH(QStringList, values);
    // The response is scripted before the page opens, so the page's first fetch already gets these
    // invoices.
    backend_.script("GET", "/api/billing", 200, invoices);
    openPage(1300);
    waitForFetch();
    QTRY_COMPARE(page_->summaryCards()->values(), values);
    // An empty result leaves no invoice list widget at all. Only the "noInvoices" placeholder
    // shows.
    QCOMPARE(page_->invoiceList() == nullptr, invoices.empty());
    QCOMPARE(page_->findChild<QWidget*>("noInvoices")->isVisible(), invoices.empty());
  }

  void searchFiltersTheListNotTheCards_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty") << "" << QStringList{"inv-501", "inv-502", "inv-503"};
    // Patient matching ignores case.
    QTest::newRow("patient in capitals") << "AMIRA" << QStringList{"inv-501"};
    QTest::newRow("identifier") << "INV-502" << QStringList{"inv-502"};
    // A query can match the treatment name: "teeth" finds two invoices.
    QTest::newRow("treatment") << "teeth" << QStringList{"inv-501", "inv-503"};
    QTest::newRow("no match") << "zzz" << QStringList{};
  }
  void searchFiltersTheListNotTheCards() {
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    openPage(1000);
    // No script is set here, so the backend's own data supplies the three invoices, inv-501 to
    // inv-503.
    QTRY_COMPARE_WITH_TIMEOUT(shownIds(*page_), (QStringList{"inv-501", "inv-502", "inv-503"}), 10000);
    QLineEdit* field = page_->header()->searchField();
    QCOMPARE(field->placeholderText(), u"Search by Patient or Invoice ID..."_qs);
    field->setFocus();
    QTest::keyClicks(field, query);
    // These checks use QCOMPARE, not QTRY_COMPARE, so the filter must already be applied when
    // keyClicks returns.
    QCOMPARE(page_->searchQuery(), query);
    QCOMPARE(shownIds(*page_), shown);
    QCOMPARE(page_->findChild<QWidget*>("noInvoices")->isVisible(), shown.isEmpty());
    // The cards still total all three invoices whatever the query: 30000, 15000 pending, and 30000
    // / 3 = 10000 on average.
    QCOMPARE(page_->summaryCards()->values(), (QStringList{"PKR 30000", "PKR 15000", "PKR 10000"}));
    if (!shown.isEmpty()) {
      auto* cards = page_->findChild<InvoiceListView*>("invoiceCards");
      // The card list is made exactly as tall as its content, so it never scrolls inside itself.
      QTRY_COMPARE(cards->height(), cards->contentHeight());
      // n rows of rowHeight, less 16 once. For example, two matches give 2 × rowHeight − 16.
      QCOMPARE(cards->contentHeight(), int(shown.size()) * cards->rowHeight() - 16);
    }
  }

  // The header is the list pages' shared one: what is drawn of it, shadows
  // left out, lines up on the page's sides with the row of summary cards.
  void headerLinesUpWithThePage_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("side");
    // The side margin is 16 px below the 850 px width class and 40 px from 850 up.
    QTest::newRow("800: square add button") << 800 << 16;
    QTest::newRow("1000: Create Invoice") << 1000 << 40;
    QTest::newRow("1400: the table") << 1400 << 40;
  }
  void headerLinesUpWithThePage() {
    QFETCH(int, width);
    QFETCH(int, side);
    openPage(width);
    ListPageHeader* header = page_->header();
    // 850 is the width where the header turns wide and shows the filters pill and the Create
    // Invoice button.
    const bool wide = width >= 850;
    QTRY_VERIFY(header->isVisible() && header->isWide() == wide);
    BillingSummaryCards* summary = page_->summaryCards();
    QTRY_VERIFY(summary->width() > 0);
    // Measures what is drawn relative to the header's parent, the column that scrolls, so scroll
    // offset and shadow margins cancel out.
    const list_page_layout::Drawn drawn{header->parentWidget()};  // the scrolling column
    // The summary cards' contents rect stands in as the list that has to line up under the header,
    // 40 px below it.
    list_page_layout::checkEdges(
        drawn,
        {.header = header,
         .searchBox = header->findChild<ui::Card*>("headerSearchBox"),
         .beside = header->findChild<QWidget*>(wide ? "headerFiltersPill" : "headerSquareAddButton"),
         .addButton = wide ? header->findChild<QWidget*>("headerAddButton") : nullptr,
         .list = drawn.in(summary, summary->contentsRect()),
         .listGap = 40},
        side);
  }

  void eachWidthClassHasItsLayout_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("table");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<bool>("mobileButton");
    // Rows sit on both sides of each boundary, 849/850 and 1199/1200, so an off-by-one in either
    // threshold fails.
    QTest::newRow("800") << 800 << false << 1 << true;
    QTest::newRow("849") << 849 << false << 1 << true;
    QTest::newRow("850") << 850 << false << 2 << false;
    QTest::newRow("1000") << 1000 << false << 2 << false;
    QTest::newRow("1199") << 1199 << false << 2 << false;
    QTest::newRow("1200") << 1200 << true << 3 << false;
    QTest::newRow("1300") << 1300 << true << 3 << false;
  }
  void eachWidthClassHasItsLayout() {
    QFETCH(int, width);
    QFETCH(bool, table);
    QFETCH(int, perRow);
    QFETCH(bool, mobileButton);
    openPage(width);
    // The list widget only exists once invoices have arrived, so this also waits for the fetch.
    QTRY_VERIFY_WITH_TIMEOUT(page_->invoiceList(), 10000);
    // Exactly one of the two list classes is expected: the table from 1200 up, the mobile cards
    // below.
    QCOMPARE(qobject_cast<InvoicesTableDesktop*>(page_->invoiceList()) != nullptr, table);
    QCOMPARE(qobject_cast<InvoicesListMobile*>(page_->invoiceList()) != nullptr, !table);
    QCOMPARE(page_->summaryCards()->cardsPerRow(), perRow);
    QCOMPARE(page_->findChild<QWidget*>("headerSquareAddButton")->isVisible(), mobileButton);
    QCOMPARE(page_->findChild<QWidget*>("headerAddButton")->isVisible(), !mobileButton);
    QCOMPARE(page_->findChild<QWidget*>("headerFiltersPill")->isVisible(), !mobileButton);
    // Cards of one row share the width equally.
    const auto cards = page_->summaryCards()->findChildren<ui::Card*>(Qt::FindDirectChildrenOnly);
    QTRY_VERIFY(cards.size() == 3 && cards[0]->width() > 0);
    // Equal within 1 px, allowing for the remainder when the row width is split.
    if (perRow > 1) QVERIFY(qAbs(cards[0]->width() - cards[1]->width()) <= 1);
  }

  void crossingDesktopSwapsCardsAndTable() {
    openPage(1000);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<InvoicesListMobile*>(page_->invoiceList()), 10000);
    page_->header()->searchField()->setFocus();
    // "bilal" matches only inv-502, as the check after the resize shows.
    QTest::keyClicks(page_->header()->searchField(), "bilal");
    // Resizing the frame from 1000 to 1300 crosses 1200, so the card list is replaced by the
    // table.
    frame_->resize(1300, 900);
    QTRY_VERIFY(qobject_cast<InvoicesTableDesktop*>(page_->invoiceList()));
    QCOMPARE(page_->summaryCards()->cardsPerRow(), 3);
    // The search stays while the page lives.
    QCOMPARE(shownIds(*page_), QStringList{"inv-502"});
    auto* rows = page_->findChild<InvoiceListView*>("invoiceRows");
    // The table's row view, like the card list, is as tall as its rows: one here.
    QTRY_COMPARE(rows->height(), rows->rowHeight());
  }

  void addButtonsOpenTheDialog_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("button");
    QTest::newRow("square plus") << 800 << "headerSquareAddButton";
    QTest::newRow("create invoice") << 1000 << "headerAddButton";
  }
  void addButtonsOpenTheDialog() {
    QFETCH(int, width);
    QFETCH(QString, button);
    openPage(width);
    click(page_->findChild<QWidget*>(button));
    // The dialog opens asynchronously and belongs to the frame, not the page, so the search starts
    // from frame_.
    QTRY_VERIFY(frame_->findChild<AddInvoiceDialog*>());
    auto* dialog = ui::ModalDialog::of(frame_->findChild<AddInvoiceDialog*>());
    // ModalDialog::of finds the modal that wraps the dialog. It must exist and still be open.
    QVERIFY(dialog && !dialog->isClosed());
  }

  // A card's id and the initials on its avatar's primary tint read in both themes.
  void cardTextsRead_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void cardTextsRead() {
    QFETCH(bool, dark);
    // The theme is set before painting, since the delegate draws in whatever theme is current.
    const ui::ThemeData& theme = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
    ui::Theme::instance().setCurrent(theme);
    InvoiceTableModel model;
    model.setInvoices({Invoice({.id = "inv-1042",
                                .patientName = "Amira Khan",
                                .patientAvatar = "AK",
                                .treatmentName = "Teeth Whitening",
                                .amount = 12000,
                                .status = InvoiceStatus::paid})});
    InvoiceCardDelegate delegate;
    // One card high and 400 px wide. It is filled with the theme's background first, so the
    // contrast checks do not read transparent pixels.
    QImage image(400, InvoiceCardDelegate::kCardHeight, QImage::Format_ARGB32);
    image.fill(theme.colorScheme.background);
    {
      // The painter lives in its own block so it has finished with the image before any pixel is
      // read.
      QPainter painter(&image);
      QStyleOptionViewItem option;
      option.rect = image.rect();
      delegate.paint(&painter, option, model.index(0));
    }
    // The light theme is restored before the checks, because a failing QVERIFY2 returns early and
    // would leave later cases in the dark theme.
    ui::Theme::instance().setCurrent(AppTheme::lightTheme());
    // The id on the top line; the avatar of 44 below the divider, its tint left of the initials.
    const double id = wcag::strongestContrastIn(image, QRect(17, 17, 150, 24), theme.colorScheme.surface);
    QVERIFY2(id >= wcag::kBodyText, qPrintable(QString::number(id, 'f', 2)));
    // The pixel at (20, 87) lies inside the avatar but left of its initials, so it reads the tint
    // itself.
    const QColor tint = image.pixelColor(20, 87);
    const double initials = wcag::strongestContrastIn(image, QRect(22, 72, 32, 30), tint);
    QVERIFY2(initials >= wcag::kBodyText, qPrintable(tint.name() + " " + QString::number(initials, 'f', 2)));
  }

  void onlyTheCardsInViewArePainted() {
    json many = json::array();
    // 3000 invoices make a list far taller than the 900 px window.
    for (int i = 0; i < 3000; ++i) many.push_back(invoiceJson("inv-" + std::to_string(i), 100 + i, "paid"));
    backend_.script("GET", "/api/billing", 200, many);
    openPage(1000);
    QTRY_COMPARE_WITH_TIMEOUT(page_->shownInvoices()->rowCount(), 3000, 10000);
    auto* cards = page_->findChild<InvoiceListView*>("invoiceCards");
    // The card list takes its full content height, so only the page's scroll area scrolls. Any
    // limit on painting therefore comes from clipping to the viewport.
    QTRY_COMPARE(cards->height(), cards->contentHeight());
    // Parented to the view, so the view deletes it.
    auto* counting = new CountingCardDelegate(cards);
    cards->setItemDelegate(counting);
    // Scrolled into the middle of the list, the window repaints whole.
    page_->scrollArea()->verticalScrollBar()->setValue(page_->scrollArea()->verticalScrollBar()->maximum() / 2);
    // Lets the scroll and its repaints run first, so that resetting the count discards them.
    QCoreApplication::processEvents();
    counting->painted = 0;
    // repaint() paints synchronously, so the count is complete when it returns.
    frame_->repaint();
    // Rows that fit in 900 px, plus 2 for the part rows at the top and bottom. For example, a row
    // height of 100 allows 11.
    const int inView = 900 / cards->rowHeight() + 2;
    QVERIFY2(counting->painted > 0 && counting->painted <= inView,
             qPrintable(QStringLiteral("%1 cards painted").arg(counting->painted)));
  }

  // Wheel turns past either end push the column out a little; it springs back.
  void overscrollBouncesBackAtEitherEnd_data() {
    QTest::addColumn<bool>("atTop");
    QTest::newRow("past the top") << true;
    QTest::newRow("past the bottom") << false;
  }
  void overscrollBouncesBackAtEitherEnd() {
    QFETCH(bool, atTop);
    json many = json::array();
    // 40 invoices are enough to give the scroll bar a range.
    for (int i = 0; i < 40; ++i) many.push_back(invoiceJson("inv-" + std::to_string(i), 100 + i, "paid"));
    backend_.script("GET", "/api/billing", 200, many);
    openPage(1000);
    QTRY_COMPARE_WITH_TIMEOUT(page_->shownInvoices()->rowCount(), 40, 10000);
    QScrollBar* bar = page_->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(atTop ? bar->minimum() : bar->maximum());
    QWidget* viewport = page_->scrollArea()->viewport();
    QWidget* column = page_->scrollArea()->widget();
    // The column's resting y and the bar's value are recorded before the wheel turns.
    const int restY = column->y();
    const int value = bar->value();
    const QPoint at = viewport->rect().center();
    for (int turn = 0; turn < 3; ++turn) {
      // Three notches of 120 each. Positive pushes up past the top, negative down past the bottom.
      QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, atTop ? 120 : -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(viewport, &wheel);
    }
    // The bar is already at its end, so its value cannot change.
    QCOMPARE(bar->value(), value);  // nothing left to scroll: the column stands out instead
    QVERIFY(atTop ? column->y() > restY : column->y() < restY);
    // The push is bounded by OverscrollBounce::kMaxOffset.
    QVERIFY(std::abs(column->y() - restY) <= OverscrollBounce::kMaxOffset);
    // QTRY waits for the spring back to the resting y.
    QTRY_COMPARE(column->y(), restY);
  }

  void aCreatedInvoiceReachesThePage() {
    openPage(1300);
    QTRY_COMPARE_WITH_TIMEOUT(page_->shownInvoices()->rowCount(), 3, 10000);
    // Counts model resets, to tell whether the new invoice was appended or the model rebuilt.
    QSignalSpy resets(page_->shownInvoices(), &QAbstractItemModel::modelReset);
    json body = {{"patientName", "Zara Ali"}, {"treatmentName", "Scaling"}, {"amount", 500.0}, {"status", "pending"}};
    // The invoice is added through the billing provider, not the page, to show that the provider's
    // change reaches the page.
    state::read(billingProvider).addInvoice(body);
    QTRY_COMPARE_WITH_TIMEOUT(page_->shownInvoices()->rowCount(), 4, 10000);
    QCOMPARE(resets.count(), 0);  // appended, not rebuilt
    // 30000 + 500 = 30500 in all, 15000 + 500 = 15500 pending, and 30500 / 4 = 7625 on average.
    QCOMPARE(page_->summaryCards()->values(), (QStringList{"PKR 30500", "PKR 15500", "PKR 7625"}));
  }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(BillingPageTest)
#include "billing_page_test.moc"
