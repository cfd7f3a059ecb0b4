// The new-invoice dialog against the fake backend: its three checks, the body
// on the wire, the due-date picker, one request per press and answers that
// arrive after the dialog closed.
#include <memory>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/models/iso_date.h"
#include "core/providers/billing_provider.h"
#include "fake_backend.h"
#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/billing/widgets/due_date_picker.h"
#include "screens/billing/widgets/form_dropdown.h"
#include "state/state_container.h"
#include "ui/app_frame.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"
#include "widgets/primary_button.h"

using json = nlohmann::ordered_json;

namespace {

const QString kBilling = QStringLiteral("/api/billing");

void type(CustomTextField* field, const QString& text) {
  field->lineEdit()->clear();
  QTest::keyClicks(field->lineEdit(), text);
}

void click(QWidget* w) {
  QVERIFY(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QList<FakeBackend::Request> requestsTo(FakeBackend& backend, const QString& method, const QString& path) {
  QList<FakeBackend::Request> matching;
  for (const auto& request : backend.requests()) {
    if (request.method == method && request.path == path) matching.append(request);
  }
  return matching;
}

// What a user's choice in a picker does.
void choose(FormDropdown* picker, int index) {
  picker->setCurrentIndex(index);
  emit picker->activated(index);
}

QStringList keysOf(const json& body) {
  QStringList keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.append(QString::fromStdString(it.key()));
  return keys;
}

}  // namespace

class AddInvoiceDialogTest : public QObject {
  Q_OBJECT

  FakeBackend backend_;
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;
  QPointer<ui::ModalDialog> dialog_;
  QPointer<AddInvoiceDialog> form_;
  QDateTime openedAt_;

  void openDialog() {
    frame_ = makeFrame(1000, 900);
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
    for (const auto& r : requestsTo(backend_, "POST", kBilling)) bodies.append(json::parse(r.body.toStdString()));
    return bodies;
  }
  void fill(const QString& name, const QString& treatment, const QString& amount) {
    type(field("patientNameField"), name);
    type(field("treatmentField"), treatment);
    type(field("amountField"), amount);
  }
  // The patients and treatments the dialog fetched on opening are in its pickers.
  void waitForPickers() {
    QTRY_VERIFY_WITH_TIMEOUT(part<FormDropdown>("patientPicker")->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(part<FormDropdown>("treatmentPicker")->isVisible(), 10000);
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
    state::Container::setCurrent(nullptr);
    container_.reset();
    setServerUrlForTesting({});
  }

  void checksStopTheSubmissionInOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("treatment");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    const QString noName = "Please select or enter a patient name";
    const QString noTreatment = "Please select or enter a treatment";
    const QString badAmount = "Please enter a valid amount";
    QTest::newRow("blank") << "" << "" << "" << noName;
    QTest::newRow("spaces only for the name") << "   " << "Scaling" << "1500" << noName;
    QTest::newRow("no treatment") << "Zara Ali" << "" << "1500" << noTreatment;
    QTest::newRow("spaces only for the treatment") << "Zara Ali" << "  " << "1500" << noTreatment;
    QTest::newRow("no amount") << "Zara Ali" << "Scaling" << "" << badAmount;
    QTest::newRow("zero") << "Zara Ali" << "Scaling" << "0" << badAmount;
    QTest::newRow("negative") << "Zara Ali" << "Scaling" << "-50" << badAmount;
    QTest::newRow("letters") << "Zara Ali" << "Scaling" << "abc" << badAmount;
    QTest::newRow("nan") << "Zara Ali" << "Scaling" << "nan" << badAmount;
    QTest::newRow("inf") << "Zara Ali" << "Scaling" << "inf" << badAmount;
    QTest::newRow("past a double") << "Zara Ali" << "Scaling" << "1e999" << badAmount;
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
    QCOMPARE(frame_->snackBars()->current()->durationMs, 4000);
    QVERIFY(dialog_ && !dialog_->isClosed());
    QVERIFY(!form_->isLoading());
    QCOMPARE(field("patientNameField")->text(), name);
    QVERIFY(posted().isEmpty());
  }

  void typedInvoiceGoesOutInItsOrder() {
    openDialog();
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
    QVERIFY(body["amount"].is_number_float());
    QCOMPARE(body["amount"].get<double>(), 1500.0);
    QCOMPARE(body["status"], "pending");
    QCOMPARE(body["paymentMethod"], "cash");
    // A week after opening, with its time of day, local and without a zone.
    const QString due = QString::fromStdString(body["dueDate"].get<std::string>());
    QCOMPARE(due, iso_date::format(dueDate));
    QVERIFY(!due.endsWith('Z') && !due.contains('+'));
    QVERIFY(qAbs(openedAt_.addSecs(604800).secsTo(*iso_date::parse(due))) <= 5);
    const auto invoiceDate = iso_date::parse(QString::fromStdString(body["invoiceDate"].get<std::string>()));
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
    QCOMPARE(treatments->count(), 4);  // inactive ones too

    choose(patients, 1);
    QCOMPARE(field("patientNameField")->text(), u"Bilal Ahmed"_qs);
    type(field("patientNameField"), "Someone Else");
    choose(treatments, 0);
    QCOMPARE(field("treatmentField")->text(), u"Teeth Cleaning"_qs);
    QCOMPARE(field("amountField")->text(), u"3000.0"_qs);
    type(field("treatmentField"), "Edited");
    type(field("amountField"), "2800");
    choose(part<FormDropdown>("statusPicker"), 2);
    choose(part<FormDropdown>("paymentMethodPicker"), 1);
    click(part("createInvoiceButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog_, 10000);

    QTRY_COMPARE(posted().size(), 1);
    const json body = posted().value(0);
    QCOMPARE(keysOf(body), (QStringList{"patientId", "patientName", "treatmentId", "treatmentName", "amount",
                                        "status", "paymentMethod", "dueDate", "invoiceDate"}));
    QCOMPARE(body["patientId"], "pt-102");
    QCOMPARE(body["patientName"], "Bilal Ahmed");
    QCOMPARE(body["treatmentId"], "tr-401");
    QCOMPARE(body["treatmentName"], "Teeth Cleaning");
    QCOMPARE(body["amount"].get<double>(), 2800.0);
    QCOMPARE(body["status"], "overdue");
    QCOMPARE(body["paymentMethod"], "card");
  }

  void refusedCreationKeepsTheDialog() {
    backend_.script("POST", kBilling, 500, {{"error", "down"}});
    openDialog();
    fill("Zara Ali", "Scaling", "1500");
    click(part("createInvoiceButton"));
    QTRY_COMPARE_WITH_TIMEOUT(snack(), u"Failed to create invoice. Please try again."_qs, 10000);
    QVERIFY(dialog_ && !dialog_->isClosed());
    QVERIFY(!form_->isLoading());
    QCOMPARE(field("amountField")->text(), u"1500"_qs);
    QCOMPARE(field("patientNameField")->text(), u"Zara Ali"_qs);
  }

  void onePressOneRequest() {
    backend_.script("POST", kBilling, 201, {{"message", "Invoice created"}}, 1500);
    openDialog();
    fill("Zara Ali", "Scaling", "1500");
    auto* button = part<PrimaryButton>("createInvoiceButton");
    click(button);
    QTRY_VERIFY(form_->isLoading());
    QVERIFY(button->isLoading());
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
    QCOMPARE(calendar->minimumDate(), QDateTime::currentDateTime().addSecs(-2592000).date());
    QCOMPARE(calendar->maximumDate(), QDate(2035, 1, 1));

    // Cancelled: nothing changes.
    click(picker->findChild<QWidget*>("dueDateCancel"));
    QTRY_VERIFY(!frame_->findChild<DueDatePicker*>());
    QCOMPARE(form_->dueDate(), initial);

    click(part("dueDateTile"));
    QTRY_VERIFY((picker = frame_->findChild<DueDatePicker*>()));
    const QDate day = initial.date().addDays(10);
    picker->calendar()->setSelectedDate(day);
    click(picker->findChild<QWidget*>("dueDateOk"));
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
