// The billing page with 10,000 invoices against a plain QTableView over a
// QAbstractTableModel and a QSortFilterProxyModel holding the same invoices:
// from a new holder state to the painted window, from a search keystroke to
// the repainted list, and the resident memory each adds (measured in child
// processes of this program, so neither sees the other's allocations).
//
//   bench_billing [rounds]           timings and memory
//   bench_billing --memory page|baseline   (used by the first form)
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "core/app_theme.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/billing_provider.h"
#include "screens/billing/billing_page.h"
#include "screens/billing/widgets/billing_header.h"
#include "state/state_container.h"
#include "tables/invoice_texts.h"
#include "ui/app_frame.h"

namespace {

constexpr int kInvoices = 10000;

std::vector<Invoice> makeInvoices(int count, int seed) {
  static const QString names[] = {"Amira Khan", "Bilal Ahmed", "Sana Malik", "Omar Farooq", "Layla Siddiqui",
                                  "Kamran Javed", "Hina Qureshi", "Zara Ali"};
  static const QString treatments[] = {"Teeth Cleaning", "Root Canal Treatment", "Dental Implant",
                                       "Teeth Whitening", "Scaling & Polishing"};
  std::vector<Invoice> invoices;
  invoices.reserve(size_t(count));
  const QDateTime base(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
  for (int i = 0; i < count; ++i) {
    Invoice::Fields f;
    f.id = QStringLiteral("inv-%1-%2").arg(seed).arg(i, 6, 10, QChar('0'));
    f.patientName = names[i % 8] + QStringLiteral(" %1").arg(i % 97);
    f.patientAvatar = f.patientName.left(2).toUpper();
    f.treatmentName = treatments[i % 5];
    f.amount = 500 + (i * 37) % 20000 + 0.5;
    f.status = InvoiceStatus(i % 4);
    f.invoiceDate = base.addSecs(qint64(i) * 3600);
    f.dueDate = f.invoiceDate.addDays(7);
    invoices.push_back(Invoice(f));
  }
  return invoices;
}

// Replaces the holder's state as its own fetch would.
struct BillingStateSetter : BillingNotifier {
  static void set(BillingNotifier& holder, std::vector<Invoice> invoices) {
    (holder.*(&BillingStateSetter::setState))(holder.state().copyWith(std::move(invoices)));
  }
};

// The baseline: the same invoices as six text columns.
class PlainInvoiceModel : public QAbstractTableModel {
 public:
  void setInvoices(std::vector<Invoice> invoices) {  // by value, as the page's model
    beginResetModel();
    invoices_ = std::move(invoices);
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(invoices_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const Invoice& i = invoices_[size_t(index.row())];
    switch (index.column()) {
      case 0: return i.id();
      case 1: return i.patientName();
      case 2: return i.treatmentName();
      case 3: return invoice_texts::money(i.amount());
      case 4: return invoice_texts::statusText(i.status());
      default: return invoice_texts::longDate(i.invoiceDate());
    }
  }

 private:
  std::vector<Invoice> invoices_;
};

// Filters on the three searched columns, as the page does.
class PlainSearchProxy : public QSortFilterProxyModel {
 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const QString needle = filterRegularExpression().pattern();
    for (int column = 0; column < 3; ++column) {
      if (sourceModel()->index(row, column, parent).data().toString().contains(needle, Qt::CaseInsensitive)) {
        return true;
      }
    }
    return false;
  }
};

struct Baseline {
  QWidget window;
  QLineEdit* search;
  QTableView* view;
  PlainInvoiceModel model;
  PlainSearchProxy proxy;
  Baseline() {
    auto* column = new QVBoxLayout(&window);
    search = new QLineEdit(&window);
    view = new QTableView(&window);
    column->addWidget(search);
    column->addWidget(view, 1);
    proxy.setSourceModel(&model);
    view->setModel(&proxy);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setStretchLastSection(true);
    // The typed text itself (not escaped) is the needle filterAcceptsRow looks for.
    QObject::connect(search, &QLineEdit::textEdited, &proxy,
                     [this](const QString& text) { proxy.setFilterRegularExpression(QRegularExpression(text)); });
    window.resize(1300, 900);
  }
};

struct PageUnderTest {
  ui::AppFrame frame;
  BillingPage* page;
  PageUnderTest() {
    frame.setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
    frame.setThemeMode(ui::ThemeMode::Light);
    frame.resize(1300, 900);
    page = new BillingPage();
    frame.setHome(page);
  }
};

// Lets the posted layout work run, then paints the whole window.
void settleAndPaint(QWidget& window) {
  QCoreApplication::processEvents();
  window.repaint();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

long residentKb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

void registerFonts() {
  QDirIterator files(TORAVIN_SOURCE_DIR "/assets/fonts", {"*.ttf"});
  while (files.hasNext()) QFontDatabase::addApplicationFont(files.next());
}

int memoryRun(const QString& which) {
  state::Container container;
  state::Container::setCurrent(&container);
  std::vector<Invoice> invoices = makeInvoices(kInvoices, 1);
  const QString keystrokes = "amira";
  if (which == "page") {
    PageUnderTest p;
    p.frame.show();
    QTest::qWaitForWindowExposed(&p.frame);
    settleAndPaint(p.frame);
    const long before = residentKb();
    BillingStateSetter::set(state::read(billingProvider), std::move(invoices));
    settleAndPaint(p.frame);
    for (QChar c : keystrokes) QTest::keyClick(p.page->header()->searchField(), c.toLatin1());
    settleAndPaint(p.frame);
    std::printf("%ld\n", residentKb() - before);
  } else {
    Baseline b;
    b.window.show();
    QTest::qWaitForWindowExposed(&b.window);
    settleAndPaint(b.window);
    const long before = residentKb();
    b.model.setInvoices(invoices);  // a copy, as fed from a holder that keeps its own
    settleAndPaint(b.window);
    for (QChar c : keystrokes) QTest::keyClick(b.search, c.toLatin1());
    settleAndPaint(b.window);
    std::printf("%ld\n", residentKb() - before);
  }
  state::Container::setCurrent(nullptr);
  return 0;
}

long childMemory(const QString& which) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"--memory", which});
  child.waitForFinished(120000);
  return child.readAllStandardOutput().trimmed().toLong();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerFonts();
  setServerUrlForTesting(QStringLiteral("http://127.0.0.1:9"));  // nothing answers; the state is set here
  const QStringList args = app.arguments();
  if (args.size() >= 3 && args[1] == "--memory") return memoryRun(args[2]);
  const int rounds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 7;

  state::Container container;
  state::Container::setCurrent(&container);
  const std::vector<Invoice> listA = makeInvoices(kInvoices, 1);
  const std::vector<Invoice> listB = makeInvoices(kInvoices, 2);
  const QString keystrokes = "amira 4";

  PageUnderTest p;
  p.frame.show();
  QTest::qWaitForWindowExposed(&p.frame);
  Baseline b;
  b.window.show();
  QTest::qWaitForWindowExposed(&b.window);

  std::vector<double> pageState, baseState, pageKey, baseKey;
  QElapsedTimer clock;
  for (int round = 0; round < rounds; ++round) {
    // An empty list first, so every round fills 10,000 rows afresh.
    BillingStateSetter::set(state::read(billingProvider), {});
    settleAndPaint(p.frame);
    b.model.setInvoices({});
    settleAndPaint(b.window);
    const std::vector<Invoice>& list = round % 2 ? listB : listA;

    // The holder's new list exists before it is published, as after a fetch.
    std::vector<Invoice> fetched = list;
    clock.start();
    BillingStateSetter::set(state::read(billingProvider), std::move(fetched));
    settleAndPaint(p.frame);
    pageState.push_back(clock.nsecsElapsed() / 1e6);

    // Fed by value from the list it is handed, as a model fed by a holder.
    clock.start();
    b.model.setInvoices(list);
    settleAndPaint(b.window);
    baseState.push_back(clock.nsecsElapsed() / 1e6);

    for (QChar c : keystrokes) {
      clock.start();
      QTest::keyClick(p.page->header()->searchField(), c.toLatin1());
      settleAndPaint(p.frame);
      pageKey.push_back(clock.nsecsElapsed() / 1e6);

      clock.start();
      QTest::keyClick(b.search, c.toLatin1());
      settleAndPaint(b.window);
      baseKey.push_back(clock.nsecsElapsed() / 1e6);
    }
    p.page->header()->searchField()->clear();
    emit p.page->header()->searchField()->textEdited(QString());
    b.search->clear();
    emit b.search->textEdited(QString());
    settleAndPaint(p.frame);
    settleAndPaint(b.window);
  }
  state::Container::setCurrent(nullptr);

  const long pageKb = childMemory("page");
  const long baseKb = childMemory("baseline");
  const double s1 = median(pageState), s0 = median(baseState), k1 = median(pageKey), k0 = median(baseKey);
  std::printf("%d invoices, %d rounds, medians\n", kInvoices, rounds);
  std::printf("new state -> painted:   page %8.2f ms   baseline %8.2f ms   ratio %.2f\n", s1, s0, s0 > 0 ? s1 / s0 : 0);
  std::printf("keystroke -> repainted: page %8.2f ms   baseline %8.2f ms   ratio %.2f\n", k1, k0, k0 > 0 ? k1 / k0 : 0);
  std::printf("resident memory added:  page %8ld kB   baseline %8ld kB   ratio %.2f\n", pageKb, baseKb,
              baseKb > 0 ? double(pageKb) / double(baseKb) : 0);
  return 0;
}
