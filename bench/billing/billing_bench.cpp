// The billing page with 10,000 invoices (or `--records N`) against a plain QTableView over a
// QAbstractTableModel and a QSortFilterProxyModel holding the same invoices:
// from a new holder state to the painted window, from a search keystroke to
// the repainted list, and the resident memory each adds (measured in child
// processes of this program, so neither sees the other's allocations).
//
//   bench_billing [rounds] [--records N]           timings and memory
//   bench_billing --memory page|baseline [--records N]   (used by the first form)
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "bench_support.h"

#include "core/constants/api_constants_testing.h"
#include "core/providers/billing_provider.h"
#include "screens/billing/billing_page.h"
#include "screens/billing/widgets/billing_header.h"
#include "state/state_container.h"
#include "tables/invoice_texts.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"

namespace {

using bench::childMemory;
using bench::median;
using bench::residentKb;
using bench::settleAndPaint;
using bench::settleFades;

int gInvoices = 10000;

std::vector<Invoice> makeInvoices(int count, int seed) {
  static const QString names[] = {"Amira Khan",     "Bilal Ahmed",  "Sana Malik",   "Omar Farooq",
                                  "Layla Siddiqui", "Kamran Javed", "Hina Qureshi", "Zara Ali"};
  static const QString treatments[] = {"Teeth Cleaning", "Root Canal Treatment", "Dental Implant", "Teeth Whitening",
                                       "Scaling & Polishing"};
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

using Baseline = bench::Baseline<Invoice>;

// The baseline: the same invoices as six text columns, the first three searched.
QString invoiceCell(const Invoice& i, int column) {
  switch (column) {
    case 0: return i.id();
    case 1: return i.patientName();
    case 2: return i.treatmentName();
    case 3: return invoice_texts::money(i.amount());
    case 4: return invoice_texts::statusText(i.status());
    default: return invoice_texts::longDate(i.invoiceDate());
  }
}

Baseline* makeBaseline() { return new Baseline(6, 3, invoiceCell); }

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

int memoryRun(const QString& which) {
  state::Container container;
  state::Container::setCurrent(&container);
  std::vector<Invoice> invoices = makeInvoices(gInvoices, 1);
  const QString keystrokes = "amira";
  if (which == "page") {
    PageUnderTest p;
    p.frame.show();
    QTest::qWaitForWindowExposed(&p.frame);
    settleFades(p.frame);
    const long before = residentKb();
    BillingStateSetter::set(state::read(billingProvider), std::move(invoices));
    settleAndPaint(p.frame);
    for (QChar c : keystrokes) QTest::keyClick(p.page->header()->searchField(), c.toLatin1());
    settleFades(p.frame);
    std::printf("%ld\n", residentKb() - before);
  } else {
    std::unique_ptr<Baseline> b(makeBaseline());
    b->window.show();
    QTest::qWaitForWindowExposed(&b->window);
    settleFades(b->window);
    const long before = residentKb();
    b->model.setRecords(invoices);  // a copy, as fed from a holder that keeps its own
    settleAndPaint(b->window);
    for (QChar c : keystrokes) QTest::keyClick(b->search, c.toLatin1());
    settleFades(b->window);
    std::printf("%ld\n", residentKb() - before);
  }
  state::Container::setCurrent(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::registerFonts(TORAVIN_SOURCE_DIR "/assets/fonts");
  setServerUrlForTesting(QStringLiteral("http://127.0.0.1:9"));  // nothing answers; the state is set here
  QStringList args = app.arguments();
  gInvoices = bench::takeRecords(args, gInvoices);
  if (args.size() >= 3 && args[1] == "--memory") return memoryRun(args[2]);
  const int rounds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 7;

  state::Container container;
  state::Container::setCurrent(&container);
  const std::vector<Invoice> listA = makeInvoices(gInvoices, 1);
  const std::vector<Invoice> listB = makeInvoices(gInvoices, 2);
  const QString keystrokes = "amira 4";

  PageUnderTest p;
  p.frame.show();
  QTest::qWaitForWindowExposed(&p.frame);
  std::unique_ptr<Baseline> b(makeBaseline());
  b->window.show();
  QTest::qWaitForWindowExposed(&b->window);

  bench::Timings page, base;
  bench::timeInTurns(
      rounds, listA, listB, keystrokes, {p.frame, p.page->header()->searchField()},
      [](std::vector<Invoice> list) { BillingStateSetter::set(state::read(billingProvider), std::move(list)); }, page,
      {b->window, b->search}, [&](const std::vector<Invoice>& list) { b->model.setRecords(list); }, base);
  state::Container::setCurrent(nullptr);

  const long pageKb = childMemory("page", bench::recordsArgs(gInvoices));
  const long baseKb = childMemory("baseline", bench::recordsArgs(gInvoices));
  std::printf("%d invoices, %d rounds, medians\n", gInvoices, rounds);
  bench::reportTimes("page", "new state -> painted:", median(page.state), median(base.state));
  bench::reportTimes("page", "keystroke -> repainted:", median(page.key), median(base.key));
  bench::reportMemory("page", pageKb, baseKb);
  return 0;
}
