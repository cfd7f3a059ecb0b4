// The schedule grid in a real window, fed only through its source: the rows,
// blocks and bookings it is given reach the cells, both when it is made and
// when a new source replaces the shown one; and the compact doctor column
// breaks a long name onto two lines.
#include <memory>

#include <QPointer>
#include <QtTest>

#include "auth_test_support.h"
#include "screens/appointments/widgets/appointments_table_desktop.h"
#include "screens/appointments/widgets/schedule_doctor_column.h"
#include "screens/appointments/widgets/schedule_grid_view.h"
#include "ui/app_frame.h"

using Kind = ScheduleGridView::CellKind;

namespace {

// Thursday 17 December 2026: Saturday and Sunday are the third and fourth columns.
const QDateTime kDesktopThursday(QDate(2026, 12, 17), QTime(10, 0));

// "id" or "id=Name" per doctor.
std::vector<ScheduleDoctor> doctorsOf(const QStringList& specs) {
  std::vector<ScheduleDoctor> out;
  for (const QString& spec : specs) {
    const QString id = spec.section('=', 0, 0);
    out.push_back({id, "Dr. " + (spec.contains('=') ? spec.section('=', 1) : id), "Dental Specialist", {}});
  }
  return out;
}

// "doctorId@date" per block.
std::vector<ScheduleBlock> blocksOf(const QStringList& specs) {
  std::vector<ScheduleBlock> out;
  for (const QString& spec : specs) {
    out.push_back({spec.section('@', 0, 0), QDate::fromString(spec.section('@', 1), Qt::ISODate)});
  }
  return out;
}

// "id@date@doctorId" per booking.
std::shared_ptr<const std::vector<Appointment>> bookingsOf(const QStringList& specs) {
  auto out = std::make_shared<std::vector<Appointment>>();
  for (const QString& spec : specs) {
    Appointment::Fields f;
    f.id = spec.section('@', 0, 0);
    f.date = spec.section('@', 1, 1);
    f.doctorId = spec.section('@', 2, 2);
    f.doctorName = "Auto";
    f.patientName = "Oak Lane";
    f.time = "10:00 AM";
    out->push_back(Appointment(std::move(f)));
  }
  return out;
}

// One line per row: its name, then per day "-" free, "x" closed, or the ids booked there.
QStringList describe(const ScheduleGridView* grid) {
  QStringList lines;
  for (int r = 0; r < grid->rowCount(); ++r) {
    QStringList days;
    for (int d = 0; d < int(grid->days().size()); ++d) {
      switch (grid->cellKind(r, d)) {
        case Kind::Free: days << "-"; break;
        case Kind::Blocked: days << "x"; break;
        case Kind::Booked: {
          QStringList ids;
          for (const Appointment& a : grid->cellBookings(r, d)) ids << a.id();
          days << ids.join('+');
          break;
        }
        case Kind::None: days << "?"; break;
      }
    }
    lines << grid->rowAt(r).name + ": " + days.join(' ');
  }
  return lines;
}

}  // namespace

class AppointmentsTableDesktopTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ui::AppFrame> frame_;

 private slots:
  void initTestCase() {
    registerAppFonts();
    AppointmentsTableDesktop::setClock([] { return kDesktopThursday; });
  }
  void cleanup() { frame_.reset(); }

  void sourceFillsTheCells_data() {
    QTest::addColumn<QStringList>("doctors");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QStringList>("bookings");
    QTest::addColumn<QStringList>("grid");
    QTest::newRow("no doctors, no rows") << QStringList{} << QStringList{} << QStringList{"b1@2026-12-17@d0"}
                                         << QStringList{};
    QTest::newRow("rows in the given order, duplicates kept")
        << QStringList{"d1=Pine", "d0=Oak", "d1=Pine"} << QStringList{} << QStringList{}
        << QStringList{"Dr. Pine: - - x x - - -", "Dr. Oak: - - x x - - -", "Dr. Pine: - - x x - - -"};
    QTest::newRow("a block closes its doctor's day only")
        << QStringList{"d0", "d1"} << QStringList{"d1@2026-12-18"} << QStringList{}
        << QStringList{"Dr. d0: - - x x - - -", "Dr. d1: - x x x - - -"};
    QTest::newRow("bookings go to their doctor's day")
        << QStringList{"d0", "d1"} << QStringList{}
        << QStringList{"b1@2026-12-17@d1", "b2@2026-12-21@d0", "b3@2026-12-21@d0"}
        << QStringList{"Dr. d0: - - x x b2+b3 - -", "Dr. d1: b1 - x x - - -"};
    QTest::newRow("a closed day hides its booking")
        << QStringList{"d0"} << QStringList{"d0@2026-12-21"} << QStringList{"b1@2026-12-21@d0", "b2@2026-12-22@d0"}
        << QStringList{"Dr. d0: - - x x x b2 -"};
  }
  // Made with a source, and given it in place of another one.
  void sourceFillsTheCells() {
    QFETCH(QStringList, doctors);
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, bookings);
    QFETCH(QStringList, grid);
    const auto source = [&] { return ScheduleSource{doctorsOf(doctors), blocksOf(blocks), bookingsOf(bookings)}; };

    AppointmentsTableDesktop made(source());
    QCOMPARE(describe(made.grid()), grid);
    QCOMPARE(int(made.grid()->days().size()), 7);

    frame_ = makeFrame(1300);
    auto* shown = new AppointmentsTableDesktop(
        {doctorsOf({"old=Old", "d0"}), blocksOf({"d0@2026-12-17"}), bookingsOf({"old@2026-12-18@old"})});
    frame_->setHome(shown);
    QTRY_VERIFY(shown->isVisible());
    QCOMPARE(describe(shown->grid()), (QStringList{"Dr. Old: - old x x - - -", "Dr. d0: x - x x - - -"}));
    shown->setSource(source());
    QTRY_COMPARE(describe(shown->grid()), grid);
  }

  // Two doctors of one first name stay apart in the narrow column: a name
  // too long for a line breaks after the most words that fit.
  void compactNamesBreakBetweenWords_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "Dr. Oak" << QStringList{"Dr. Oak"};
    QTest::newRow("two words on the first line") << "Dr. Amna Siddiqui" << QStringList{"Dr. Amna", "Siddiqui"};
    QTest::newRow("the rest on the second line")
        << "Dr. Amna Siddiqui Khan" << QStringList{"Dr. Amna", "Siddiqui Khan"};
    QTest::newRow("a first word too long keeps its line")
        << "Dr.Ammanuella Siddiqui" << QStringList{"Dr.Ammanuella", "Siddiqui"};
    QTest::newRow("one long word stays one line") << "Dr.AmnaSiddiquiKhan" << QStringList{"Dr.AmnaSiddiquiKhan"};
  }
  void compactNamesBreakBetweenWords() {
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    ScheduleGridPainter painter;
    const ScheduleDoctorColumn column(painter);
    const QFont& font = painter.fontOf({11.0, QFont::Bold});
    // The compact column's room for the name, a little wider than "Dr. Amna".
    const qreal width = painter.textWidth(QStringLiteral("Dr. Amna"), font) + 4;
    QCOMPARE(column.nameLines(name, font, width), lines);
  }
};

QTEST_MAIN(AppointmentsTableDesktopTest)
#include "appointments_table_desktop_test.moc"
