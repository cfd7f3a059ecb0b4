// The new-invoice dialog against the fake backend: its three checks, the body
// on the wire, picks that neither the wheel nor a refetch changes behind the
// pickers, the due-date picker, one request per press and answers that arrive
// after the dialog closed.
#include <memory>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <qcoro/qcorotask.h>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/models/iso_date.h"
#include "core/providers/billing_provider.h"
#include "core/providers/patient_provider.h"
#include "core/providers/treatment_provider.h"
#include "fake_backend.h"
#include "screens/billing/widgets/add_invoice_dialog.h"
#include "snack_bar_probe.h"
#include "state/state_container.h"
#include "ui/app_frame.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "user_actions.h"
#include "widgets/custom_text_field.h"
#include "widgets/due_date_picker.h"
#include "widgets/form_dropdown.h"
#include "widgets/primary_button.h"

using json = nlohmann::ordered_json;

namespace {

// The path used for both the creation POST and the holder's billing requests.
const QString kBilling = QStringLiteral("/api/billing");

// Clears first so the text replaces a preset, such as the amount a treatment pick writes.
void type(CustomTextField* field, const QString& text) {
  field->lineEdit()->clear();
  QTest::keyClicks(field->lineEdit(), text);
}

QList<FakeBackend::Request> requestsTo(FakeBackend& backend, const QString& method, const QString& path) {
  QList<FakeBackend::Request> matching;
  for (const auto& request : backend.requests()) {
    // Both method and path must match exactly; the query string takes no part unless the backend
    // records it in path.
    if (request.method == method && request.path == path) matching.append(request);
  }
  return matching;
}

// What a user's choice in a picker does.
void choose(FormDropdown* picker, int index) {
  // setCurrentIndex does not emit activated, which Qt emits only for user choices, so it is
  // emitted by hand after the index has moved.
  picker->setCurrentIndex(index);
  emit picker->activated(index);
}

// One row for each of the dialog's four pickers.
void addPickerRows() {
  // Callers may append rows after these four, as the height case does with the due-date tile.
  QTest::addColumn<QString>("picker");
  QTest::newRow("patient") << "patientPicker";
  QTest::newRow("treatment") << "treatmentPicker";
  QTest::newRow("status") << "statusPicker";
  QTest::newRow("payment method") << "paymentMethodPicker";
}

QStringList keysOf(const json& body) {
  QStringList keys;
  // ordered_json keeps keys in the order they were written, so this list shows the order in which
  // the dialog built the body.
  for (auto it = body.begin(); it != body.end(); ++it) keys.append(QString::fromStdString(it.key()));
  return keys;
}

}  // namespace

class AddInvoiceDialogTest : public QObject {
  Q_OBJECT

  FakeBackend backend_;
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;
  // The QPointer becomes null when the dialog is deleted, which is how the cases see that it has
  // closed.
  QPointer<ui::ModalDialog> dialog_;
  QPointer<AddInvoiceDialog> form_;
  // Taken just before opening, so the default due date can be checked against it.
  QDateTime openedAt_;

  // The height can be lowered, to 560 in the wheel and keyboard cases, so the form has to scroll.
  void openDialog(int height = 900) {
    frame_ = makeFrame(1000, height);
    // A blank home widget gives the dialog a parent inside the frame.
    frame_->setHome(new QWidget());
    openedAt_ = QDateTime::currentDateTime();
    dialog_ = AddInvoiceDialog::open(frame_->home());
    QVERIFY(dialog_);
    form_ = qobject_cast<AddInvoiceDialog*>(dialog_->content());
    QVERIFY(form_);
    QTRY_VERIFY(form_->isVisible());
  }
  template <class W = QWidget>
  W* part(const char* name) const {
    return form_->findChild<W*>(name);
  }
  CustomTextField* field(const char* name) const { return part<CustomTextField>(name); }
  QString snack() const { return frame_->snackBars()->currentMessage(); }
  QList<json> posted() {
    QList<json> bodies;
    // Parses every POST to the billing path; json::parse throws if a body is not valid JSON.
    for (const auto& r : requestsTo(backend_, "POST", kBilling)) bodies.append(json::parse(r.body.toStdString()));
    return bodies;
  }
  void fill(const QString& name, const QString& treatment, const QString& amount) {
    // Fields are filled in the order the dialog checks them.
    type(field("patientNameField"), name);
    type(field("treatmentField"), treatment);
    type(field("amountField"), amount);
  }
  // The patients and treatments the dialog fetched on opening are in its pickers.
  void waitForPickers() {
    QTRY_VERIFY_WITH_TIMEOUT(part<FormDropdown>("patientPicker")->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(part<FormDropdown>("treatmentPicker")->isVisible(), 10000);
  }

  // Picks a patient and a treatment, then types the amount over the preset.
  void pickPatientAndTreatment() {
    // Patient 1 is Bilal Ahmed (pt-102) and treatment 0 is Teeth Cleaning (tr-401) in the
    // backend's default lists; the amount preset by the treatment is overwritten with 2800.
    waitForPickers();
    choose(part<FormDropdown>("patientPicker"), 1);
    choose(part<FormDropdown>("treatmentPicker"), 0);
    type(field("amountField"), "2800");
  }
  json submitted() {
    click(part("createInvoiceButton"));
    // The QTRY macro returns from a void function on failure, which this json-returning method
    // cannot do, so it runs inside a void lambda.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(posted().size(), 1, 10000); }();
    // value(0) gives a default json if there was no body, rather than failing.
    return posted().value(0);
  }

 private slots:
  void initTestCase() {
    registerAppFonts();
    QVERIFY(backend_.start());
  }
  void init() {
    backend_.reset();
    setServerUrlForTesting(backend_.serverUrl());
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
  }
  void cleanup() {
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The current container is unset before it is destroyed, so nothing is left pointing at a
    // freed container.
    state::Container::setCurrent(nullptr);
    container_.reset();
    setServerUrlForTesting({});
  }

  void checksStopTheSubmissionInOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("treatment");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // The three messages come in the dialog's check order: name, treatment, amount.
    const QString noName = "Please select or enter a patient name";
    const QString noTreatment = "Please select or enter a treatment";
    const QString badAmount = "Please enter a valid amount";
    QTest::newRow("blank") << ""
                           << ""
                           << "" << noName;
    QTest::newRow("spaces only for the name") << "   "
                                              << "Scaling"
                                              << "1500" << noName;
    QTest::newRow("no treatment") << "Zara Ali"
                                  << ""
                                  << "1500" << noTreatment;
    QTest::newRow("spaces only for the treatment") << "Zara Ali"
                                                   << "  "
                                                   << "1500" << noTreatment;
    QTest::newRow("no amount") << "Zara Ali"
                               << "Scaling"
                               << "" << badAmount;
    // Any amount that is not a positive finite number is refused, including zero, negatives,
    // letters, "nan", "inf" and "1e999", which lies beyond the range of a double.
    QTest::newRow("zero") << "Zara Ali"
                          << "Scaling"
                          << "0" << badAmount;
    QTest::newRow("negative") << "Zara Ali"
                              << "Scaling"
                              << "-50" << badAmount;
    QTest::newRow("letters") << "Zara Ali"
                             << "Scaling"
                             << "abc" << badAmount;
    QTest::newRow("nan") << "Zara Ali"
                         << "Scaling"
                         << "nan" << badAmount;
    QTest::newRow("inf") << "Zara Ali"
                         << "Scaling"
                         << "inf" << badAmount;
    QTest::newRow("past a double") << "Zara Ali"
                                   << "Scaling"
                                   << "1e999" << badAmount;
  }
  void checksStopTheSubmissionInOrder() {
    QFETCH(QString, name);
    QFETCH(QString, treatment);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    openDialog();
    fill(name, treatment, amount);
    click(part("createInvoiceButton"));
    QTRY_COMPARE(snack(), message);
    // Check failures show for 4000 ms, and the dialog stays open with the typed name intact.
    QCOMPARE(frame_->snackBars()->current()->durationMs, 4000);
    QVERIFY(dialog_ && !dialog_->isClosed());
    QVERIFY(!form_->isLoading());
    QCOMPARE(field("patientNameField")->text(), name);
    QVERIFY(posted().isEmpty());
  }

  void typedInvoiceGoesOutInItsOrder() {
    openDialog();
    // Surrounding spaces are trimmed before sending; nothing is picked, so the body has no
    // treatmentId key.
    fill(" Zara Ali ", " Scaling ", " 1500 ");
    const QDateTime dueDate = form_->dueDate();
    click(part("createInvoiceButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(snack(), u"Invoice created successfully!"_qs);

    QTRY_COMPARE(posted().size(), 1);
    const QList<json> bodies = posted();
    const json& body = bodies.front();
    QCOMPARE(keysOf(body), (QStringList{"patientId", "patientName", "treatmentName", "amount", "status",
                                        "paymentMethod", "dueDate", "invoiceDate"}));
    QCOMPARE(body["patientId"], "60d0fe4f5311236168a109ca");
    QCOMPARE(body["patientName"], "Zara Ali");
    QCOMPARE(body["treatmentName"], "Scaling");
    // The amount goes out as a floating-point number even though "1500" was typed.
    QVERIFY(body["amount"].is_number_float());
    QCOMPARE(body["amount"].get<double>(), 1500.0);
    // Without a pick, the status defaults to "pending" and the payment method to "cash".
    QCOMPARE(body["status"], "pending");
    QCOMPARE(body["paymentMethod"], "cash");
    // A week after opening, with its time of day, local and without a zone.
    const QString due = QString::fromStdString(body["dueDate"].get<std::string>());
    QCOMPARE(due, iso_date::format(dueDate));
    QVERIFY(!due.endsWith('Z') && !due.contains('+'));
    // 604800 seconds is seven days; the due date must fall within 5 seconds of a week after
    // opening.
    QVERIFY(qAbs(openedAt_.addSecs(604800).secsTo(*iso_date::parse(due))) <= 5);
    const auto invoiceDate = iso_date::parse(QString::fromStdString(body["invoiceDate"].get<std::string>()));
    // The invoice date is the time of sending, within 30 seconds of now.
    QVERIFY(invoiceDate && qAbs(invoiceDate->secsTo(QDateTime::currentDateTime())) <= 30);
    // The holder fetched again after the creation.
    QTRY_COMPARE(state::read(billingProvider).state().invoices.size(), size_t(4));
  }

  void pickedRecordsWinOverEditedTexts() {
    openDialog();
    waitForPickers();
    auto* patients = part<FormDropdown>("patientPicker");
    auto* treatments = part<FormDropdown>("treatmentPicker");
    QCOMPARE(patients->itemText(1), u"Bilal Ahmed (+92 301 5550102)"_qs);
    QCOMPARE(treatments->itemText(2), u"Dental Implant (PKR 85000)"_qs);
    // All four treatments are listed, inactive ones included; labels read "name (phone)" and "name
    // (PKR cost)".
    QCOMPARE(treatments->count(), 4);  // inactive ones too

    choose(patients, 1);
    QCOMPARE(field("patientNameField")->text(), u"Bilal Ahmed"_qs);
    // Editing the name after a pick leaves the picked record's name in the body.
    type(field("patientNameField"), "Someone Else");
    choose(treatments, 0);
    QCOMPARE(field("treatmentField")->text(), u"Teeth Cleaning"_qs);
    // Picking a treatment presets the amount from its cost, written as "3000.0".
    QCOMPARE(field("amountField")->text(), u"3000.0"_qs);
    type(field("treatmentField"), "Edited");
    // The amount edit is kept in the body (2800), while the edited treatment text gives way to the
    // picked name.
    type(field("amountField"), "2800");
    // Status index 2 sends "overdue" and payment index 1 sends "card".
    choose(part<FormDropdown>("statusPicker"), 2);
    choose(part<FormDropdown>("paymentMethodPicker"), 1);
    click(part("createInvoiceButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);

    QTRY_COMPARE(posted().size(), 1);
    const json body = posted().value(0);
    // With a treatment picked, treatmentId sits between patientName and treatmentName.
    QCOMPARE(keysOf(body), (QStringList{"patientId", "patientName", "treatmentId", "treatmentName", "amount", "status",
                                        "paymentMethod", "dueDate", "invoiceDate"}));
    QCOMPARE(body["patientId"], "pt-102");
    QCOMPARE(body["patientName"], "Bilal Ahmed");
    QCOMPARE(body["treatmentId"], "tr-401");
    QCOMPARE(body["treatmentName"], "Teeth Cleaning");
    QCOMPARE(body["amount"].get<double>(), 2800.0);
    QCOMPARE(body["status"], "overdue");
    QCOMPARE(body["paymentMethod"], "card");
  }

  // Each picker is as high as the text fields it stands among.
  void pickersAreAsHighAsTheFields_data() {
    addPickerRows();
    QTest::newRow("due date") << "dueDateTile";
  }
  void pickersAreAsHighAsTheFields() {
    QFETCH(QString, picker);
    openDialog();
    waitForPickers();
    QWidget* box = part(picker.toLatin1().constData());
    // The field's box is the line edit's parent, the framed part a picker should match in height.
    QWidget* fieldBox = field("amountField")->lineEdit()->parentWidget();
    QVERIFY(box && fieldBox);
    // Polled because heights settle only after the layout has run.
    QTRY_COMPARE(box->height(), fieldBox->height());
  }

  // A wheel over a closed picker scrolls the dialog and changes no pick, no
  // field and nothing sent.
  void wheelOverAClosedPickerScrollsTheDialog_data() { addPickerRows(); }
  void wheelOverAClosedPickerScrollsTheDialog() {
    QFETCH(QString, picker);
    // At 560 high the form scrolls; the check on the scroll range below requires it.
    openDialog(560);
    pickPatientAndTreatment();
    auto* box = part<FormDropdown>(picker.toLatin1().constData());
    auto* scroll = form_->findChild<QScrollArea*>("invoiceFormScroll");
    QVERIFY(box && scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    scroll->ensureWidgetVisible(box);
    const int start = bar->value();
    // 120 is one wheel notch; a negative y delta scrolls down, or up when the view already sits at
    // the bottom.
    const int step = start < bar->maximum() ? -120 : 120;  // down while it can go down
    const int shown = box->currentIndex();
    QSignalSpy picked(box, &QComboBox::activated);
    for (int i = 0; i < 3; ++i) {
      const QPointF at = box->rect().center();
      QWheelEvent wheel(at, box->mapToGlobal(at), {}, {0, step}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                        false);
      // As the mouse sends it: an ignored wheel then goes on to the widgets around.
      QSpontaneKeyEvent::setSpontaneous(&wheel);
      // Sent through the application's notify so an ignored wheel propagates to the scroll area,
      // as a real one would.
      qApp->notify(box, &wheel);
    }
    // The scroll moved in the direction of the wheel while the pick, the fields and the later body
    // stayed as picked.
    QTRY_VERIFY(step < 0 ? bar->value() > start : bar->value() < start);
    QCOMPARE(box->currentIndex(), shown);
    QCOMPARE(picked.count(), 0);
    QCOMPARE(field("patientNameField")->text(), u"Bilal Ahmed"_qs);
    QCOMPARE(field("amountField")->text(), u"2800"_qs);

    const json body = submitted();
    QCOMPARE(body["patientId"], "pt-102");
    QCOMPARE(body["patientName"], "Bilal Ahmed");
    QCOMPARE(body["treatmentId"], "tr-401");
    QCOMPARE(body["amount"].get<double>(), 2800.0);
    QCOMPARE(body["status"], "pending");
    QCOMPARE(body["paymentMethod"], "cash");
  }

  void keyboardStillPicks() {
    openDialog(560);
    fill("Zara Ali", "Scaling", "1500");
    auto* status = part<FormDropdown>("statusPicker");
    status->setFocus();
    // Down on a focused picker still moves from Pending to Overdue, so only the wheel is blocked.
    QTest::keyClick(status, Qt::Key_Down);
    QCOMPARE(status->currentText(), u"Overdue"_qs);
    QCOMPARE(submitted()["status"], "overdue");
  }

  // A refetch keeps a pick still listed (by identifier, as the new record)
  // and drops one that is gone: the body carries what the pickers show.
  void refetchKeepsOrDropsThePicks_data() {
    QTest::addColumn<QByteArray>("patientList");
    QTest::addColumn<QByteArray>("treatmentList");
    // -1 means the picker shows its placeholder with no pick; an empty treatmentId means the body
    // carries no treatmentId key.
    QTest::addColumn<int>("patientShown");  // -1: the placeholder
    QTest::addColumn<int>("treatmentShown");
    QTest::addColumn<QString>("patientId");
    QTest::addColumn<QString>("patientName");
    QTest::addColumn<QString>("treatmentId");  // empty: no key
    QTest::addColumn<QString>("treatmentName");
    QTest::newRow("kept, moved") << QByteArray(R"([{"_id": "pt-103", "name": "Sana Malik", "phone": "1"},
                          {"_id": "pt-102", "name": "Bilal A. Ahmed", "phone": "2"}])")
                                 << QByteArray(R"([{"_id": "tr-402", "name": "Root Canal Treatment", "cost": 15000},
                          {"_id": "tr-401", "name": "Teeth Cleaning", "cost": 3100}])")
                                 << 1 << 1 << "pt-102"
                                 << "Bilal A. Ahmed"
                                 << "tr-401"
                                 << "Teeth Cleaning";
    // When both picks are gone, the patient falls back to kUnregisteredPatientId and the names
    // come from the texts in the fields.
    QTest::newRow("gone") << QByteArray(R"([{"_id": "pt-101", "name": "Amira Khan", "phone": "1"}])")
                          << QByteArray(R"([{"_id": "tr-403", "name": "Dental Implant", "cost": 85000}])") << -1 << -1
                          << AddInvoiceDialog::kUnregisteredPatientId << "Bilal Ahmed"
                          << ""
                          << "Teeth Cleaning";
  }
  void refetchKeepsOrDropsThePicks() {
    QFETCH(QByteArray, patientList);
    QFETCH(QByteArray, treatmentList);
    QFETCH(int, patientShown);
    QFETCH(int, treatmentShown);
    QFETCH(QString, patientId);
    QFETCH(QString, patientName);
    QFETCH(QString, treatmentId);
    QFETCH(QString, treatmentName);
    openDialog();
    pickPatientAndTreatment();
    const json patients = json::parse(patientList.toStdString());
    const json treatments = json::parse(treatmentList.toStdString());
    // The reset clears the backend's scripts and record, so only the refetch lists and the single
    // later POST are seen.
    backend_.reset();
    backend_.script("GET", "/api/patients", 200, patients, 0, 100);
    backend_.script("GET", "/api/treatments", 200, treatments, 0, 100);
    // The refetch is started on the holders directly, not through the dialog, as another screen
    // would.
    state::read(patientProvider).fetchPatients();
    state::read(treatmentProvider).fetchTreatments();
    auto* patientPicker = part<FormDropdown>("patientPicker");
    auto* treatmentPicker = part<FormDropdown>("treatmentPicker");
    // Waits until the pickers have been rebuilt from the new lists.
    QTRY_COMPARE_WITH_TIMEOUT(patientPicker->count(), int(patients.size()), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(treatmentPicker->count(), int(treatments.size()), 10000);
    // "kept, moved": pt-102 is found by identifier at its new index 1 and its new name is sent;
    // "gone": both pickers drop to -1.
    QCOMPARE(patientPicker->currentIndex(), patientShown);
    QCOMPARE(treatmentPicker->currentIndex(), treatmentShown);
    // The fields keep what the picks wrote.
    QCOMPARE(field("patientNameField")->text(), u"Bilal Ahmed"_qs);
    QCOMPARE(field("amountField")->text(), u"2800"_qs);

    const json body = submitted();
    QCOMPARE(QString::fromStdString(body["patientId"]), patientId);
    QCOMPARE(QString::fromStdString(body["patientName"]), patientName);
    QCOMPARE(body.contains("treatmentId"), !treatmentId.isEmpty());
    if (!treatmentId.isEmpty()) QCOMPARE(QString::fromStdString(body["treatmentId"]), treatmentId);
    QCOMPARE(QString::fromStdString(body["treatmentName"]), treatmentName);
    QCOMPARE(body["amount"].get<double>(), 2800.0);
  }

  // An older fetch of the holder fails only after the dialog's own fetch has
  // answered: the picker keeps the backend's patients, not the samples.
  void lateFailureOfAnOlderFetchKeepsTheBackendsPatients() {
    // Waits for any fetch already running to finish, so the count of GET requests below starts
    // from a settled point.
    QTRY_VERIFY_WITH_TIMEOUT(!state::read(patientProvider).state().isLoading, 10000);
    // The failure answer is held until releaseHeld; only the older fetch receives it, as
    // releaseHeld returning 1 confirms.
    backend_.scriptHeld("GET", "/api/patients", 500, {{"error", "busy"}});
    const int before = int(requestsTo(backend_, "GET", "/api/patients").size());
    QCoro::Task<> older = state::read(patientProvider).fetchPatients();
    // The older fetch's request must reach the backend before the dialog opens, so the order of
    // the two requests is fixed.
    QTRY_COMPARE_WITH_TIMEOUT(int(requestsTo(backend_, "GET", "/api/patients").size()), before + 1, 10000);
    openDialog();
    // The dialog's own fetch is the second request and is answered with the backend's normal list.
    QTRY_COMPARE_WITH_TIMEOUT(int(requestsTo(backend_, "GET", "/api/patients").size()), before + 2, 10000);
    auto* picker = part<FormDropdown>("patientPicker");
    QTRY_COMPARE_WITH_TIMEOUT(picker->itemText(0), u"Amira Khan (+92 300 5550101)"_qs, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!state::read(patientProvider).state().isLoading, 10000);
    // The older answer comes now; once its fetch has ended it must have changed nothing.
    QCOMPARE(backend_.releaseHeld(), 1);
    // The older task ends only after its held failure has been handled.
    QTRY_VERIFY_WITH_TIMEOUT(older.isReady(), 10000);
    // The picker keeps the three patients from the dialog's fetch.
    QCOMPARE(picker->count(), 3);
    QCOMPARE(picker->itemText(0), u"Amira Khan (+92 300 5550101)"_qs);
    QVERIFY(!state::read(patientProvider).state().isLoading);
  }

  void refusedCreationKeepsTheDialog() {
    // Every POST in this case answers 500, so the failure message appears and the form stays.
    backend_.script("POST", kBilling, 500, {{"error", "down"}});
    openDialog();
    fill("Zara Ali", "Scaling", "1500");
    click(part("createInvoiceButton"));
    QTRY_COMPARE_WITH_TIMEOUT(snack(), u"Failed to create invoice. Please try again."_qs, 10000);
    QVERIFY(dialog_ && !dialog_->isClosed());
    QVERIFY(!form_->isLoading());
    // A refused creation keeps the typed values and leaves loading.
    QCOMPARE(field("amountField")->text(), u"1500"_qs);
    QCOMPARE(field("patientNameField")->text(), u"Zara Ali"_qs);
  }

  // Pressed again while the failure's bar is up, a creation that succeeds
  // closes the dialog, and its message is seen for its whole time.
  void successAfterAFailureIsSeen() {
    // Only the first POST fails; the second press gets a success, since two bodies are posted and
    // the dialog closes.
    backend_.script("POST", kBilling, 500, {{"error", "down"}});
    openDialog();
    fill("Zara Ali", "Scaling", "1500");
    click(part("createInvoiceButton"));
    QTRY_VERIFY_WITH_TIMEOUT(snack_bar_probe::seenCard(*frame_, u"Failed to create invoice. Please try again."_qs),
                             10000);
    click(part("createInvoiceButton"));
    // seenFor checks that the success message stays visible for its full 4000 ms, even though the
    // failure's bar was still up.
    QVERIFY(snack_bar_probe::seenFor(*frame_, u"Invoice created successfully!"_qs, 4000));
    QVERIFY(!dialog_);
    QCOMPARE(posted().size(), 2);
  }

  void onePressOneRequest() {
    // The slow answer keeps the form loading while the extra clicks arrive.
    backend_.script("POST", kBilling, 201, {{"message", "Invoice created"}}, 1500);
    openDialog();
    fill("Zara Ali", "Scaling", "1500");
    auto* button = part<PrimaryButton>("createInvoiceButton");
    click(button);
    QTRY_VERIFY(form_->isLoading());
    QVERIFY(button->isLoading());
    // Both extra clicks land while the button is loading and send nothing.
    click(button);
    click(button);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(posted().size(), 1);
  }

  void answerAfterClosingChangesNothing() {
    backend_.script("POST", kBilling, 201, {{"message", "Invoice created"}}, 1000);
    openDialog();
    fill("Zara Ali", "Scaling", "1500");
    click(part("createInvoiceButton"));
    QTRY_VERIFY(form_->isLoading());
    // Counts change notices from the billing holder, which the creation still triggers after the
    // dialog is gone.
    QSignalSpy holderChanges(&state::read(billingProvider), &state::NotifierBase::changed);
    click(part("closeInvoiceDialog"));  // the cross works while the request runs
    QTRY_VERIFY(!dialog_);
    // The creation goes on: the holder fetches again (its error cleared, then the list)...
    QTRY_VERIFY_WITH_TIMEOUT(holderChanges.count() >= 2, 10000);
    QTRY_COMPARE(posted().size(), 1);
    // ...while the closed dialog shows nothing.
    QCoreApplication::processEvents();
    QCOMPARE(snack(), QString());
    QCOMPARE(frame_->snackBars()->pendingCount(), 0);
  }

  void dueDatePickerRangeAndPick() {
    openDialog();
    const QDateTime initial = form_->dueDate();
    click(part("dueDateTile"));
    DueDatePicker* picker = nullptr;
    QTRY_VERIFY((picker = frame_->findChild<DueDatePicker*>()));
    QCalendarWidget* calendar = picker->calendar();
    QCOMPARE(calendar->selectedDate(), initial.date());
    // 2592000 seconds is 30 days, so the earliest selectable day is 30 days before today.
    QCOMPARE(calendar->minimumDate(), QDateTime::currentDateTime().addSecs(-2592000).date());
    // The latest selectable day is 2035-01-01 for the default due date.
    QCOMPARE(calendar->maximumDate(), QDate(2035, 1, 1));

    // Cancelled: nothing changes.
    click(picker->findChild<QWidget*>("dueDateCancel"));
    // Cancel closes the picker and leaves the due date as it was.
    QTRY_VERIFY(!frame_->findChild<DueDatePicker*>());
    QCOMPARE(form_->dueDate(), initial);

    click(part("dueDateTile"));
    QTRY_VERIFY((picker = frame_->findChild<DueDatePicker*>()));
    const QDate day = initial.date().addDays(10);
    picker->calendar()->setSelectedDate(day);
    click(picker->findChild<QWidget*>("dueDateOk"));
    // A picked day sets the due date to its midnight.
    QTRY_COMPARE(form_->dueDate(), QDateTime(day, QTime(0, 0)));
    QCOMPARE(part<ui::TextLabel>("dueDateText")->text(),
             QStringLiteral("Due Date: %1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year()));

    fill("Zara Ali", "Scaling", "1500");
    click(part("createInvoiceButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);
    QTRY_COMPARE(posted().size(), 1);
    QCOMPARE(QString::fromStdString(posted().value(0)["dueDate"].get<std::string>()),
             day.toString(Qt::ISODate) + u"T00:00:00.000"_qs);
  }

  void lastSelectableDayNeverFallsBeforeTheDueDate_data() {
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QDate>("last");
    // The last selectable day is the later of the due date and 2035-01-01: an earlier due date
    // gives 2035-01-01, a later one gives itself.
    QTest::newRow("before 2035") << QDate(2026, 12, 23) << QDate(2035, 1, 1);
    QTest::newRow("on the day") << QDate(2035, 1, 1) << QDate(2035, 1, 1);
    QTest::newRow("after 2035") << QDate(2035, 3, 4) << QDate(2035, 3, 4);
  }
  void lastSelectableDayNeverFallsBeforeTheDueDate() {
    QFETCH(QDate, due);
    QFETCH(QDate, last);
    QCOMPARE(AddInvoiceDialog::lastSelectableDayFor(due), last);
  }
};

QTEST_MAIN(AddInvoiceDialogTest)
#include "add_invoice_dialog_test.moc"
