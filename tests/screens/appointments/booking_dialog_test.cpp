// The booking dialog against the fake backend: the booking on the wire, the
// one check, the pickers and their ranges, choices a refresh keeps or drops,
// one request per press, answers
// that arrive after the dialog closed, and the arrangement at 849/850.
#include <QCalendarWidget>
#include <QPointer>
#include <QTimeEdit>
#include <QtTest>

#include "core/providers/appointment_provider.h"
#include "core/providers/treatment_provider.h"
#include "dialog_test_support.h"
#include "screens/appointments/widgets/add_appointment_dialog.h"
#include "screens/appointments/widgets/time_of_day_picker.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"
#include "widgets/due_date_picker.h"
#include "widgets/form_dropdown.h"
#include "widgets/primary_button.h"

using namespace dialog_test;

namespace {

const QString kAppointments = QStringLiteral("/api/appointments");

// Ids of every kind the backend may send, and none.
const json kDoctors = json::parse(R"([
  {"_id": "dr-201", "name": "Dr. Omar Farooq"},
  {"id": 7, "_id": "ignored", "name": "Dr. Seven"},
  {"name": "Dr. No Id"},
  {"_id": "dr-204"}
])");

}  // namespace

// Each case opens its own frame and dialog, and f_ is rebuilt by init and cleanup, so no widget or
// provider state carries over between cases; the slots below only drive the dialog and read what
// it posted, showed or stored.
class BookingDialogTest : public QObject {
  Q_OBJECT

  Fixture f_;
  // Guarded pointer that becomes null once the modal is deleted, so `!dialog_` is how the cases
  // tell that a booking closed the dialog.
  QPointer<ui::ModalDialog> dialog_;
  // Guarded like dialog_, so it also goes null with the dialog; it is only read while the dialog
  // is still open.
  QPointer<AddAppointmentDialog> form_;

  // Opens a fresh frame at the given width and the booking dialog over its home widget; the width
  // decides the arrangement that arrangementByWidth checks.
  void openDialog(int width = 1000) {
    f_.openFrame(width);
    dialog_ = AddAppointmentDialog::open(f_.frame->home());
    QVERIFY(dialog_);
    // The modal's content must be the booking form itself; the cast yields null for any other
    // widget, and the check stops there.
    form_ = qobject_cast<AddAppointmentDialog*>(dialog_->content());
    QVERIFY(form_);
    // Waits for the form to be shown, since it need not be visible the moment open() returns.
    QTRY_VERIFY(form_->isVisible());
  }
  template <class W = QWidget>
  W* part(const char* name) const {
    // Looks for the named child anywhere under the form, because findChild searches recursively;
    // returns null when no child has that name.
    return form_->findChild<W*>(name);
  }
  CustomTextField* field(const char* name) const { return part<CustomTextField>(name); }
  // Parses every recorded POST to the bookings path in arrival order, so its size counts the
  // booking requests and value(0) is the first body.
  QList<json> posted() { return bodiesTo(f_.backend, "POST", kAppointments); }
  void waitForChoices() {
    // Both pickers fill from fetches, so this waits up to 10 s for each: one doctor entry per
    // element of kDoctors (four, ids or not) and four treatments.
    QTRY_COMPARE_WITH_TIMEOUT(part<FormDropdown>("doctorPicker")->count(), int(kDoctors.size()), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(part<FormDropdown>("treatmentPicker")->count(), 4, 10000);
  }

 private slots:
  void initTestCase() { QVERIFY(f_.start()); }
  // A fresh backend script and a new current state container for every case, then the doctor list
  // every case expects.
  void init() {
    f_.init();
    f_.backend.script("GET", "/api/doctors", 200, kDoctors, 0, 100);
  }
  void cleanup() { f_.cleanup(); }

  // Each row names what the user types and picks, and what the booking body must then carry; -1
  // means the picker is left untouched.
  void bookingGoesOutInItsOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("treatment");  // -1: none chosen
    QTest::addColumn<int>("doctor");
    QTest::addColumn<QString>("sentType");
    QTest::addColumn<QString>("doctorId");
    QTest::addColumn<QString>("doctorName");
    // With nothing but a name, phone and email go out empty and the defaults fill in: "General
    // Checkup" as type, no doctor id and "Unassigned" as doctor name.
    QTest::newRow("only a name") << "Sadia Noor"
                                 << ""
                                 << "" << -1 << -1 << "General Checkup"
                                 << ""
                                 << "Unassigned";
    // Two blanks count as a name for the dialog's check, and the phone keeps its surrounding
    // spaces; both must appear in the body exactly as typed.
    QTest::newRow("a name of blanks, not trimmed") << "  "
                                                   << " 0300 "
                                                   << "" << -1 << -1 << "General Checkup"
                                                   << ""
                                                   << "Unassigned";
    // Treatment index 1 is Root Canal Treatment and doctor index 0 is the entry carrying only
    // "_id", so that _id is sent as doctorId.
    QTest::newRow("treatment and doctor by _id") << "Sadia Noor"
                                                 << "+92 300 7654000"
                                                 << "sadia@mail.example" << 1 << 0 << "Root Canal Treatment"
                                                 << "dr-201"
                                                 << "Dr. Omar Farooq";
    // The doctor at index 1 has both a numeric "id" and an "_id"; the numeric one wins and is sent
    // as the string "7".
    QTest::newRow("numeric id, written out") << "Sadia Noor"
                                             << ""
                                             << "" << 0 << 1 << "Teeth Cleaning"
                                             << "7"
                                             << "Dr. Seven";
    // A doctor with neither id nor name is sent as if none were chosen: an empty id and
    // "Unassigned".
    QTest::newRow("doctor without ids") << "Sadia Noor"
                                        << ""
                                        << "" << -1 << 2 << "General Checkup"
                                        << ""
                                        << "Unassigned";
    // An _id without a name: the id goes out, but the name sent is "Unassigned", although the
    // picker shows this entry as "Unknown".
    QTest::newRow("doctor without a name") << "Sadia Noor"
                                           << ""
                                           << "" << -1 << 3 << "General Checkup"
                                           << "dr-204"
                                           << "Unassigned";
  }
  void bookingGoesOutInItsOrder() {
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(int, treatment);
    QFETCH(int, doctor);
    QFETCH(QString, sentType);
    QFETCH(QString, doctorId);
    QFETCH(QString, doctorName);
    // The fake backend refuses a blank name; the dialog sends it untrimmed.
    if (name.trimmed().isEmpty()) {
      // Scripts an accepting answer that echoes the name, so the stored booking's patientName
      // matches at the end of the case.
      f_.backend.script("POST", kAppointments, 201, {{"_id", "ap-9"}, {"patientName", name.toStdString()}});
    }
    openDialog();
    waitForChoices();
    // The nameless fourth doctor is listed as "Unknown" rather than dropped, which keeps the
    // indexes in the rows above aligned with kDoctors.
    QCOMPARE(part<FormDropdown>("doctorPicker")->itemText(3), u"Unknown"_qs);
    QCOMPARE(part<FormDropdown>("treatmentPicker")->itemText(2), u"Dental Implant"_qs);
    type(field("patientNameField"), name);
    type(field("phoneField"), phone);
    type(field("emailField"), email);
    if (treatment >= 0) choose(part<FormDropdown>("treatmentPicker"), treatment);
    if (doctor >= 0) choose(part<FormDropdown>("doctorPicker"), doctor);
    // The date and time are read from the form before the press, because the dialog is deleted
    // once the booking succeeds; they are the dialog's own defaults.
    const QDate date = form_->selectedDate();
    const QString time = AddAppointmentDialog::timeText(form_->selectedTime());
    // The cards show the same texts that go on the wire for time, and the display form for the
    // date.
    QCOMPARE(part<ui::TextLabel>("timeCardValue")->text(), time);
    QCOMPARE(part<ui::TextLabel>("dateCardValue")->text(), AddAppointmentDialog::dateText(date));
    click(part("confirmBookingButton"));
    // A successful booking closes and deletes the dialog, which nulls dialog_.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(f_.snack(), u"Appointment booked successfully!"_qs);
    QCOMPARE(f_.frame->snackBars()->current()->durationMs, 4000);

    // Exactly one booking request; value(0) below would otherwise stand for only one of them.
    QTRY_COMPARE(posted().size(), 1);
    const json body = posted().value(0);
    // ordered_json keeps the body's insertion order, so this checks the exact key order, not
    // merely the set of keys.
    QCOMPARE(keysOf(body), (QStringList{"patientName", "phoneNumber", "email", "type", "date", "time", "summary",
                                        "doctorId", "doctorName"}));
    QCOMPARE(QString::fromStdString(body["patientName"]), name);
    QCOMPARE(QString::fromStdString(body["phoneNumber"]), phone);
    QCOMPARE(QString::fromStdString(body["email"]), email);
    QCOMPARE(QString::fromStdString(body["type"]), sentType);
    // On the wire the date is yyyy-MM-dd, unlike the card's "d MMM yyyy" text.
    QCOMPARE(QString::fromStdString(body["date"]), date.toString(u"yyyy-MM-dd"));
    QCOMPARE(QString::fromStdString(body["time"]), time);
    QCOMPARE(body["summary"], "Manually booked by Admin");
    QCOMPARE(QString::fromStdString(body["doctorId"]), doctorId);
    QCOMPARE(QString::fromStdString(body["doctorName"]), doctorName);
    // The stored booking joins the holder's list.
    const auto lastName = [] {
      // The holder's list is read through the state container made current in init; the empty
      // check avoids calling back() before the booking arrives.
      const auto& list = state::read(appointmentProvider).state().appointments;
      return list.empty() ? QString() : list.back().patientName();
    };
    QTRY_COMPARE(lastName(), name);
  }

  // A refresh keeps a chosen doctor (by identifier, under its new name) and
  // treatment that are still listed, and drops those that are gone: the
  // booking carries what the pickers show.
  void refreshedChoicesKeptOrDropped_data() {
    QTest::addColumn<QByteArray>("doctorList");
    QTest::addColumn<QByteArray>("treatmentList");
    QTest::addColumn<int>("doctorShown");  // -1: the hint
    QTest::addColumn<int>("treatmentShown");
    QTest::addColumn<QString>("sentType");
    QTest::addColumn<QString>("doctorId");
    QTest::addColumn<QString>("doctorName");
    // dr-201 moves from index 0 to 1 and is renamed, and Root Canal moves to index 1: both stay
    // chosen at their new places, and the body carries the new name "Dr. Omar F.".
    QTest::newRow("kept, moved")
        << QByteArray(R"([{"_id": "dr-9", "name": "Dr. New"}, {"_id": "dr-201", "name": "Dr. Omar F."}])")
        << QByteArray(R"([{"_id": "tr-9", "name": "Scaling", "cost": 100},
                          {"_id": "tr-402", "name": "Root Canal Treatment", "cost": 15000}])")
        << 1 << 1 << "Root Canal Treatment"
        << "dr-201"
        << "Dr. Omar F.";
    // Neither chosen entry is listed any longer, so both pickers fall back to the hint (-1) and
    // the booking sends the defaults.
    QTest::newRow("gone") << QByteArray(R"([{"_id": "dr-9", "name": "Dr. New"}])")
                          << QByteArray(R"([{"_id": "tr-9", "name": "Scaling", "cost": 100}])") << -1 << -1
                          << "General Checkup"
                          << ""
                          << "Unassigned";
    // Empty lists leave both pickers with no entries at all; the counts wait at 0 and the defaults
    // go out.
    QTest::newRow("none left") << QByteArray("[]") << QByteArray("[]") << -1 << -1 << "General Checkup"
                               << ""
                               << "Unassigned";
  }
  void refreshedChoicesKeptOrDropped() {
    QFETCH(QByteArray, doctorList);
    QFETCH(QByteArray, treatmentList);
    QFETCH(int, doctorShown);
    QFETCH(int, treatmentShown);
    QFETCH(QString, sentType);
    QFETCH(QString, doctorId);
    QFETCH(QString, doctorName);
    openDialog();
    waitForChoices();
    type(field("patientNameField"), "Sadia Noor");
    // Picks Root Canal Treatment and dr-201 from the first lists, so each row checks what becomes
    // of these two picks.
    choose(part<FormDropdown>("treatmentPicker"), 1);
    choose(part<FormDropdown>("doctorPicker"), 0);

    const json doctors = json::parse(doctorList.toStdString());
    const json treatments = json::parse(treatmentList.toStdString());
    // Drops the first scripts and the requests recorded so far, so the refetches get the new lists
    // and posted() later counts only the booking.
    f_.backend.reset();
    f_.backend.script("GET", "/api/doctors", 200, doctors, 0, 100);
    f_.backend.script("GET", "/api/treatments", 200, treatments, 0, 100);
    // The refetch is started on the providers directly while the dialog stays open; the pickers
    // must follow the providers' new state by themselves.
    state::read(appointmentProvider).fetchDoctors();
    state::read(treatmentProvider).fetchTreatments();
    QTRY_COMPARE_WITH_TIMEOUT(part<FormDropdown>("doctorPicker")->count(), int(doctors.size()), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(part<FormDropdown>("treatmentPicker")->count(), int(treatments.size()), 10000);
    // -1 means the picker shows its hint, with no entry selected.
    QCOMPARE(part<FormDropdown>("doctorPicker")->currentIndex(), doctorShown);
    QCOMPARE(part<FormDropdown>("treatmentPicker")->currentIndex(), treatmentShown);

    click(part("confirmBookingButton"));
    QTRY_COMPARE_WITH_TIMEOUT(posted().size(), 1, 10000);
    const json body = posted().value(0);
    QCOMPARE(QString::fromStdString(body["type"]), sentType);
    QCOMPARE(QString::fromStdString(body["doctorId"]), doctorId);
    QCOMPARE(QString::fromStdString(body["doctorName"]), doctorName);
  }

  void emptyNameStopsTheBooking() {
    openDialog();
    type(field("phoneField"), "0300");
    click(part("confirmBookingButton"));
    // Only a phone is typed, so the empty-name check refuses the booking and shows this message
    // for 4000 ms.
    QTRY_COMPARE(f_.snack(), u"Please enter patient name"_qs);
    QCOMPARE(f_.frame->snackBars()->current()->durationMs, 4000);
    // Refused before sending: the dialog is still open, not loading, and no booking request was
    // made.
    QVERIFY(dialog_ && !dialog_->isClosed());
    QVERIFY(!form_->isLoading());
    QCOMPARE(requestsTo(f_.backend, "POST", kAppointments), 0);
  }

  void refusedBookingKeepsTheDialog() {
    // A 500 answer makes the booking fail on the server side.
    f_.backend.script("POST", kAppointments, 500, {{"error", "down"}});
    openDialog();
    type(field("patientNameField"), "Sadia Noor");
    type(field("phoneField"), "0300 1234567");
    click(part("confirmBookingButton"));
    QTRY_COMPARE_WITH_TIMEOUT(f_.snack(), u"Failed to book appointment. Please try again."_qs, 10000);
    // After the failure the dialog stays open with the button usable again and the typed fields
    // kept, so the user can press again without retyping.
    QVERIFY(dialog_ && !dialog_->isClosed());
    QVERIFY(!form_->isLoading());
    QVERIFY(part<PrimaryButton>("confirmBookingButton")->isActive());
    QCOMPARE(field("patientNameField")->text(), u"Sadia Noor"_qs);
    QCOMPARE(field("phoneField")->text(), u"0300 1234567"_qs);
  }

  // A stored booking whose answer cannot be read still closes the dialog as booked.
  void storedButUnreadableIsBooked() {
    // A 201 whose body is not JSON; the status alone is taken as success, so the dialog still
    // closes.
    f_.backend.scriptRaw("POST", kAppointments, 201, "stored");
    openDialog();
    type(field("patientNameField"), "Sadia Noor");
    click(part("confirmBookingButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(f_.snack(), u"Appointment booked successfully!"_qs);
  }

  void onePressOneRequest() {
    f_.backend.script("POST", kAppointments, 201, {{"_id", "ap-9"}, {"patientName", "Sadia Noor"}}, 1500);
    openDialog();
    type(field("patientNameField"), "Sadia Noor");
    auto* button = part<PrimaryButton>("confirmBookingButton");
    click(button);
    // After the first press both the form and its button report loading; the next two presses
    // arrive while that is so.
    QTRY_VERIFY(form_->isLoading());
    QVERIFY(button->isLoading());
    click(button);
    click(button);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    // The later presses sent nothing: only one booking request was recorded.
    QCOMPARE(posted().size(), 1);
  }

  void answerAfterClosingChangesNothing() {
    f_.backend.script("POST", kAppointments, 201, {{"_id", "ap-9"}, {"patientName", "Sadia Noor"}}, 1000);
    openDialog();
    type(field("patientNameField"), "Sadia Noor");
    click(part("confirmBookingButton"));
    QTRY_VERIFY(form_->isLoading());
    // The dialog is closed while its request is still open.
    click(part("closeBookingDialog"));
    QTRY_VERIFY(!dialog_);
    // The booking goes on in the holder...
    const auto lastId = [] {
      const auto& list = state::read(appointmentProvider).state().appointments;
      return list.empty() ? QString() : list.back().id();
    };
    // The request still completes, and the stored booking with id ap-9 reaches the holder's list
    // even though the dialog is gone.
    QTRY_COMPARE_WITH_TIMEOUT(lastId(), u"ap-9"_qs, 10000);
    // ...while the closed dialog shows nothing.
    QCoreApplication::processEvents();
    // The late answer neither shows a message nor queues one, since it arrives after the dialog
    // closed.
    QCOMPARE(f_.snack(), QString());
    QCOMPARE(f_.frame->snackBars()->pendingCount(), 0);
  }

  void datePickerRangeAndPick() {
    openDialog();
    const QDate today = QDate::currentDate();
    const QDate initial = form_->selectedDate();
    click(part("dateCard"));
    DueDatePicker* picker = nullptr;
    // The date picker opens under the frame, not inside the form, so it is looked up from the
    // frame.
    QTRY_VERIFY((picker = f_.frame->findChild<DueDatePicker*>()));
    QCOMPARE(picker->calendar()->selectedDate(), initial);
    // The selectable range starts today and ends at lastSelectableDayFor(today); the cases for
    // that end are in lastSelectableDay.
    QCOMPARE(picker->calendar()->minimumDate(), today);
    QCOMPARE(picker->calendar()->maximumDate(), AddAppointmentDialog::lastSelectableDayFor(today));
    // Cancel closes the picker and leaves the form's date unchanged.
    click(picker->findChild<QWidget*>("dueDateCancel"));
    QTRY_VERIFY(!f_.frame->findChild<DueDatePicker*>());
    QCOMPARE(form_->selectedDate(), initial);

    // The first day of the next March: month "03", day "01".
    const QDate march(today.month() < 3 ? today.year() : today.year() + 1, 3, 1);
    click(part("dateCard"));
    QTRY_VERIFY((picker = f_.frame->findChild<DueDatePicker*>()));
    // March 1 of the coming March: on 16 Dec 2026 that is 1 Mar 2027, on 10 Feb 2027 it is 1 Mar
    // 2027, so it never lies before today.
    picker->calendar()->setSelectedDate(march);
    click(picker->findChild<QWidget*>("dueDateOk"));
    QTRY_COMPARE(form_->selectedDate(), march);
    // The card shows the day without a leading zero ("1 Mar"), while the body below sends the
    // month and day zero-padded ("-03-01").
    QCOMPARE(part<ui::TextLabel>("dateCardValue")->text(), u"1 Mar "_qs + QString::number(march.year()));

    type(field("patientNameField"), "Sadia Noor");
    click(part("confirmBookingButton"));
    QTRY_COMPARE_WITH_TIMEOUT(posted().size(), 1, 10000);
    QCOMPARE(QString::fromStdString(posted().value(0)["date"]), QString::number(march.year()) + u"-03-01"_qs);
  }

  void timePickerPick() {
    openDialog();
    click(part("timeCard"));
    TimeOfDayPicker* picker = nullptr;
    QTRY_VERIFY((picker = f_.frame->findChild<TimeOfDayPicker*>()));
    // Only the hour is compared between the editor and the form's time.
    QCOMPARE(picker->editor()->time().hour(), form_->selectedTime().hour());
    // 21:05 is written in 12-hour form with an unpadded hour: "9:05 PM", both on the card and in
    // the body.
    picker->editor()->setTime(QTime(21, 5));
    click(picker->findChild<QWidget*>("timeOfDayOk"));
    QTRY_COMPARE(form_->selectedTime(), QTime(21, 5));
    QCOMPARE(part<ui::TextLabel>("timeCardValue")->text(), u"9:05 PM"_qs);
    type(field("patientNameField"), "Sadia Noor");
    click(part("confirmBookingButton"));
    QTRY_COMPARE_WITH_TIMEOUT(posted().size(), 1, 10000);
    QCOMPARE(posted().value(0)["time"], "9:05 PM");
  }

  // The range never inverts, even on a clock past 2030.
  void lastSelectableDay_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("last");
    // Before 2030 the range ends on the fixed day 1 Jan 2030.
    QTest::newRow("before 2030") << QDate(2026, 12, 16) << QDate(2030, 1, 1);
    QTest::newRow("on the day") << QDate(2030, 1, 1) << QDate(2030, 1, 1);
    // On a later clock the end becomes today itself, so the range shrinks to one day instead of
    // ending before it starts.
    QTest::newRow("after") << QDate(2031, 6, 2) << QDate(2031, 6, 2);
  }
  void lastSelectableDay() {
    QFETCH(QDate, today);
    QFETCH(QDate, last);
    QCOMPARE(AddAppointmentDialog::lastSelectableDayFor(today), last);
  }

  void scheduleTexts_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("dateText");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("sentDate");
    QTest::newRow("March morning") << QDate(2026, 3, 5) << QTime(9, 5) << "5 Mar 2026"
                                   << "9:05 AM"
                                   << "2026-03-05";
    // Noon is hour 12 and takes PM: "12:00 PM".
    QTest::newRow("first of December, noon") << QDate(2027, 12, 1) << QTime(12, 0) << "1 Dec 2027"
                                             << "12:00 PM"
                                             << "2027-12-01";
    // Hour 0 is written as 12 with AM: 00:30 becomes "12:30 AM".
    QTest::newRow("midnight") << QDate(2026, 1, 31) << QTime(0, 30) << "31 Jan 2026"
                              << "12:30 AM"
                              << "2026-01-31";
  }
  void scheduleTexts() {
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, dateText);
    QFETCH(QString, timeText);
    QFETCH(QString, sentDate);
    QCOMPARE(AddAppointmentDialog::dateText(date), dateText);
    QCOMPARE(AddAppointmentDialog::timeText(time), timeText);
    // bookingBody is built without a dialog; the fields not named keep their defaults, and only
    // date and time formatting are checked here.
    const json body = AddAppointmentDialog::bookingBody({.patientName = "A", .date = date, .time = time});
    QCOMPARE(QString::fromStdString(body["date"]), sentDate);
    QCOMPARE(QString::fromStdString(body["time"]), timeText);
  }

  // The treatment picker is one field like the name field above it: as wide
  // and as high as its box, the icon inside it where the field keeps its own.
  void treatmentPickerIsOneField_data() {
    QTest::addColumn<int>("width");
    // 700 is below the 850 boundary checked in arrangementByWidth and 1400 above it, so the
    // pickers are tested in both arrangements.
    QTest::newRow("mobile") << 700;
    QTest::newRow("desktop") << 1400;
  }
  void treatmentPickerIsOneField() {
    QFETCH(int, width);
    openDialog(width);
    auto* picker = part<FormDropdown>("treatmentPicker");
    QVERIFY(picker);
    // The lineEdit's parent is the visible box of the name field, so that is what the picker's
    // size and place are compared with.
    QWidget* box = field("patientNameField")->lineEdit()->parentWidget();
    // Maps both widgets into the form's coordinates, since they sit in different parents.
    const auto placeOf = [this](QWidget* w) { return QRect(w->mapTo(form_, QPoint()), w->size()); };
    QTRY_COMPARE(placeOf(picker).width(), placeOf(box).width());
    QCOMPARE(placeOf(picker).left(), placeOf(box).left());
    QCOMPARE(picker->height(), box->height());
    // Something is drawn in the icon's square, where the bare fill would show otherwise.
    const int size = CustomTextField::kIconSize;
    // The icon square starts kIconInset from the left and is vertically centred: a 48-pixel-high
    // picker with a 20-pixel icon puts its top at (48 - 20) / 2 = 14.
    const QRect square(CustomTextField::kIconInset, (picker->height() - size) / 2, size, size);
    const auto inked = [&] {
      const QImage image = picker->grab().toImage();
      // The grabbed image is in device pixels, so logical points are scaled by its ratio before
      // reading colours.
      const qreal dpr = image.devicePixelRatio();
      // The fill is sampled 4 points in from the left edge at mid height, taken as the bare
      // background of the field.
      const QColor fill = image.pixelColor(QPoint(4, picker->height() / 2) * dpr);
      for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
          // A single pixel in the square that differs from the fill counts as the icon being
          // drawn.
          if (image.pixelColor(QPoint(x, y) * dpr) != fill) return true;
        }
      }
      return false;
    };
    QTRY_VERIFY(inked());
  }

  void arrangementByWidth_data() {
    QTest::addColumn<int>("openedAt");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("stacked");
    // 849 wide stacks phone over email and date over time; 850 puts them side by side.
    QTest::newRow("849") << 849 << 849 << true;
    QTest::newRow("850") << 850 << 850 << false;
    // Rows three and four open at one width and then resize, so the arrangement must follow a
    // resize in both directions.
    QTest::newRow("opened at 700, widened to 1400") << 700 << 1400 << false;
    QTest::newRow("opened at 1000, narrowed to 849") << 1000 << 849 << true;
  }
  void arrangementByWidth() {
    QFETCH(int, openedAt);
    QFETCH(int, width);
    QFETCH(bool, stacked);
    openDialog(openedAt);
    // Only the width changes; the frame keeps its height of 900 from openFrame.
    f_.frame->resize(width, f_.frame->height());
    QWidget* phone = field("phoneField");
    QWidget* email = field("emailField");
    QWidget* date = part("dateCard");
    QWidget* time = part("timeCard");
    // Tops are measured in window coordinates, because the fields sit in different rows or
    // parents.
    const auto top = [](QWidget* w) { return w->mapTo(w->window(), QPoint()).y(); };
    QTRY_COMPARE(top(email) > top(phone), stacked);
    QCOMPARE(top(time) > top(date), stacked);
    // Stacked, the form fills the width less a margin on each side, e.g. 849 - 2 * kMobileMargin;
    // otherwise it keeps its fixed kWidth.
    QTRY_COMPARE(form_->width(),
                 stacked ? width - 2 * AddAppointmentDialog::kMobileMargin : AddAppointmentDialog::kWidth);
    // The form's height stays within kMaxHeightShare of the frame's height; the + 1 allows for
    // rounding the product down.
    QVERIFY(form_->height() <= int(f_.frame->height() * AddAppointmentDialog::kMaxHeightShare) + 1);
  }
};

// QTEST_MAIN creates the application and runs the private slots in order; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BookingDialogTest)
#include "booking_dialog_test.moc"
