// The add-patient dialog against the fake backend in a real window: the name
// check, the record on the wire (the date of birth from the age), the busy
// button, success and failure, and a close while the request runs.
#include <memory>

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/patient_provider.h"
#include "fake_backend.h"
#include "screens/patients/widgets/add_patient_dialog.h"
#include "state/state_container.h"
#include "table_types.h"
#include "ui/app_frame.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "user_actions.h"
#include "widgets/custom_text_field.h"
#include "widgets/form_dropdown.h"
#include "widgets/primary_button.h"

using json = nlohmann::ordered_json;

namespace {}  // namespace

// Each slot builds its own frame, home widget and dialog on top of a fresh state container. The
// backend is started once and reset before every case. The QPointer members become null when their
// widgets are deleted, so checks such as `!dialog_ || dialog_->isClosed()` still hold after a
// close destroys the dialog.
class AddPatientDialogTest : public QObject {
  Q_OBJECT

  FakeBackend backend_;
  // Made current in init and destroyed in cleanup, so the patients the provider holds never carry
  // over from one case to the next.
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;
  QPointer<QWidget> home_;
  QPointer<ui::ModalDialog> dialog_;
  QPointer<AddPatientDialog> form_;

  // Waits up to 10 s for the provider's loading flag to drop before opening, so the list is known
  // before the form adds to it. A failed check here only leaves this helper; the test is already
  // marked failed, but the caller goes on.
  void openDialog() {
    frame_ = makeFrame(1000, 900);
    home_ = new QWidget();
    frame_->setHome(home_);
    QTRY_VERIFY(home_->isVisible());
    // The holder's first fetch, so the list is known before the form adds to it.
    QTRY_VERIFY_WITH_TIMEOUT(!state::read(patientProvider).state().isLoading, 10000);
    dialog_ = AddPatientDialog::open(home_);
    QVERIFY(dialog_);
    form_ = qobject_cast<AddPatientDialog*>(dialog_->content());
    QVERIFY(form_);
    QTRY_VERIFY(form_->isVisible());
  }
  // Key clicks go to the inner line edit after it takes focus, as typing would. An empty text
  // sends no keys, which leaves the field blank, as the rows with no phone do.
  void type(const char* field, const QString& text) {
    auto* f = form_->findChild<CustomTextField*>(field);
    QVERIFY(f);
    f->lineEdit()->setFocus();
    QTest::keyClicks(f->lineEdit(), text);
  }
  // Looked up by object name on every call, so it is null if the form has no such button.
  PrimaryButton* registerButton() { return form_->findChild<PrimaryButton*>("registerPatientButton"); }
  // Only POST /api/patients counts, so the GET that openDialog waits for is never mistaken for the
  // form's request.
  QList<FakeBackend::Request> posts() {
    QList<FakeBackend::Request> found;
    for (const auto& r : backend_.requests()) {
      if (r.method == "POST" && r.path == "/api/patients") found.append(r);
    }
    return found;
  }
  // Empty when the home widget has no snack bar host, the same value as no message shown.
  QString snackMessage() {
    ui::SnackBarHost* host = ui::SnackBarHost::of(home_);
    return host ? host->currentMessage() : QString();
  }
  // Names in the provider's own order, so a comparison also checks that a new patient was appended
  // at the end.
  QStringList heldNames() {
    QStringList names;
    for (const Patient& p : state::read(patientProvider).state().patients) names.append(p.name());
    return names;
  }

 private slots:
  void initTestCase() {
    registerAppFonts();
    QVERIFY(backend_.start());
  }
  // The order matters: the app is pointed at the backend and the new container is made current
  // before any widget reads state.
  void init() {
    backend_.reset();
    setServerUrlForTesting(backend_.serverUrl());
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
  }
  // The frame goes first and deferred deletions are flushed, so widgets queued for deleteLater are
  // gone before the container they read from is detached and destroyed.
  void cleanup() {
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container_.reset();
    setServerUrlForTesting({});
  }

  // With every field empty, the click yields only the local message: the dialog stays open and no
  // POST leaves.
  void aBlankNameIsRefusedLocally() {
    openDialog();
    click(registerButton());
    QTRY_COMPARE(snackMessage(), u"Please enter patient name"_qs);
    QVERIFY(!dialog_->isClosed());
    QVERIFY(posts().isEmpty());
  }

  // The expected body is ordered_json, and a parsed answer keeps the wire order, so the comparison
  // also checks the order of the keys.
  void theRecordOnTheWire_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("age");
    QTest::addColumn<int>("gender");
    QTest::addColumn<json>("body");
    const int year = QDate::currentDate().year();
    // An age of 30 becomes January 1st of the year thirty years before the current one, at
    // midnight with milliseconds.
    const std::string born30 = std::to_string(year - 30) + "-01-01T00:00:00.000";
    // Gender index 1 is sent as "Female". Address and avatar are always null, and status is always
    // "Active".
    QTest::newRow("all fields") << "Zara Ali"
                                << "+92 345 1112223"
                                << "zara@mail.example"
                                << "30" << 1 << json{{"name", "Zara Ali"},         {"email", "zara@mail.example"},
                                                     {"phone", "+92 345 1112223"}, {"address", nullptr},
                                                     {"dateOfBirth", born30},      {"gender", "Female"},
                                                     {"status", "Active"},         {"avatar", nullptr}};
    // An age made of letters gives a null dateOfBirth. An empty phone goes out as "", while an
    // empty e-mail goes out as null.
    QTest::newRow("name only, age of letters")
        << "Noor"
        << ""
        << ""
        << "ten" << 0 << json{{"name", "Noor"},         {"email", nullptr}, {"phone", ""},        {"address", nullptr},
                              {"dateOfBirth", nullptr}, {"gender", "Male"}, {"status", "Active"}, {"avatar", nullptr}};
    // The surrounding spaces in the name are sent unchanged, and "word" passes as an e-mail with
    // no format check. Index 2 is "Other".
    QTest::newRow("plain word as e-mail, spaces kept")
        << "  Sami  "
        << ""
        << "word"
        << "" << 2 << json{{"name", "  Sami  "},     {"email", "word"},   {"phone", ""},        {"address", nullptr},
                           {"dateOfBirth", nullptr}, {"gender", "Other"}, {"status", "Active"}, {"avatar", nullptr}};
  }
  void theRecordOnTheWire() {
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(QString, age);
    QFETCH(int, gender);
    QFETCH(json, body);
    openDialog();
    type("fullNameField", name);
    type("phoneField", phone);
    type("emailField", email);
    type("ageField", age);
    auto* picker = form_->findChild<FormDropdown*>("genderPicker");
    QCOMPARE(picker->currentText(), u"Male"_qs);
    // The choice reaches the form through activated, the signal a user's pick sends, which is
    // emitted by hand after setting the index.
    picker->setCurrentIndex(gender);
    emit picker->activated(gender);
    const QStringList before = heldNames();
    click(registerButton());
    QTRY_COMPARE_WITH_TIMEOUT(posts().size(), 1, 10000);
    QCOMPARE(json::parse(posts().first().body.toStdString()), body);
    QTRY_COMPARE_WITH_TIMEOUT(snackMessage(), u"Patient added successfully!"_qs, 10000);
    // The dialog may already be deleted here, and the QPointer then reads null.
    QVERIFY(!dialog_ || dialog_->isClosed());
    // The answered record, with the backend's identifier, is held.
    QCOMPARE(heldNames(), before + QStringList{name});
    // No answer is scripted for this case, so the identifier comes from the backend's default
    // reply to a POST.
    QVERIFY(state::read(patientProvider).state().patients.back().id().startsWith("pt-"));
  }

  void theButtonIsBusyAndPressedOnce() {
    // The answer is delayed, so the busy state can be seen and a second press can land while the
    // request is still running.
    backend_.script("POST", "/api/patients", 201, json{{"_id", "pt-900"}, {"name", "Zara"}}, 1500);
    openDialog();
    type("fullNameField", "Zara");
    click(registerButton());
    QTRY_VERIFY(registerButton()->isLoading());
    // The second click below meets an inactive button, so exactly one POST is sent. The held id is
    // the scripted one, not a default.
    QVERIFY(!registerButton()->isActive());
    click(registerButton());
    QTRY_COMPARE_WITH_TIMEOUT(snackMessage(), u"Patient added successfully!"_qs, 10000);
    QCOMPARE(posts().size(), 1);
    QCOMPARE(state::read(patientProvider).state().patients.back().id(), u"pt-900"_qs);
  }

  void anAnswerWithoutARecordKeepsTheSentOneUnderItsId() {
    // The answer nests only an id, so the held patient is built from the typed name and phone and
    // filed under pt-901.
    backend_.script("POST", "/api/patients", 200, json{{"message", "created"}, {"patient", {{"_id", "pt-901"}}}});
    openDialog();
    type("fullNameField", "Zara");
    type("phoneField", "0300");
    click(registerButton());
    QTRY_COMPARE_WITH_TIMEOUT(snackMessage(), u"Patient added successfully!"_qs, 10000);
    const Patient& held = state::read(patientProvider).state().patients.back();
    QCOMPARE(held.id(), u"pt-901"_qs);
    QCOMPARE(held.name(), u"Zara"_qs);
    QCOMPARE(held.phone(), u"0300"_qs);
  }

  // Stored, but with no identifier to keep it under: the list is fetched
  // again rather than holding a patient that can never be deleted or charted.
  void anAnswerWithoutAnyIdFetchesThePatients_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("a message only") << 201 << QByteArray(R"({"message":"created"})");
    QTest::newRow("a record without an id") << 201 << QByteArray(R"({"name":"Zara","phone":"0300"})");
    // An empty string counts as no id, both at the top level and inside the nested patient.
    QTest::newRow("an empty id") << 200 << QByteArray(R"({"_id":"","patient":{"id":""}})");
    QTest::newRow("not JSON") << 200 << QByteArray("stored");
  }
  void anAnswerWithoutAnyIdFetchesThePatients() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    // Every row still shows the success message and closes the dialog, even the one whose body is
    // not JSON.
    backend_.scriptRaw("POST", "/api/patients", status, answer);
    openDialog();
    // Scripted after openDialog, so the first fetch gets the default list and only the refetch
    // after the POST gets these two.
    backend_.script("GET", "/api/patients", 200,
                    json::array({{{"_id", "pt-101"}, {"name", "Amira Khan"}}, {{"_id", "pt-903"}, {"name", "Zara"}}}));
    // Counted after the opening fetch, so exactly two new requests are expected: the POST, then
    // the GET that replaces the held list.
    const qsizetype before = backend_.requests().size();
    type("fullNameField", "Zara");
    click(registerButton());
    QTRY_COMPARE_WITH_TIMEOUT(snackMessage(), u"Patient added successfully!"_qs, 10000);
    QVERIFY(!dialog_ || dialog_->isClosed());
    QStringList ids;
    for (const Patient& p : state::read(patientProvider).state().patients) ids.append(p.id());
    QCOMPARE(ids, QStringList({"pt-101", "pt-903"}));
    QCOMPARE(posts().size(), 1);
    const QList<FakeBackend::Request> requests = backend_.requests();
    QCOMPARE(requests.size(), before + 2);
    QCOMPARE(requests[before].method + ' ' + requests[before].path, u"POST /api/patients"_qs);
    QCOMPARE(requests.back().method + ' ' + requests.back().path, u"GET /api/patients"_qs);
  }

  void aRefusalKeepsTheForm_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("400") << 400;
    QTest::newRow("500") << 500;
  }
  // Both a 400 and a 500 keep the dialog open, stop the busy state and keep the typed name.
  // Nothing is added to the provider.
  void aRefusalKeepsTheForm() {
    QFETCH(int, status);
    backend_.script("POST", "/api/patients", status, json{{"message", "no"}});
    openDialog();
    type("fullNameField", "Zara");
    const QStringList before = heldNames();
    click(registerButton());
    QTRY_COMPARE_WITH_TIMEOUT(snackMessage(), u"Failed to add patient. Please try again."_qs, 10000);
    QVERIFY(dialog_ && !dialog_->isClosed());
    QVERIFY(!registerButton()->isLoading());
    QCOMPARE(form_->findChild<CustomTextField*>("fullNameField")->text(), u"Zara"_qs);
    QCOMPARE(heldNames(), before);
  }

  // The close is pressed while the delayed POST is still running.
  void closingDuringTheRequestShowsNothing() {
    backend_.script("POST", "/api/patients", 201, json{{"_id", "pt-902"}, {"name", "Zara"}}, 1500);
    openDialog();
    type("fullNameField", "Zara");
    click(registerButton());
    QTRY_VERIFY(registerButton()->isLoading());
    click(form_->findChild<QWidget*>("closePatientDialog"));
    QTRY_VERIFY(!dialog_ || dialog_->isClosed());
    // The answer still lands in the holder, and no message shows.
    QTRY_COMPARE_WITH_TIMEOUT(state::read(patientProvider).state().patients.back().id(), u"pt-902"_qs, 10000);
    QCOMPARE(snackMessage(), QString());
  }

  // The gender picker stands beside the age field as its equal: same top, same height.
  void theGenderPickerLinesUpWithTheAgeField() {
    openDialog();
    auto* picker = form_->findChild<FormDropdown*>("genderPicker");
    auto* age = form_->findChild<CustomTextField*>("ageField");
    QVERIFY(picker && age);
    // The comparison is made against the line edit's parent widget, not the CustomTextField
    // itself.
    QWidget* box = age->lineEdit()->parentWidget();
    // Both rectangles are mapped into the form's coordinates, so widgets under different parents
    // can be compared.
    const auto placeOf = [this](QWidget* w) { return QRect(w->mapTo(form_, QPoint()), w->size()); };
    // Retried, because the layout may settle only after the form is shown.
    QTRY_COMPARE(placeOf(picker).height(), placeOf(box).height());
    QCOMPARE(placeOf(picker).top(), placeOf(box).top());
  }

  void reopeningStartsBlank() {
    openDialog();
    type("fullNameField", "Zara");
    auto* picker = form_->findChild<FormDropdown*>("genderPicker");
    picker->setCurrentIndex(1);
    emit picker->activated(1);
    click(form_->findChild<QWidget*>("closePatientDialog"));
    QTRY_VERIFY(!dialog_ || dialog_->isClosed());
    // A fresh open after the close must show an empty name and "Male", in the form's value as well
    // as in the picker.
    dialog_ = AddPatientDialog::open(home_);
    form_ = qobject_cast<AddPatientDialog*>(dialog_->content());
    QCOMPARE(form_->findChild<CustomTextField*>("fullNameField")->text(), QString());
    QCOMPARE(form_->selectedGender(), u"Male"_qs);
    QCOMPARE(form_->findChild<FormDropdown*>("genderPicker")->currentText(), u"Male"_qs);
  }
};

// QTEST_MAIN creates the application and runs the private slots in declared order, with init and
// cleanup around each test slot.
QTEST_MAIN(AddPatientDialogTest)
#include "add_patient_dialog_test.moc"
