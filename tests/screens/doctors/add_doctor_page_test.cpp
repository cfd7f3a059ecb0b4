// The doctor form in a real window against the fake backend: number reading,
// the required fields, the multipart requests as they arrive (fields, file
// names without folders, no password on an edit), the outcome messages, a
// slow save that ignores presses and a close before the answer.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "doctors_test_support.h"
#include "event_barriers.h"
#include "screens/doctors/add_doctor_page.h"
#include "screens/doctors/widgets/profile_photo_picker.h"
#include "screens/doctors/widgets/upload_tile.h"
#include "tables/doctor_table_model.h"
#include "ui/text_controller.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"

using namespace doctors_test;
using json = nlohmann::ordered_json;

namespace {

// "name=value" for text parts and "name:file name" for file parts, in order.
QStringList formParts(const FakeBackend::Request& request) {
  // Takes the boundary from the content-type header, with or without quotes. Matching stops at a
  // quote or a semicolon.
  const auto boundary = QRegularExpression("boundary=\"?([^\";]+)\"?").match(request.headers.value("content-type"));
  // A request that is not multipart yields no parts.
  if (!boundary.hasMatch()) return {};
  const QByteArray delimiter = "--" + boundary.captured(1).toUtf8();
  QStringList parts;
  // Each pass starts at a delimiter line and reads the part that follows it.
  qsizetype at = request.body.indexOf(delimiter);
  while (at >= 0) {
    const qsizetype start = at + delimiter.size();
    // "--" right after the delimiter marks the closing delimiter, so parsing ends there.
    if (request.body.mid(start, 2) == "--") break;
    // A part ends at the CRLF before the next delimiter. If no further delimiter exists, the body
    // is cut short and parsing stops.
    const qsizetype next = request.body.indexOf("\r\n" + delimiter, start);
    if (next < 0) break;
    // Skips the CRLF after the delimiter. If the delimiter ends at S and the next one starts at N,
    // the chunk spans N - S - 2 bytes of headers, blank line and content.
    const QByteArray chunk = request.body.mid(start + 2, next - start - 2);
    // Headers and content are split at the first blank line. The content starts 4 bytes later.
    const qsizetype split = chunk.indexOf("\r\n\r\n");
    const QString head = QString::fromUtf8(chunk.left(split));
    const QString name = QRegularExpression("name=\"([^\"]*)\"").match(head).captured(1);
    const auto file = QRegularExpression("filename=\"([^\"]*)\"").match(head);
    // File parts record only the file name sent, never the bytes, so the expected lists below stay
    // short.
    parts << (file.hasMatch() ? name + ":" + file.captured(1) : name + "=" + QString::fromUtf8(chunk.mid(split + 4)));
    // Adding 2 skips the CRLF, so at lands on the next delimiter.
    at = next + 2;
  }
  return parts;
}

// A left click with no modifiers at the widget's centre. Tests use it for both buttons and pick
// tiles.
void pressOnForm(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

}  // namespace

// Each test opens one AddDoctorPage in a window against the fake backend and checks what arrives
// there, along with the snack bar and the form's own state.
class AddDoctorPageTest : public DoctorsTestCase {
  Q_OBJECT

  QTemporaryDir files_;
  // The form most recently opened by openForm. The onCancel callback uses it to remove that form.
  AddDoctorPage* form_ = nullptr;
  // Counts onCancel calls, both success and discard. openForm resets it to 0.
  int cancels_ = 0;

  // The form alone in a window; onCancel takes it away as the page does.
  AddDoctorPage* openForm(std::optional<DoctorModel> doctor, int width = 1100) {
    ui::AppFrame* window = frame(width);
    cancels_ = 0;
    // onCancel hides the form and defers deletion with deleteLater, so the form is not destroyed
    // inside its own callback. Tests see the deletion only after the event loop runs.
    form_ = new AddDoctorPage(
        [this] {
          ++cancels_;
          form_->hide();
          form_->deleteLater();
        },
        std::move(doctor));
    QPointer<AddDoctorPage> guard(form_);
    window->setHome(form_);
    // A window that never shows only logs a warning, and the test carries on.
    if (!QTest::qWaitForWindowExposed(window)) qWarning("the window was not exposed");
    return form_;
  }

  // A doctor of the backend, as the holder read it.
  DoctorModel backendDoctor(const QString& id) {
    // Waits up to 10 s for the doctors holder to have a list. qFatal aborts the whole run if no
    // list arrives or the id is absent.
    DoctorsNotifier& holder = state::read(doctorsProvider);
    if (!QTest::qWaitFor([&] { return holder.state().hasValue(); }, 10000)) qFatal("no doctors");
    for (const DoctorModel& d : holder.state().value()) {
      if (d.id() == id) return d;
    }
    qFatal("no such doctor");
  }

  void fill(const QMap<QString, QString>& texts) {
    // QMap iterates in key order, so the fields are set alphabetically. Fields not named keep
    // their text.
    for (auto it = texts.begin(); it != texts.end(); ++it) form_->controller(it.key().toLatin1())->setText(it.value());
  }

  QString pictureAt(const QString& relative) {
    // The file lives under the temporary directory, and mkpath creates any folders in the relative
    // name.
    const QString path = files_.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      // An 8×8 blue PNG is small enough to pass any size check. The path is returned even if
      // opening failed.
      QImage image(8, 8, QImage::Format_RGB32);
      image.fill(Qt::blue);
      image.save(&file, "PNG");
    }
    return path;
  }

  // Only saves, POST for new and PUT for edit. The GETs that fetch the list are left out.
  QList<FakeBackend::Request> forms() {
    QList<FakeBackend::Request> out;
    for (const auto& request : backend_.requests()) {
      if (request.method == "POST" || request.method == "PUT") out << request;
    }
    return out;
  }

 private slots:
  // Accepted: decimal digits, blanks around them and one leading sign. Refused: empty text,
  // letters, a decimal point, hex, an exponent, inner blanks, a lone sign, and values past the
  // int64 limit, which is 19 digits.
  void parsesNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<std::int64_t>>("value");
    QTest::newRow("plain") << "42" << std::optional<std::int64_t>(42);
    QTest::newRow("blanks around") << "  42 " << std::optional<std::int64_t>(42);
    QTest::newRow("plus sign") << "+7" << std::optional<std::int64_t>(7);
    QTest::newRow("minus sign") << "-3" << std::optional<std::int64_t>(-3);
    QTest::newRow("empty") << "" << std::optional<std::int64_t>();
    QTest::newRow("letters") << "forty" << std::optional<std::int64_t>();
    QTest::newRow("decimal point") << "4.5" << std::optional<std::int64_t>();
    QTest::newRow("hexadecimal") << "0x10" << std::optional<std::int64_t>();
    QTest::newRow("exponent") << "1e3" << std::optional<std::int64_t>();
    QTest::newRow("blank inside") << "4 2" << std::optional<std::int64_t>();
    QTest::newRow("sign alone") << "-" << std::optional<std::int64_t>();
    QTest::newRow("beyond 64 bits") << "99999999999999999999" << std::optional<std::int64_t>();
  }

  void parsesNumbers() {
    QFETCH(QString, text);
    QFETCH(std::optional<std::int64_t>, value);
    QCOMPARE(AddDoctorPage::parseNumber(text), value);
  }

  // An existing doctor fills every field except the password, and the subtitle names the doctor.
  void fillsFromDoctor() {
    const DoctorModel omar = backendDoctor("dr-201");
    AddDoctorPage* form = openForm(omar);
    QCOMPARE(form->controller("name")->text(), "Dr. Omar Farooq");
    QCOMPARE(form->controller("email")->text(), "omar.farooq@toravin.example");
    QCOMPARE(form->controller("age")->text(), "44");
    QCOMPARE(form->controller("experience")->text(), "15");
    QCOMPARE(form->controller("fee")->text(), "2500");
    QCOMPARE(form->controller("degree")->text(), "BDS, FCPS - Orthodontics");
    QCOMPARE(form->controller("phone")->text(), "+92 333 5550201");
    QCOMPARE(form->controller("password")->text(), QString());
    QCOMPARE(form->findChild<ui::TextLabel*>("formSubtitle")->text(), "Update information for Dr. Omar Farooq");
    // A doctor without the optional numbers leaves their fields empty.
    form_ = nullptr;
    // This doctor lacks age, experience, fee and phone, so those fields open empty rather than
    // showing 0.
    AddDoctorPage* second = openForm(backendDoctor("dr-203"));
    QCOMPARE(second->controller("age")->text(), QString());
    QCOMPARE(second->controller("experience")->text(), QString());
    QCOMPARE(second->controller("fee")->text(), QString());
    QCOMPARE(second->controller("phone")->text(), QString());
  }

  // A new doctor needs name, e-mail and password. An edit needs no password. The check looks for
  // empty text only, so a single blank passes.
  void requiredFields_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("sends");
    QTest::newRow("new, no password") << false << "Dr. Sana"
                                      << "sana@x.example"
                                      << "" << false;
    QTest::newRow("new, no name") << false << ""
                                  << "sana@x.example"
                                  << "pw" << false;
    QTest::newRow("new, no e-mail") << false << "Dr. Sana"
                                    << ""
                                    << "pw" << false;
    QTest::newRow("new, a blank name counts") << false << " "
                                              << "sana@x.example"
                                              << "pw" << true;
    QTest::newRow("edit, no password is fine") << true << "Dr. Omar"
                                               << "omar@x.example"
                                               << "" << true;
    QTest::newRow("edit, no name") << true << ""
                                   << "omar@x.example"
                                   << "pw" << false;
  }

  void requiredFields() {
    QFETCH(bool, edit);
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, sends);
    std::optional<DoctorModel> doctor;
    if (edit) doctor = backendDoctor("dr-201");
    AddDoctorPage* form = openForm(doctor);
    // Age is filled so the refused rows can show that the form keeps it.
    fill({{"name", name}, {"email", email}, {"password", password}, {"age", "36"}});
    pressOnForm(form->findChild<QWidget*>("saveButton"));
    if (!sends) {
      // A refusal shows the message for 4000 ms, does not enter loading, keeps the texts and sends
      // nothing.
      QCOMPARE(snack(frame_.get()), "Please fill in required fields (Name, Email, Password)");
      QCOMPARE(ui::SnackBarHost::of(form)->current()->durationMs, 4000);
      QVERIFY(!form->isLoading());
      QCOMPARE(form->controller("age")->text(), "36");
      QVERIFY(forms().isEmpty());
      return;
    }
    // Sent as typed (the backend may still refuse a blank name).
    QTRY_COMPARE_WITH_TIMEOUT(forms().size(), 1, 10000);
    // The name goes out untrimmed.
    QVERIFY(formParts(forms()[0]).contains("name=" + name));
    // A password part exists only when one was typed, so the edit row with an empty password has
    // none.
    QCOMPARE(formParts(forms()[0]).contains("password=" + password), !password.isEmpty());
  }

  // Everything typed and picked, as the backend receives it for a new doctor.
  void newDoctorOnTheWire() {
    AddDoctorPage* form = openForm(std::nullopt);
    // The picker replies in the order of the presses below: degree, ID card, then photo. The photo
    // reply's name carries a Windows folder, yet only "me.png" is sent, so both kinds of separator
    // are stripped from the reply's name.
    picker_.answers = {
        json{{"path", pictureAt("scans/2024/degree scan.png").toStdString()}, {"name", "degree scan.png"}},
        json{{"path", pictureAt("nic/front.png").toStdString()}, {"name", "front.png"}},
        json{{"path", pictureAt("me/photo.png").toStdString()}, {"name", "C:\\Users\\sana\\Pictures\\me.png"}},
    };
    pressOnForm(form->findChild<UploadTile*>("degreeTile"));
    QTRY_VERIFY(form->picked("degree"));
    pressOnForm(form->findChild<UploadTile*>("nicTile"));
    QTRY_VERIFY(form->picked("nic"));
    auto* photo = form->findChild<ProfilePhotoPicker*>();
    pressOnForm(photo);  // the circle itself does not pick
    pressOnForm(photo->badge());
    QTRY_VERIFY(form->picked("profile"));
    // One pick per tile. The press on the circle did not ask.
    QCOMPARE(picker_.asked, 3);
    QVERIFY(photo->showsImage());

    // Expected results: " 42 " is sent trimmed as 42; "1.5k" does not parse, so no consultationFee
    // part is sent at all; the empty phone is still sent; and degree is repeated as
    // specialization.
    fill({{"name", "Dr. Sana Iqbal"},
          {"email", "sana.iqbal@toravin.example"},
          {"password", "s3cret-Pass"},
          {"age", " 42 "},
          {"degree", "BDS"},
          {"experience", "8"},
          {"fee", "1.5k"},
          {"phone", ""}});
    // Collects log lines while the save runs, so the final loop can prove the password never
    // reaches a log.
    holder_fixture::LogCapture logs;
    pressOnForm(form->findChild<QWidget*>("saveButton"));
    // A successful save closes the form through onCancel.
    QTRY_COMPARE_WITH_TIMEOUT(cancels_, 1, 10000);
    QCOMPARE(snack(frame_.get()), "Doctor profile created successfully");
    const auto sent = forms();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, "POST");
    QCOMPARE(sent[0].path, "/api/doctors");
    // Part order is fixed: the text parts, role=doctor, then the three files.
    QCOMPARE(formParts(sent[0]),
             (QStringList{"name=Dr. Sana Iqbal", "email=sana.iqbal@toravin.example", "password=s3cret-Pass",
                          "role=doctor", "age=42", "degree=BDS", "specialization=BDS", "experience=8",
                          "phoneNumber=", "degreeImage:degree scan.png", "nicImage:front.png", "profileImage:me.png"}));
    for (const QString& line : logs.lines()) QVERIFY2(!line.contains("s3cret-Pass"), qPrintable(line));
  }

  // An edit with an empty password leaves the password out and keeps the stored one.
  void editWithoutPasswordOnTheWire() {
    AddDoctorPage* form = openForm(backendDoctor("dr-202"));
    // "abc" does not parse, so no age part is sent. An edit also sends no role and no password.
    fill({{"fee", "2100"}, {"age", "abc"}});
    pressOnForm(form->findChild<QWidget*>("saveButton"));
    QTRY_COMPARE_WITH_TIMEOUT(cancels_, 1, 10000);
    QCOMPARE(snack(frame_.get()), "Doctor profile updated successfully");
    const auto sent = forms();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, "PUT");
    QCOMPARE(sent[0].path, "/api/doctors/dr-202");
    QCOMPARE(formParts(sent[0]), (QStringList{"name=Dr. Layla Siddiqui", "email=layla.siddiqui@toravin.example",
                                              "degree=BDS, MDS - Endodontics", "specialization=BDS, MDS - Endodontics",
                                              "experience=9", "consultationFee=2100", "phoneNumber=+92 334 5550202"}));
    // The holder has already fetched the list again.
    QTRY_VERIFY(state::read(doctorsProvider).state().hasValue());
    QCOMPARE(backendDoctor("dr-202").consultationFee().value_or(0), 2100);
  }

  void failedSaveKeepsTheForm_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("message");
    QTest::newRow("new") << false << "Failed to add doctor.";
    QTest::newRow("edit") << true << "Failed to update doctor.";
  }

  void failedSaveKeepsTheForm() {
    QFETCH(bool, edit);
    QFETCH(QString, message);
    std::optional<DoctorModel> doctor;
    if (edit) doctor = backendDoctor("dr-201");
    // Scripted before the form opens, so the only save request gets a 500 answer.
    backend_.script(edit ? "PUT" : "POST", edit ? "/api/doctors/dr-201" : "/api/doctors", 500, {{"error", "down"}});
    AddDoctorPage* form = openForm(doctor);
    // A degree file is picked to show that a failure keeps it as well as the texts, including the
    // password.
    picker_.answers = {json{{"path", pictureAt("d.png").toStdString()}, {"name", "d.png"}}};
    pressOnForm(form->findChild<UploadTile*>("degreeTile"));
    QTRY_VERIFY(form->picked("degree"));
    fill({{"name", "Dr. Zed"}, {"email", "zed@x.example"}, {"password", "pw-hidden"}, {"age", "50"}});
    pressOnForm(form->findChild<QWidget*>("saveButton"));
    QTRY_COMPARE_WITH_TIMEOUT(snack(frame_.get()), message, 10000);
    QVERIFY(!form->isLoading());
    QCOMPARE(cancels_, 0);
    QCOMPARE(form->controller("name")->text(), "Dr. Zed");
    QCOMPARE(form->controller("password")->text(), "pw-hidden");
    QCOMPARE(form->controller("age")->text(), "50");
    QVERIFY(form->picked("degree"));
    QCOMPARE(form->findChild<UploadTile*>("degreeTile")->fileLine(), "File selected: d.png");
  }

  // A file over 10 MB picked by mistake: the form says so, sends nothing and
  // keeps everything for another pick.
  void aTooLargeFileIsRefused() {
    const QString video = files_.filePath("holiday.mp4.png");
    QFile big(video);
    // resize grows the file past kMaxFileBytes without writing data. The .png ending shows the
    // check is on size, not on the name.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(DoctorsNotifier::kMaxFileBytes + 1));  // sparse
    big.close();
    AddDoctorPage* form = openForm(std::nullopt);
    picker_.answers = {json{{"path", video.toStdString()}, {"name", "holiday.mp4.png"}}};
    pressOnForm(form->findChild<UploadTile*>("nicTile"));
    QTRY_VERIFY(form->picked("nic"));
    fill({{"name", "Dr. Zed"}, {"email", "zed@x.example"}, {"password", "pw"}});
    pressOnForm(form->findChild<QWidget*>("saveButton"));
    // The refusal comes before anything is sent, and no loading state remains.
    QTRY_COMPARE_WITH_TIMEOUT(snack(frame_.get()), "The file is larger than 10 MB", 10000);
    QVERIFY(!form->isLoading());
    QCOMPARE(cancels_, 0);
    QVERIFY(forms().isEmpty());
    QCOMPARE(form->controller("name")->text(), "Dr. Zed");
    QVERIFY(form->picked("nic"));
  }

  // One press, one request; closing before the answer drops the result quietly.
  void slowSaveThenDiscard() {
    // A 201 answer, delayed by the last argument, so the extra presses and the discard happen
    // while the request is still open.
    backend_.script("POST", "/api/doctors", 201, {{"message", "Doctor added"}}, 1500);
    AddDoctorPage* form = openForm(std::nullopt);
    QPointer<AddDoctorPage> guard(form);
    fill({{"name", "Dr. Slow"}, {"email", "slow@x.example"}, {"password", "pw"}});
    QWidget* save = form->findChild<QWidget*>("saveButton");
    pressOnForm(save);
    // Loading starts on the first press. The next two presses are ignored, which forms().size() ==
    // 1 later confirms.
    QVERIFY(form->isLoading());
    pressOnForm(save);
    pressOnForm(save);
    pressOnForm(form->findChild<QWidget*>("discardButton"));
    // Discard calls onCancel at once, without waiting for the save.
    QCOMPARE(cancels_, 1);
    // The guard turns null once deleteLater has run.
    QTRY_VERIFY(!guard);
    // The holder still finishes: the request, then the list fetched again.
    QTRY_VERIFY_WITH_TIMEOUT(sent("GET").size() >= 2 && state::read(doctorsProvider).state().hasValue(), 10000);
    QCOMPARE(forms().size(), 1);
    // Once the form is closed, its result shows no snack and queues none.
    QCOMPARE(snack(frame_.get()), QString());
    QCOMPARE(ui::SnackBarHost::of(frame_.get())->pendingCount(), 0);
  }

  void pickingShowsTheFile() {
    AddDoctorPage* form = openForm(std::nullopt);
    auto* tile = form->findChild<UploadTile*>("nicTile");
    QCOMPARE(tile->actionWord(), "Upload");
    QVERIFY(!tile->hasFile());
    // The second reply, nullptr, stands for a cancelled pick.
    picker_.answers = {json{{"path", pictureAt("cards/nic back.png").toStdString()}, {"name", "nic back.png"}},
                       nullptr};
    pressOnForm(tile);
    QTRY_VERIFY(tile->hasFile());
    QCOMPARE(tile->fileLine(), "File selected: nic back.png");
    QCOMPARE(tile->actionWord(), "Change");
    // A cancelled pick keeps the earlier one.
    pressOnForm(tile);
    // Waits until the picker has been asked a second time.
    QTRY_COMPARE(picker_.asked, 2);
    // The cancel's reply comes queued: let it reach the form before checking.
    QVERIFY(barrier::passPostedEvents(3));
    QCOMPARE(form->picked("nic")->name, "nic back.png");
    QCOMPARE(tile->fileLine(), "File selected: nic back.png");
    // The other tile's pick is untouched.
    QVERIFY(!form->picked("degree"));
  }

  void columnsFollowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("twoColumns");
    // 560 lays the form out in one column and 1100 in two. The switch point itself is not pinned.
    QTest::newRow("narrow window") << 560 << false;
    QTest::newRow("wide window") << 1100 << true;
  }

  void columnsFollowWidth() {
    QFETCH(int, width);
    QFETCH(bool, twoColumns);
    AddDoctorPage* form = openForm(std::nullopt, width);
    QTRY_COMPARE(form->isTwoColumn(), twoColumns);
    auto* name = form->findChild<QWidget*>("nameField");
    auto* email = form->findChild<QWidget*>("emailField");
    auto* degree = form->findChild<QWidget*>("degreeTile");
    auto* nic = form->findChild<QWidget*>("nicTile");
    // The same y means two fields share a row, which holds only in two columns.
    QTRY_COMPARE(name->y() == email->y(), twoColumns);
    QTRY_COMPARE(degree->y() == nic->y(), twoColumns);
    // The password and age fields stand side by side at any width.
    auto* password = form->findChild<QWidget*>("passwordField");
    auto* age = form->findChild<QWidget*>("ageField");
    // Compared in the form's coordinates, so the check holds even if the two fields sit in
    // different containers.
    QCOMPARE(password->mapTo(form, QPoint()).y(), age->mapTo(form, QPoint()).y());
  }
};

// Widgets and windows need a full QApplication.
QTEST_MAIN(AddDoctorPageTest)
#include "add_doctor_page_test.moc"
