// The bookings list model: the texts and colours a row shows, and a new list
// merged by identifier (a live event that adds one booking inserts one row).
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "tables/appointment_table_model.h"

namespace {

// Builds a booking whose patient name is always "oak lane"; only the id, date, status and doctor
// vary between rows. The fixed name is why statusAndDoctor expects the initial "O" for every
// status.
Appointment booking(const QString& id, const QString& date = "2026-12-14", const QString& status = "Scheduled",
                    const QString& doctorName = "Dr. Oak") {
  Appointment::Fields f;
  f.id = id;
  f.patientName = "oak lane";
  f.date = date;
  f.status = status;
  f.doctorName = doctorName;
  return Appointment(f);
}

// Every booking here uses the default date, status and doctor, so two lists made by this helper
// differ only in their identifiers. A merge between them can then insert, remove or reorder rows
// but never change one.
std::vector<Appointment> list(const QStringList& ids) {
  std::vector<Appointment> out;
  for (const QString& id : ids) out.push_back(booking(id));
  return out;
}

// Reads IdRole from column 0 of each row, giving the order the model shows so it can be compared
// with the list that was set.
QStringList bookingIds(const QAbstractItemModel& model) {
  QStringList out;
  for (int r = 0; r < model.rowCount(); ++r) out << model.index(r, 0).data(AppointmentTableModel::IdRole).toString();
  return out;
}

}  // namespace

class AppointmentTableModelTest : public QObject {
  Q_OBJECT
 private slots:
  void dateText_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("date") << "2026-12-14"
                          << "Dec 14, 2026";
    // The stamp ends in Z and its time is 23:30, yet the expected day is still the 14th, so the
    // shown date must not roll over to the next day whatever the test machine's time zone is.
    QTest::newRow("date-time in UTC") << "2026-12-14T23:30:00.000Z"
                                      << "Dec 14, 2026";
    // Texts that are not ISO dates, and the empty text, come back exactly as given.
    QTest::newRow("not ISO: as stored") << "next Monday"
                                        << "next Monday";
    QTest::newRow("other order: as stored") << "14/12/2026"
                                            << "14/12/2026";
    QTest::newRow("empty") << ""
                           << "";
  }
  void dateText() {
    QFETCH(QString, date);
    QTEST(AppointmentTableModel::formatDate(date), "text");
  }

  void statusAndDoctor_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("doctorName");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QColor>("statusColor");
    QTest::addColumn<QString>("doctorText");
    QTest::addColumn<bool>("orange");
    // The status text is upper-cased, and the colour follows the status whatever its case
    // ("COMPLETED", "cancelled"). An empty doctor name shows "Unassigned". The orange flag is set
    // for an empty name and for "Auto" and is clear for a named doctor.
    QTest::newRow("in progress") << "In Progress"
                                 << "Dr. Oak"
                                 << "IN PROGRESS" << QColor(0xFF, 0x98, 0x00) << "Dr. Oak" << false;
    QTest::newRow("pending is blue") << "Pending"
                                     << ""
                                     << "PENDING" << QColor(0x21, 0x96, 0xF3) << "Unassigned" << true;
    QTest::newRow("completed") << "COMPLETED"
                               << "Auto"
                               << "COMPLETED" << QColor(0x4C, 0xAF, 0x50) << "Auto" << true;
    QTest::newRow("cancelled") << "cancelled"
                               << "Dr. Oak"
                               << "CANCELLED" << QColor(0xF4, 0x43, 0x36) << "Dr. Oak" << false;
  }
  void statusAndDoctor() {
    QFETCH(QString, status);
    QFETCH(QString, doctorName);
    AppointmentTableModel model;
    model.setAppointments({booking("a", "2026-12-14", status, doctorName)});
    const QModelIndex row = model.index(0);
    QTEST(row.data(AppointmentTableModel::StatusTextRole).toString(), "statusText");
    QTEST(row.data(AppointmentTableModel::StatusColorRole).value<QColor>(), "statusColor");
    QTEST(row.data(AppointmentTableModel::DoctorTextRole).toString(), "doctorText");
    QTEST(row.data(AppointmentTableModel::DoctorHighlightRole).toBool(), "orange");
    // The initial comes from the patient name "oak lane", upper-cased, not from the doctor or the
    // status.
    QCOMPARE(row.data(AppointmentTableModel::InitialRole).toString(), "O");
  }

  void mergesByIdentifier_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("reset");
    // Only a changed order or a repeated identifier may reset the model; appending, removing or
    // inserting a row in the middle must be merged with row signals.
    QTest::newRow("one appended") << QStringList{"a", "b"} << QStringList{"a", "b", "c"} << false;
    QTest::newRow("one removed") << QStringList{"a", "b", "c"} << QStringList{"a", "c"} << false;
    QTest::newRow("inserted in the middle") << QStringList{"a", "c"} << QStringList{"a", "b", "c"} << false;
    QTest::newRow("order changed") << QStringList{"a", "b"} << QStringList{"b", "a"} << true;
    QTest::newRow("repeated identifiers") << QStringList{"a", "a"} << QStringList{"a", "a", "b"} << true;
  }
  void mergesByIdentifier() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, reset);
    AppointmentTableModel model;
    // The tester watches both setAppointments calls and fails the test through QtTest if any
    // signal leaves the model inconsistent.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setAppointments(list(before));
    // The spy is created after the first fill, so only resets caused by the second list are
    // counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setAppointments(list(after));
    // Whether the model merged or reset, the rows must end up in exactly the order of the new
    // list.
    QCOMPARE(bookingIds(model), after);
    QCOMPARE(resets.count() > 0, reset);
  }

  void changedRowUpdatesInPlace() {
    AppointmentTableModel model;
    model.setAppointments(list({"a", "b"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    std::vector<Appointment> next = list({"a"});
    // Booking "b" keeps its place but gets a new date, so only row 1's data differs from the old
    // list.
    next.push_back(booking("b", "2026-12-15"));
    model.setAppointments(next);
    QCOMPARE(resets.count(), 0);
    // The change reaches views as a single dataChanged that starts at row 1, not as a reset. The
    // row then shows the new date formatted as "Dec 15, 2026".
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
    QCOMPARE(model.index(1).data(AppointmentTableModel::DateTextRole).toString(), "Dec 15, 2026");
  }
};

QTEST_GUILESS_MAIN(AppointmentTableModelTest)
#include "appointment_table_model_test.moc"
