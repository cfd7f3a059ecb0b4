// The availability-blocking dialog against the fake backend: the block on the
// wire, "Confirm Block" only with a doctor (also after a refresh drops it),
// the date picker's range, refusals that keep the dialog, and one request per
// press.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include "core/models/iso_date.h"
#include "core/providers/appointment_provider.h"
#include "dialog_test_support.h"
#include "screens/appointments/widgets/admin_availability_dialog.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"
#include "widgets/due_date_picker.h"
#include "widgets/form_dropdown.h"
#include "widgets/primary_button.h"

using namespace dialog_test;

namespace {

// The one path used for both the block POST and, in one test, a scripted GET; posted() and
// requestsTo() count only requests to it.
const QString kAvailability = QStringLiteral("/api/availability");

// Three doctors keyed three ways: "_id", "id", and neither. The picker shows the third as
// "Unknown" with empty item data, and chooseDoctor waits until all three are listed.
const json kBlockingDoctors = json::parse(R"([
  {"_id": "64f1a2", "name": "Dr. Omar Farooq"},
  {"id": "dr-7", "name": "Dr. Seven"},
  {"specialty": "no name, no id"}
])");

}  // namespace

// Each slot opens a fresh dialog over the fixture's frame; init re-scripts the doctor list first,
// and the fake backend then answers the dialog's requests.
class AvailabilityDialogTest : public QObject {
  Q_OBJECT

  Fixture f_;
  // A guarded pointer, so it turns null once the dialog is deleted; the tests take that null as
  // the dialog having closed.
  QPointer<ui::ModalDialog> dialog_;
  QPointer<AdminAvailabilityDialog> form_;
  // Taken just before opening, so a block sent with the default date can be checked to lie within
  // five seconds of it.
  QDateTime openedAt_;

  // The frame must exist before the dialog opens on its home widget; the content is then cast to
  // the form so its parts can be found.
  void openDialog(int width = 1000) {
    f_.openFrame(width);
    openedAt_ = QDateTime::currentDateTime();
    dialog_ = AdminAvailabilityDialog::open(f_.frame->home());
    QVERIFY(dialog_);
    form_ = qobject_cast<AdminAvailabilityDialog*>(dialog_->content());
    QVERIFY(form_);
    QTRY_VERIFY(form_->isVisible());
  }
  // Looks up a descendant of the form by object name; it yields null when the name is missing or
  // the widget has another type.
  template <class W = QWidget>
  W* part(const char* name) const {
    return form_->findChild<W*>(name);
  }
  PrimaryButton* confirm() const { return part<PrimaryButton>("confirmBlockButton"); }
  FormDropdown* doctors() const { return part<FormDropdown>("blockDoctorPicker"); }
  // The JSON bodies of every POST to the availability path, in the order they arrived.
  QList<json> posted() { return bodiesTo(f_.backend, "POST", kAvailability); }
  // Doctors load asynchronously, so this waits up to 10 s for all three entries before picking one
  // by index.
  void chooseDoctor(int index) {
    QTRY_COMPARE_WITH_TIMEOUT(doctors()->count(), int(kBlockingDoctors.size()), 10000);
    choose(doctors(), index);
  }

 private slots:
  void initTestCase() { QVERIFY(f_.start()); }
  // Every test starts with the three-doctor list scripted for GET /api/doctors.
  void init() {
    f_.init();
    f_.backend.script("GET", "/api/doctors", 200, kBlockingDoctors, 0, 100);
  }
  void cleanup() { f_.cleanup(); }

  // Pressing the inactive button sends nothing; choosing index 1 takes its id from the "id" key,
  // giving "dr-7".
  void confirmNeedsADoctor() {
    openDialog();
    QVERIFY(!confirm()->isActive());
    click(confirm());
    QTRY_COMPARE_WITH_TIMEOUT(doctors()->count(), int(kBlockingDoctors.size()), 10000);
    QCOMPARE(doctors()->itemText(2), u"Unknown"_qs);
    QCOMPARE(doctors()->itemData(2).toString(), QString());
    choose(doctors(), 1);
    QVERIFY(confirm()->isActive());
    QCOMPARE(form_->selectedDoctorId().value_or(QString()), u"dr-7"_qs);
    QCOMPARE(requestsTo(f_.backend, "POST", kAvailability), 0);
  }

  void noDoctorsNothingToConfirm() {
    // Resetting drops init's script, so the doctor fetch answers with an empty list instead.
    f_.backend.reset();
    f_.backend.script("GET", "/api/doctors", 200, json::array(), 0, 100);
    openDialog();
    QTRY_VERIFY(requestsTo(f_.backend, "GET", "/api/doctors") >= 1);
    QCOMPARE(doctors()->count(), 0);
    QVERIFY(!confirm()->isActive());
  }

  // A refresh of the doctors keeps the chosen one by its identifier, wherever
  // it moved; one that drops it drops the choice, and "Confirm Block" waits.
  void refreshedDoctorsKeepOrDropTheChoice_data() {
    QTest::addColumn<QByteArray>("refreshed");
    QTest::addColumn<int>("shown");  // the picker's entry afterwards; -1 the hint
    // The doctor chosen at index 0, "64f1a2", moves to index 1, so the picker shows entry 1 and
    // the POST still carries "64f1a2".
    QTest::newRow("kept, moved") << QByteArray(R"([{"id": "dr-7", "name": "Dr. Seven"},
                                                  {"_id": "64f1a2", "name": "Dr. Omar Farooq"}])")
                                 << 1;
    QTest::newRow("gone") << QByteArray(R"([{"id": "dr-7", "name": "Dr. Seven"}])") << -1;
    QTest::newRow("none left") << QByteArray("[]") << -1;
  }
  void refreshedDoctorsKeepOrDropTheChoice() {
    QFETCH(QByteArray, refreshed);
    QFETCH(int, shown);
    openDialog();
    chooseDoctor(0);
    QVERIFY(confirm()->isActive());
    const json doctorList = json::parse(refreshed.toStdString());
    f_.backend.reset();
    f_.backend.script("GET", "/api/doctors", 200, doctorList, 0, 100);
    // The refresh goes through the shared provider rather than the dialog, so the dialog has to
    // notice the new list by itself.
    state::read(appointmentProvider).fetchDoctors();
    QTRY_COMPARE_WITH_TIMEOUT(doctors()->count(), int(doctorList.size()), 10000);
    QCOMPARE(doctors()->currentIndex(), shown);
    QCOMPARE(confirm()->isActive(), shown >= 0);
    click(confirm());
    // With the choice dropped, the press is ignored: no doctor, the dialog stays open, and nothing
    // is posted.
    if (shown < 0) {
      QVERIFY(!form_->selectedDoctorId());
      QVERIFY(dialog_ && !dialog_->isClosed());
      QCOMPARE(requestsTo(f_.backend, "POST", kAvailability), 0);
      return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(posted().size(), 1, 10000);
    QCOMPARE(posted().value(0)["doctorId"], "64f1a2");
  }

  void blockGoesOutInItsOrder_data() {
    QTest::addColumn<int>("doctor");
    QTest::addColumn<int>("slot");  // index in the slot drop-down; -1 untouched, 0 "Whole Day"
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("doctorId");
    QTest::addColumn<QVariant>("timeSlot");  // invalid: null
    QTest::addColumn<QString>("sentReason");
    // Slot -1 leaves the picker alone, which sends a null timeSlot; an empty reason is replaced by
    // "Admin Blocked".
    QTest::newRow("untouched: now, whole day, default reason") << 0 << -1 << ""
                                                               << "64f1a2" << QVariant() << "Admin Blocked";
    // The slot entries map as index 3 to "10:00 AM" and index 15, the last of 16, to "05:00 PM".
    QTest::newRow("a slot and a reason") << 1 << 3 << "Surgery"
                                         << "dr-7" << QVariant(u"10:00 AM"_qs) << "Surgery";
    QTest::newRow("last slot") << 1 << 15 << "x"
                               << "dr-7" << QVariant(u"05:00 PM"_qs) << "x";
    // A reason of blanks only is sent as typed, not trimmed and not replaced by the default.
    QTest::newRow("whole day chosen, blanks kept") << 0 << 0 << "   "
                                                   << "64f1a2" << QVariant() << "   ";
  }
  void blockGoesOutInItsOrder() {
    QFETCH(int, doctor);
    QFETCH(int, slot);
    QFETCH(QString, reason);
    QFETCH(QString, doctorId);
    QFETCH(QVariant, timeSlot);
    QFETCH(QString, sentReason);
    openDialog();
    chooseDoctor(doctor);
    auto* slotPicker = part<FormDropdown>("blockSlotPicker");
    QCOMPARE(slotPicker->count(), 16);
    QCOMPARE(slotPicker->itemText(0), u"Whole Day"_qs);
    // Only a non-negative index touches the picker; otherwise its initial entry stays.
    if (slot >= 0) choose(slotPicker, slot);
    if (!reason.isEmpty()) QTest::keyClicks(part<QLineEdit>("blockReasonField"), reason);
    click(confirm());
    // Success closes and deletes the dialog, which nulls the guarded pointer.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(f_.snack(), u"Availability blocked successfully"_qs);
    // A success shows a green snack bar that lasts 4000 ms.
    QCOMPARE(f_.frame->snackBars()->current()->background.value_or(QColor()), QColor(0x4C, 0xAF, 0x50));
    QCOMPARE(f_.frame->snackBars()->current()->durationMs, 4000);

    QCOMPARE(posted().size(), 1);
    const json body = posted().value(0);
    // keysOf keeps the key order, so the body must carry exactly these four keys, in this order.
    QCOMPARE(keysOf(body), (QStringList{"doctorId", "date", "timeSlot", "reason"}));
    QCOMPARE(QString::fromStdString(body["doctorId"]), doctorId);
    // The moment of opening, with its time of day, local and without a zone.
    const QString date = QString::fromStdString(body["date"]);
    // 23 characters is "yyyy-MM-ddTHH:mm:ss.zzz" (10 + 1 + 8 + 1 + 3) with no "Z" and no offset,
    // so the time is local.
    QVERIFY2(!date.endsWith('Z') && !date.contains('+') && date.size() == 23, qPrintable(date));
    QVERIFY(qAbs(openedAt_.secsTo(*iso_date::parse(date))) <= 5);
    if (timeSlot.isValid()) {
      QCOMPARE(QString::fromStdString(body["timeSlot"]), timeSlot.toString());
    } else {
      QVERIFY(body["timeSlot"].is_null());
    }
    QCOMPARE(QString::fromStdString(body["reason"]), sentReason);
    // The holder keeps the entry the backend returned.
    QCOMPARE(state::read(appointmentProvider).state().availability.size(), std::size_t(3));
  }

  // The picker opens on the current date and allows today through 90 days later.
  void datePickerRangeAndPick() {
    openDialog();
    const QDateTime now = QDateTime::currentDateTime();
    QCOMPARE(part<ui::TextLabel>("blockDateText")->text(), AdminAvailabilityDialog::dateText(now));
    click(part("blockDateCard"));
    DueDatePicker* picker = nullptr;
    QTRY_VERIFY((picker = f_.frame->findChild<DueDatePicker*>()));
    QCOMPARE(picker->calendar()->minimumDate(), now.date());
    // 7776000 seconds is 90 × 86400, i.e. 90 days.
    QCOMPARE(picker->calendar()->maximumDate(), now.addSecs(7776000).date());
    click(picker->findChild<QWidget*>("dueDateCancel"));
    QTRY_VERIFY(!f_.frame->findChild<DueDatePicker*>());
    // Cancelling keeps the opening time of day; only an opening within five seconds after midnight
    // may legitimately read 00:00.
    QVERIFY(form_->selectedDate().time() != QTime(0, 0) || now.time() < QTime(0, 0, 5));

    const QDate day = now.date().addDays(4);
    click(part("blockDateCard"));
    QTRY_VERIFY((picker = f_.frame->findChild<DueDatePicker*>()));
    picker->calendar()->setSelectedDate(day);
    click(picker->findChild<QWidget*>("dueDateOk"));
    // Confirming a picked day sets the date to that day at midnight, dropping the time of opening.
    QTRY_COMPARE(form_->selectedDate(), QDateTime(day, QTime(0, 0)));
    QCOMPARE(part<ui::TextLabel>("blockDateText")->text(), AdminAvailabilityDialog::dateText(QDateTime(day, {})));

    chooseDoctor(0);
    click(confirm());
    QTRY_COMPARE_WITH_TIMEOUT(posted().size(), 1, 10000);
    // The sent date is that midnight with milliseconds, e.g. "…T00:00:00.000".
    QCOMPARE(QString::fromStdString(posted().value(0)["date"]), day.toString(Qt::ISODate) + u"T00:00:00.000"_qs);
  }

  void dateTexts_data() {
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("text");
    // Day without a leading zero, short month name, comma, then year; the time of day never shows.
    QTest::newRow("December") << QDateTime(QDate(2026, 12, 14), QTime(9, 30)) << "14 Dec, 2026";
    QTest::newRow("first of January") << QDateTime(QDate(2027, 1, 1), QTime(0, 0)) << "1 Jan, 2027";
    QTest::newRow("September") << QDateTime(QDate(2026, 9, 30), QTime(23, 59)) << "30 Sep, 2026";
  }
  void dateTexts() {
    QFETCH(QDateTime, date);
    QFETCH(QString, text);
    QCOMPARE(AdminAvailabilityDialog::dateText(date), text);
  }

  void refusedBlockKeepsTheDialog() {
    // Scripted before opening, so the dialog's one POST meets the 500.
    f_.backend.script("POST", kAvailability, 500, {{"error", "down"}});
    openDialog();
    chooseDoctor(1);
    QTest::keyClicks(part<QLineEdit>("blockReasonField"), "Leave");
    click(confirm());
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(f_.backend, "POST", kAvailability), 1, 10000);
    QTRY_VERIFY(!form_->isSending());
    QVERIFY(dialog_ && !dialog_->isClosed());
    QVERIFY(f_.snack() != u"Availability blocked successfully"_qs);
    QCOMPARE(part<QLineEdit>("blockReasonField")->text(), u"Leave"_qs);
    QCOMPARE(form_->selectedDoctorId().value_or(QString()), u"dr-7"_qs);
    QVERIFY(confirm()->isActive());
    // The holder keeps its two entries; a refused block adds none.
    QCOMPARE(state::read(appointmentProvider).state().availability.size(), std::size_t(2));
  }

  // The backend stored the block but its answer cannot be read: a success,
  // so nobody blocks the time twice; the blocks come from the backend.
  void storedBlockWithAnUnreadableAnswer() {
    // A 201 whose body is not JSON: the block was stored but the answer cannot be parsed.
    f_.backend.scriptRaw("POST", kAvailability, 201, "stored");
    openDialog();
    chooseDoctor(1);
    // Waits for the two entries already held, so the three counted later can only come from the
    // re-fetch scripted next.
    QTRY_COMPARE_WITH_TIMEOUT(state::read(appointmentProvider).state().availability.size(), std::size_t(2), 10000);
    // After the unreadable answer, the holder's blocks are replaced by what this GET returns,
    // three entries.
    f_.backend.script("GET", kAvailability, 200,
                      json::array({{{"_id", "av-701"}}, {{"_id", "av-702"}}, {{"_id", "av-9"}, {"doctorId", "dr-7"}}}));
    click(confirm());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(f_.snack(), u"Availability blocked successfully"_qs);
    // The unreadable answer is not retried; exactly one POST goes out.
    QCOMPARE(requestsTo(f_.backend, "POST", kAvailability), 1);
    QCOMPARE(state::read(appointmentProvider).state().availability.size(), std::size_t(3));
  }

  void onePressOneRequest() {
    // Scripted so that the form is still sending when the extra presses land.
    f_.backend.script("POST", kAvailability, 201, {{"_id", "av-9"}, {"doctorId", "dr-7"}}, 1500);
    openDialog();
    chooseDoctor(1);
    click(confirm());
    QTRY_VERIFY(form_->isSending());
    // Presses made while sending must not post again.
    click(confirm());
    click(confirm());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QCOMPARE(posted().size(), 1);
  }

  void answerAfterClosingChangesNothing() {
    f_.backend.script("POST", kAvailability, 201, {{"_id", "av-9"}, {"doctorId", "dr-7"}}, 1000);
    openDialog();
    chooseDoctor(1);
    click(confirm());
    QTRY_VERIFY(form_->isSending());
    // Cancelling mid-send closes the dialog; the answer still reaches the provider, giving three
    // entries, but no snack appears.
    click(part("blockCancelButton"));
    QTRY_VERIFY(!dialog_);
    QTRY_COMPARE_WITH_TIMEOUT(state::read(appointmentProvider).state().availability.size(), std::size_t(3), 10000);
    // Flushes queued events so a late snack would already show before the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(f_.snack(), QString());
    QCOMPARE(f_.frame->snackBars()->pendingCount(), 0);
  }

  // The pickers, the date card and the reason box stand in one column as one
  // field height, that of a text field.
  void fieldsShareOneHeight_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("doctor") << "blockDoctorPicker";
    QTest::newRow("date") << "blockDateCard";
    QTest::newRow("slot") << "blockSlotPicker";
    QTest::newRow("reason") << "blockReasonField";
  }
  void fieldsShareOneHeight() {
    QFETCH(QString, name);
    openDialog();
    // findChild takes a C string, hence the Latin-1 conversion of the row's name.
    QWidget* field = part(name.toLatin1().constData());
    QVERIFY(field);
    // The reason's line edit sits in a box of its own.
    if (qobject_cast<QLineEdit*>(field)) field = field->parentWidget();
    QTRY_COMPARE(field->height(), CustomTextField::kFieldHeight);
  }

  void widthByClass_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dialogWidth");
    // Below some width the dialog spans the frame less two mobile margins; 849 and above get the
    // fixed width.
    QTest::newRow("400") << 400 << 400 - 2 * AdminAvailabilityDialog::kMobileMargin;
    QTest::newRow("849") << 849 << AdminAvailabilityDialog::kWidth;
    QTest::newRow("1400") << 1400 << AdminAvailabilityDialog::kWidth;
  }
  void widthByClass() {
    QFETCH(int, width);
    QFETCH(int, dialogWidth);
    openDialog(width);
    QTRY_COMPARE(form_->width(), dialogWidth);
    // Height is capped at a share of the frame's height; the +1 absorbs rounding from truncating
    // to int.
    QVERIFY(form_->height() <= int(f_.frame->height() * AdminAvailabilityDialog::kMaxHeightShare) + 1);
  }
};

QTEST_MAIN(AvailabilityDialogTest)
#include "availability_dialog_test.moc"
