/*
 * Exercises the doctors holder against a fake backend and then inspects the requests that backend
 * recorded. Each test gets a new container scope from init, and the holder is created and starts
 * fetching its list on the first read. Helpers in the anonymous namespace split a recorded
 * multipart body into parts and flatten them into strings that are easy to compare. They also
 * store or clear the sign-in token and build a default doctor input. SlowFile makes a named pipe
 * fed from its own thread, so a test can tell whether the holder opened it.
 */
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>

#include "core/providers/appointment_provider.h"
#include "core/providers/doctors_provider.h"
#include "core/services/preferences_store.h"
#include "holder_fixture.h"

using namespace holder_fixture;

// Lets QTest::addColumn and QFETCH carry the save result as row data, as fileSizeCap_data does.
Q_DECLARE_METATYPE(DoctorSave)

namespace {

// One part of a multipart body: the field name, a filename only when the part's header has one
// (file uploads), and the raw bytes between the blank line and the next delimiter.
struct FormPart {
  QString name;
  std::optional<QString> fileName;
  QByteArray body;
};

// The parts of a recorded multipart/form-data request, in order.
QList<FormPart> formParts(const FakeBackend::Request& request) {
  // The boundary may be quoted or bare; the capture stops at a quote or semicolon so later
  // parameters stay out. Without a boundary the result is an empty list.
  const QRegularExpression boundaryPattern("boundary=\"?([^\";]+)\"?");
  const auto match = boundaryPattern.match(request.headers.value("content-type"));
  if (!match.hasMatch()) return {};
  const QByteArray delimiter = "--" + match.captured(1).toUtf8();
  QList<FormPart> parts;
  qsizetype at = request.body.indexOf(delimiter);
  while (at >= 0) {
    const qsizetype start = at + delimiter.size();
    // A "--" straight after a delimiter marks the closing delimiter, so parsing ends there.
    if (request.body.mid(start, 2) == "--") break;
    // A part ends at CRLF plus the next delimiter, which keeps that CRLF out of the body; if none
    // follows, the parts gathered so far are returned.
    const qsizetype next = request.body.indexOf("\r\n" + delimiter, start);
    if (next < 0) break;
    // Skips the CRLF after the delimiter: with a 10-byte delimiter at 0 and the next
    // CRLF-delimiter at 50, the chunk is bytes 12 to 49.
    const QByteArray chunk = request.body.mid(start + 2, next - start - 2);
    const qsizetype split = chunk.indexOf("\r\n\r\n");
    const QByteArray head = chunk.left(split);
    FormPart part;
    part.body = chunk.mid(split + 4);
    // The first name="…" match is taken, and filename="…" contains that text too, so this yields
    // the field name when name precedes filename, as in the usual Content-Disposition header.
    const QRegularExpression name("name=\"([^\"]*)\"");
    const QRegularExpression file("filename=\"([^\"]*)\"");
    const QString headText = QString::fromUtf8(head);
    part.name = name.match(headText).captured(1);
    if (const auto fileMatch = file.match(headText); fileMatch.hasMatch()) part.fileName = fileMatch.captured(1);
    parts.append(part);
    // Steps past the CRLF so the next round starts exactly on the following delimiter.
    at = next + 2;
  }
  return parts;
}

// Non-file parts as name=value in send order, so one string comparison checks both values and
// order.
QString textFields(const QList<FormPart>& parts) {
  QStringList fields;
  for (const FormPart& part : parts) {
    if (!part.fileName) fields << part.name + "=" + QString::fromUtf8(part.body);
  }
  return fields.join(", ");
}

// File parts as field:filename in send order; empty when no file was sent.
QString fileParts(const QList<FormPart>& parts) {
  QStringList files;
  for (const FormPart& part : parts) {
    if (part.fileName) files << part.name + ":" + *part.fileName;
  }
  return files.join(", ");
}

// Sets or removes auth_token, then syncs so the change is written to storage at once rather than
// left pending.
void storeToken(const std::optional<QString>& token) {
  const auto preferences = openPreferences();
  if (token) {
    preferences->setValue("auth_token", *token);
  } else {
    preferences->remove("auth_token");
  }
  preferences->sync();
}

// Text fields only: no age, experience, fee or images, which tests add where a row needs them.
DoctorInput basicDoctor() {
  return {.name = "Dr. Sana Iqbal",
          .email = "sana.iqbal@toravin.example",
          .password = "s3cret",
          .phoneNumber = "+92 300 5550909",
          .degree = "BDS"};
}

// A picked "file" that is a named pipe: its reader waits until the feeder
// writes, which it does when told to, or on its own after a long bound, so
// that a reader blocking the test's own thread is released in the end.
class SlowFile {
 public:
  // The feeder thread starts only if mkfifo succeeded, and ok() reports that; the path is kept in
  // file-system encoding for the POSIX calls.
  SlowFile(const QString& path, QByteArray bytes) : path_(QFile::encodeName(path)), bytes_(std::move(bytes)) {
    ok_ = ::mkfifo(path_.constData(), 0600) == 0;
    if (ok_) feeder_ = std::thread([this] { feed(); });
  }
  // stop_ ends the open loop when no reader ever came, and release() frees a feeder waiting on the
  // semaphore, so join returns without waiting out the 30-second bound.
  ~SlowFile() {
    stop_ = true;
    release();
    if (feeder_.joinable()) feeder_.join();
  }
  // The feeder thread captures this, so a copy or move would leave it pointing at the wrong
  // object.
  SlowFile(const SlowFile&) = delete;
  SlowFile& operator=(const SlowFile&) = delete;

  bool ok() const { return ok_; }
  // Someone has opened the pipe to read it.
  bool readerOpened() const { return readerOpened_; }
  // Lets the feeder write its bytes once a reader has opened the pipe.
  void release() { go_.release(); }
  bool written() const { return written_; }

 private:
  void feed() {
    // A writer opens without waiting only once a reader has the pipe open.
    int fd = -1;
    // Polls every 5 ms and gives up when stop_ is set, so a pipe nobody opens still lets the
    // destructor join.
    while (!stop_ && (fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK)) < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stopped before any reader came: there is nothing to write.
    if (fd < 0) return;
    readerOpened_ = true;
    // The result is ignored, so after 30000 ms the bytes go out anyway and a blocked reader is
    // released.
    go_.tryAcquire(1, 30000);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    for (qsizetype at = 0; at < bytes_.size();) {
      const ssize_t n = ::write(fd, bytes_.constData() + at, static_cast<size_t>(bytes_.size() - at));
      // Zero or an error, such as EPIPE once the reader has closed (SIGPIPE is ignored), ends the
      // writing.
      if (n <= 0) break;
      at += n;
    }
    written_ = true;
    ::close(fd);
  }

  QByteArray path_;
  QByteArray bytes_;
  bool ok_ = false;
  // Starts with no permits, so tryAcquire waits until release() is called.
  QSemaphore go_;
  // These flags are shared between the test thread and the feeder, hence atomic.
  std::atomic<bool> stop_ = false;
  std::atomic<bool> readerOpened_ = false;
  std::atomic<bool> written_ = false;
  std::thread feeder_;
};

}  // namespace

// The backend and the temporary folder last for the whole run; the scope, and with it the holder,
// lasts for one test.
class DoctorsNotifierTest : public QObject {
  Q_OBJECT

  FakeBackend _backend;
  // Optional so init can build a new scope and a test can end it early, as holderGoneWhileSending
  // and changesWithoutConnection do.
  std::optional<ContainerScope> _scope;
  QTemporaryDir _files;

  // createdLoadingThenFetched relies on the holder being in its loading state right after its
  // first read in a scope.
  DoctorsNotifier& doctors() { return _scope->container().read(doctorsProvider); }

  // Created, with its first fetch over.
  DoctorsNotifier& loadedDoctors() {
    DoctorsNotifier& holder = doctors();
    // Waits up to 10 s for the first fetch; qFatal ends the run, since no test here can go on
    // without a list.
    if (!QTest::qWaitFor([&holder] { return holder.state().hasValue(); }, 10000)) qFatal("no doctor list");
    return holder;
  }

  // A picked file in the temporary folder holding `bytes`.
  PickedFile picked(const QString& fileOnDisk, const QString& name, const QByteArray& bytes = "\x89PNG\0\xff") {
    QFile file(_files.filePath(fileOnDisk));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return {file.fileName(), name};
  }

  // Only POST and PUT carry forms; list fetches and deletes are left out.
  QList<FakeBackend::Request> sentForms() {
    QList<FakeBackend::Request> forms;
    for (const auto& request : _backend.requests()) {
      if (request.method == "POST" || request.method == "PUT") forms.append(request);
    }
    return forms;
  }

 private slots:
  void initTestCase() {
    // Without this, writing to a pipe whose reader has closed raises SIGPIPE and ends the test
    // process.
    std::signal(SIGPIPE, SIG_IGN);  // a pipe's reader may go before its feeder
    QVERIFY(_files.isValid());
    QVERIFY(_backend.start());
  }

  // The scope is created last so that any holder in it sees this test's URL, an empty request log
  // and no token.
  void init() {
    setServerUrlForTesting(_backend.serverUrl());
    _backend.reset();
    storeToken(std::nullopt);
    _scope.emplace();
  }

  void cleanup() { _scope.reset(); }

  // Leaves no token or test URL behind in the preferences after the run.
  void cleanupTestCase() {
    storeToken(std::nullopt);
    setServerUrlForTesting({});
  }

  // The fake backend's own list has three doctors, with dr-201 first.
  void createdLoadingThenFetched() {
    DoctorsNotifier& holder = doctors();
    QVERIFY(holder.state().isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(holder.state().hasValue(), 10000);
    QCOMPARE(holder.state().value().size(), 3u);
    QCOMPARE(holder.state().value()[0].id(), "dr-201");

    QCoro::Task<> refresh = holder.refresh();
    // Loading is already set before the refresh task is awaited, and the two GETs counted below
    // are the creation fetch and this refresh.
    QVERIFY(holder.state().isLoading());
    await(std::move(refresh));
    QVERIFY(holder.state().hasValue());
    QCOMPARE(requestsTo(_backend, "GET", "/api/doctors").size(), 2);
  }

  // Every row makes the fetch fail: a status other than 200 (201 included), a body that is not a
  // readable list, an empty list, or no server.
  void failedFetchGivesSamples_data() {
    QTest::addColumn<int>("status");  // 0: no connection
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty list") << 200 << QByteArray("[]");
    QTest::newRow("500") << 500 << QByteArray(R"({"error":"down"})");
    QTest::newRow("201 is no success") << 201 << QByteArray(R"([{"_id":"dr-1","name":"Dr. A"}])");
    QTest::newRow("not a list") << 200 << QByteArray(R"({"doctors":[]})");
    QTest::newRow("unreadable doctor") << 200 << QByteArray(R"([{"_id":"dr-1","name":7}])");
    QTest::newRow("no connection") << 0 << QByteArray();
  }

  // Whatever the failure, the holder ends up with the same four samples, with no images.
  void failedFetchGivesSamples() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    if (status == 0) {
      setServerUrlForTesting(closedServerUrl());
    } else {
      _backend.scriptRaw("GET", "/api/doctors", status, body);
    }
    const auto& list = loadedDoctors().state().value();
    QStringList shown;
    for (const DoctorModel& doctor : list) {
      QVERIFY(doctor.name().startsWith("Dr. "));
      QVERIFY(!doctor.profileImage() && !doctor.degreeImage() && !doctor.nicImage());
      shown << QStringLiteral("%1 %2 %3/%4/%5 %6")
                   .arg(doctor.id(), doctor.degree().value_or("-"))
                   .arg(*doctor.age())
                   .arg(*doctor.experience())
                   .arg(*doctor.consultationFee())
                   .arg(doctor.specialty());
    }
    QCOMPARE(shown, QStringList({
                        "doc-1 BDS, DDS - Cosmetic Dentistry 36/8/80 Cosmetic Dentistry & Smile Design",
                        "doc-2 DMD, MS - Orthodontics 42/12/90 Orthodontics & Clear Aligners",
                        "doc-3 BDS, FCPS - Oral Surgery 38/10/100 Implantology & Oral Surgery",
                        "doc-4 BDS, RDS - General Dentistry 34/7/75 General & Pediatric Dentistry",
                    }));
    // Phone numbers are checked for the third and fourth samples only.
    QCOMPARE(list[2].phoneNumber(), "+92 300 1234567");
    QCOMPARE(list[3].phoneNumber(), "+92 321 7654321");
  }

  // The sample bookings are with the sample doctors.
  void sampleBookingsNameSampleDoctors() {
    // Matches each sample booking to a doctor by name; "none" means no sample doctor has that
    // name, and a later match overwrites an earlier one.
    const auto doctors = DoctorsNotifier::getSampleDoctors();
    QStringList doctorOf;
    for (const Appointment& booking : AppointmentNotifier::getSampleAppointments()) {
      QString id = "none";
      for (const DoctorModel& doctor : doctors) {
        if (doctor.name() == booking.doctorName()) id = doctor.id();
      }
      doctorOf << booking.id() + ":" + id;
    }
    QCOMPARE(doctorOf, QStringList({"apt-1:doc-3", "apt-2:doc-1", "apt-3:doc-2", "apt-4:doc-3"}));
  }

  // The rows show that additions send role=doctor and always send the password, even when it is
  // empty. Updates send no role and send the password only when it is set. Specialization repeats
  // the degree, and numbers go out only when set, a zero fee included.
  void formFields_data() {
    QTest::addColumn<bool>("addition");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<QString>("fields");
    const QString person = "name=Dr. Sana Iqbal, email=sana.iqbal@toravin.example";
    const QString phone = "phoneNumber=+92 300 5550909";
    QTest::newRow("addition, every field")
        << true << "s3cret" << true
        << person +
               ", password=s3cret, role=doctor, age=36, degree=BDS, specialization=BDS, experience=8, "
               "consultationFee=0, " +
               phone;
    QTest::newRow("addition without age, experience, fee")
        << true << "s3cret" << false
        << person + ", password=s3cret, role=doctor, degree=BDS, specialization=BDS, " + phone;
    QTest::newRow("addition always sends the password")
        << true << "" << false << person + ", password=, role=doctor, degree=BDS, specialization=BDS, " + phone;
    QTest::newRow("update without password")
        << false << "" << true
        << person + ", age=36, degree=BDS, specialization=BDS, experience=8, consultationFee=0, " + phone;
    QTest::newRow("update with password")
        << false << "n3w" << false << person + ", password=n3w, degree=BDS, specialization=BDS, " + phone;
  }

  // Exactly one form is sent; an update puts the id in its path, and no file parts appear since
  // nothing was picked.
  void formFields() {
    QFETCH(bool, addition);
    QFETCH(QString, password);
    QFETCH(bool, numbers);
    QFETCH(QString, fields);
    DoctorsNotifier& holder = loadedDoctors();
    DoctorInput doctor = basicDoctor();
    doctor.password = password;
    if (numbers) {
      doctor.age = 36;
      doctor.experience = 8;
      doctor.consultationFee = 0;
    }
    QCOMPARE(await(addition ? holder.addDoctor(doctor) : holder.updateDoctor("dr-202", doctor)), DoctorSave::Saved);
    const auto forms = sentForms();
    QCOMPARE(forms.size(), 1);
    QCOMPARE(forms[0].method, addition ? "POST" : "PUT");
    QCOMPARE(forms[0].path, addition ? "/api/doctors" : "/api/doctors/dr-202");
    QCOMPARE(textFields(formParts(forms[0])), fields);
    QCOMPARE(fileParts(formParts(forms[0])), "");
  }

  // An addition names the certificates after their paths and the photo after
  // its picked name; an update uses the picked names. "\" ends a folder
  // path on the other desktop: such a path gets the fallback name.
  void fileNames_data() {
    QTest::addColumn<bool>("addition");
    QTest::addColumn<QStringList>("degree");  // file on disk, picked name; empty: not picked
    QTest::addColumn<QStringList>("nic");
    QTest::addColumn<QStringList>("profile");
    QTest::addColumn<QString>("files");
    QTest::newRow("addition") << true << QStringList{"scan 1.png", "Degree.png"}
                              << QStringList{"nic.jpg", "ID card.jpg"} << QStringList{"IMG_7.png", "me.png"}
                              << "degreeImage:scan 1.png, nicImage:nic.jpg, profileImage:me.png";
    // Even the photo, whose picked name an addition normally uses, falls back to profile.png when
    // its path ends in a backslash.
    QTest::newRow("addition, paths ending in a backslash")
        << true << QStringList{"degree\\", "degree\\"} << QStringList{"nic\\", "x"} << QStringList{"face\\", "face.png"}
        << "degreeImage:degree.png, nicImage:nic.png, profileImage:profile.png";
    // Slots left unpicked send no part at all.
    QTest::newRow("addition, photo only")
        << true << QStringList{} << QStringList{} << QStringList{"IMG_8.png", "IMG_8.png"} << "profileImage:IMG_8.png";
    QTest::newRow("update") << false << QStringList{"u1.png", "Degree.png"} << QStringList{"u2.png", "ID.png"}
                            << QStringList{"u3.png", "Me.png"}
                            << "degreeImage:Degree.png, nicImage:ID.png, profileImage:Me.png";
    // Empty picked names on an update fall back to the same defaults as backslash paths.
    QTest::newRow("update, empty names") << false << QStringList{"u4.png", ""} << QStringList{"u5.png", ""}
                                         << QStringList{"u6.png", ""}
                                         << "degreeImage:degree.png, nicImage:nic.png, profileImage:profile.png";
  }

  void fileNames() {
    QFETCH(bool, addition);
    QFETCH(QStringList, degree);
    QFETCH(QStringList, nic);
    QFETCH(QStringList, profile);
    QFETCH(QString, files);
    DoctorsNotifier& holder = loadedDoctors();
    DoctorInput doctor = basicDoctor();
    QList<QByteArray> contents;
    const auto pick = [&](const QStringList& slot, std::optional<PickedFile>& into) {
      if (slot.isEmpty()) return;
      // The tail holds a NUL, CR LF and "--", so a part cut short at text or delimiter-like bytes
      // shows up. Its length is 7 because the NUL would otherwise end the literal, and the prefix
      // makes each file's bytes distinct so their order is checked too.
      const QByteArray bytes = "bytes of " + slot[0].toUtf8() + QByteArray("\0\x01\xfe\r\n--", 7);
      into = picked(slot[0], slot[1], bytes);
      contents.append(bytes);
    };
    pick(degree, doctor.degreeImage);
    pick(nic, doctor.nicImage);
    pick(profile, doctor.profileImage);

    QCOMPARE(await(addition ? holder.addDoctor(doctor) : holder.updateDoctor("dr-202", doctor)), DoctorSave::Saved);
    const auto forms = sentForms();
    QCOMPARE(forms.size(), 1);
    const QList<FormPart> parts = formParts(forms[0]);
    QCOMPARE(fileParts(parts), files);
    // Files come after the fields, each with the picked file's exact bytes.
    QList<QByteArray> sent;
    for (const FormPart& part : parts) {
      if (part.fileName) sent.append(part.body);
    }
    // Contents are compared in pick order: degree, then NIC, then photo.
    QCOMPARE(sent, contents);
    QCOMPARE(parts.last().fileName.has_value(), true);
  }

  // A picked pipe is no file: refused without being opened (its opening
  // would wait for a writer on the interface thread), and nothing is sent.
  void aPipeIsNotSent() {
    DoctorsNotifier& holder = loadedDoctors();
    // The feeder is never released, so a holder that opened the pipe would sit in a read until the
    // 30-second bound.
    SlowFile slow(_files.filePath("pipe-degree.png"), "degree bytes");
    QVERIFY(slow.ok());
    DoctorInput doctor = basicDoctor();
    doctor.degreeImage = PickedFile{_files.filePath("pipe-degree.png"), "degree scan.png"};
    QCOMPARE(await(holder.addDoctor(doctor)), DoctorSave::Failed);
    // Stays false only if nothing opened the pipe for reading.
    QVERIFY(!slow.readerOpened());
    QVERIFY(sentForms().isEmpty());
  }

  // Over 10 MB, one file refuses the whole form before anything goes out;
  // exactly 10 MB is still sent, streamed from disk.
  void fileSizeCap_data() {
    QTest::addColumn<bool>("addition");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<DoctorSave>("result");
    // Rows are set relative to the holder's own limit: one byte over it, and the limit exactly.
    const qint64 cap = DoctorsNotifier::kMaxFileBytes;
    QTest::newRow("addition, one byte over") << true << cap + 1 << DoctorSave::FileTooLarge;
    // 700 MiB, refused on an update as on an addition.
    QTest::newRow("update, a video") << false << qint64(700) * 1024 * 1024 << DoctorSave::FileTooLarge;
    QTest::newRow("addition, exactly 10 MB") << true << cap << DoctorSave::Saved;
  }
  void fileSizeCap() {
    QFETCH(bool, addition);
    QFETCH(qint64, size);
    QFETCH(DoctorSave, result);
    DoctorsNotifier& holder = loadedDoctors();
    DoctorInput doctor = basicDoctor();
    doctor.degreeImage = picked("small-degree.png", "degree.png", "degree bytes");
    QFile big(_files.filePath("big-nic.png"));
    // The size comes from resize past the 4 written bytes, so even the 700 MiB row writes almost
    // nothing itself.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.write("\x89PNG", 4) == 4 && big.resize(size));  // sparse
    big.close();
    doctor.nicImage = PickedFile{big.fileName(), "nic.png"};

    QCOMPARE(await(addition ? holder.addDoctor(doctor) : holder.updateDoctor("dr-202", doctor)), result);
    if (result == DoctorSave::FileTooLarge) {
      QVERIFY(sentForms().isEmpty());
      QCOMPARE(requestsTo(_backend, "GET", "/api/doctors").size(), 1);  // no refresh either
      return;
    }
    // Stored and fetched again (the backend's record of a 10 MB body is too
    // large to read back here; the bytes on the wire are checked with small files).
    QCOMPARE(holder.state().value().size(), 4u);
    // The new doctor is at the end of the list fetched again.
    QCOMPARE(holder.state().value().back().name(), "Dr. Sana Iqbal");
  }

  // The holder's container ends while the form is on its way: its answer
  // changes nothing and breaks nothing.
  void holderGoneWhileSending() {
    loadedDoctors();
    // Delays the answer 1500 ms, so the scope can end while the PUT is still pending.
    _backend.script("PUT", "/api/doctors/dr-202", 200, {{"message", "Doctor updated"}}, 1500);
    DoctorInput doctor = basicDoctor();
    doctor.nicImage = picked("sent-nic.png", "nic.png", "nic bytes");
    QCoro::Task<DoctorSave> update = doctors().updateDoctor("dr-202", doctor);
    // Waits until the backend has recorded the form, so the request is truly under way when the
    // scope ends.
    QVERIFY(QTest::qWaitFor([&] { return !sentForms().isEmpty(); }, 10000));
    _scope.reset();
    QCOMPARE(await(std::move(update)), DoctorSave::Failed);
    // Only the creation fetch: the late answer set off no refresh.
    QCOMPARE(requestsTo(_backend, "GET", "/api/doctors").size(), 1);
  }

  void headers_data() {
    QTest::addColumn<bool>("withToken");
    QTest::newRow("signed in") << true;
    QTest::newRow("no token") << false;
  }

  void headers() {
    QFETCH(bool, withToken);
    if (withToken) storeToken("token-usr-902");
    DoctorsNotifier& holder = loadedDoctors();
    QCOMPARE(await(holder.addDoctor(basicDoctor())), DoctorSave::Saved);
    const auto form = sentForms().value(0);
    // value() gives "" for a missing header; the next check tells a missing header from an empty
    // one.
    QCOMPARE(form.headers.value("authorization"), withToken ? "Bearer token-usr-902" : "");
    QCOMPARE(form.headers.contains("authorization"), withToken);
    // The failure message shows the content type that was actually sent.
    QVERIFY2(form.headers.value("content-type").startsWith("multipart/form-data; boundary="),
             qPrintable(form.headers.value("content-type")));
  }

  // Status 0 lets the fake backend really store the change, so the list grows to 4 or shrinks to
  // 2. A scripted 200 on an addition succeeds but stores nothing, so 3 come back. The 201 on an
  // update and the 204 on a delete count as failures.
  void changeStatuses_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");  // 0: the fake backend's own answer
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("doctorsAfter");
    QTest::newRow("add, stored") << "add" << 0 << true << 4;
    QTest::newRow("add, 200") << "add" << 200 << true << 3;
    QTest::newRow("add, 409") << "add" << 409 << false << 3;
    QTest::newRow("update, stored") << "update" << 0 << true << 3;
    QTest::newRow("update, 201 is no success") << "update" << 201 << false << 3;
    QTest::newRow("update, 404") << "update" << 404 << false << 3;
    QTest::newRow("delete, stored") << "delete" << 0 << true << 2;
    QTest::newRow("delete, 204 is no success") << "delete" << 204 << false << 3;
    QTest::newRow("delete, 404") << "delete" << 404 << false << 3;
  }

  // A success has the list fetched again before it is reported.
  void changeStatuses() {
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(bool, ok);
    QFETCH(int, doctorsAfter);
    DoctorsNotifier& holder = loadedDoctors();
    const QString method = operation == "add" ? "POST" : operation == "update" ? "PUT" : "DELETE";
    const QString path = operation == "add" ? "/api/doctors" : "/api/doctors/dr-202";
    if (status != 0) _backend.script(method, path, status, {{"message", "scripted"}});
    DoctorInput doctor = basicDoctor();
    // Deletion reports a bool, while addition and update report a save result, compared here with
    // Saved.
    const bool result = operation == "delete" ? await(holder.deleteDoctor("dr-202"))
                        : operation == "add"  ? await(holder.addDoctor(doctor)) == DoctorSave::Saved
                                              : await(holder.updateDoctor("dr-202", doctor)) == DoctorSave::Saved;
    QCOMPARE(result, ok);
    QVERIFY(holder.state().hasValue());
    QCOMPARE(int(holder.state().value().size()), doctorsAfter);
    QCOMPARE(requestsTo(_backend, method, path).size(), 1);
    // A success costs one more GET, the refresh; a failure leaves only the creation fetch.
    QCOMPARE(requestsTo(_backend, "GET", "/api/doctors").size(), ok ? 2 : 1);
  }

  // Position 1 in the backend's list is expected to hold dr-202, and after the refresh it shows
  // the new name and fee.
  void updatedDoctorIsShown() {
    DoctorsNotifier& holder = loadedDoctors();
    DoctorInput doctor = basicDoctor();
    doctor.consultationFee = 3100;
    QCOMPARE(await(holder.updateDoctor("dr-202", doctor)), DoctorSave::Saved);
    QCOMPARE(holder.state().value()[1].name(), "Dr. Sana Iqbal");
    QCOMPARE(holder.state().value()[1].consultationFee(), 3100);
  }

  // The file was never created, so both addition and update fail before sending anything.
  void unreadableFileSendsNothing() {
    DoctorsNotifier& holder = loadedDoctors();
    DoctorInput doctor = basicDoctor();
    doctor.nicImage = PickedFile{_files.filePath("gone.png"), "gone.png"};
    QCOMPARE(await(holder.addDoctor(doctor)), DoctorSave::Failed);
    QCOMPARE(await(holder.updateDoctor("dr-202", doctor)), DoctorSave::Failed);
    QVERIFY(sentForms().isEmpty());
  }

  void changesWithoutConnection() {
    DoctorsNotifier& holder = loadedDoctors();
    setServerUrlForTesting(closedServerUrl());
    // A new scope with a closed server URL; its holder falls back to the four samples, while
    // holder belonged to the scope just replaced.
    _scope.emplace();
    DoctorsNotifier& offline = loadedDoctors();
    Q_UNUSED(holder);
    QCOMPARE(await(offline.addDoctor(basicDoctor())), DoctorSave::Failed);
    QCOMPARE(await(offline.updateDoctor("dr-202", basicDoctor())), DoctorSave::Failed);
    QCOMPARE(await(offline.deleteDoctor("dr-202")), false);
    // Failed changes leave the sample list as it was.
    QCOMPARE(offline.state().value().size(), 4u);
  }

  // An empty id must send nothing; an id with a slash and a question mark is percent-encoded into
  // one path segment.
  void identifiers_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");  // empty: nothing may be sent
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("slash and query") << "dr/1?x"
                                     << "/api/doctors/dr%2F1%3Fx";
  }

  void identifiers() {
    QFETCH(QString, id);
    QFETCH(QString, path);
    DoctorsNotifier& holder = loadedDoctors();
    // Results are ignored; only the requests that went out are checked, in order: PUT, then
    // DELETE.
    await(holder.updateDoctor(id, basicDoctor()));
    await(holder.deleteDoctor(id));
    QStringList sent;
    for (const auto& request : _backend.requests()) {
      if (request.method != "GET") sent << request.method + " " + request.path;
    }
    QCOMPARE(sent, path.isEmpty() ? QStringList() : QStringList({"PUT " + path, "DELETE " + path}));
  }
};

QTEST_MAIN(DoctorsNotifierTest)
#include "doctors_notifier_test.moc"
