/*
 * Keeps the clinic's doctor list and sends additions, updates and deletions to the backend's
 * doctors endpoint. A fetch runs at construction and after every successful write. Each fetch
 * takes a ticket from fetches_, and only the newest ticket may set the state; the sample doctors
 * are shown whenever the answer is empty, refused or unreadable. Additions and updates share
 * sendDoctor: it reads the stored token, builds the ordered form fields with buildForm, opens
 * every picked file with openFiles, and hands a multipart body from toMultipart to the API
 * service.
 */
#include "core/providers/doctors_provider.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QPointer>

#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_path.h"
#include "core/services/api_service.h"
#include "core/services/storage_service.h"

namespace {

const QString kDoctorsPath = QStringLiteral("/doctors");
const QString kAddFailed = QStringLiteral("Add doctor failed with status ");
const QString kUpdateFailed = QStringLiteral("Update doctor failed with status ");
const QString kAddError = QStringLiteral("Error adding doctor: ");
const QString kUpdateError = QStringLiteral("Error updating doctor: ");
const QString kDeleteError = QStringLiteral("Error deleting doctor: ");
const QString kDegreeFallback = QStringLiteral("degree.png");
const QString kNicFallback = QStringLiteral("nic.png");
const QString kProfileFallback = QStringLiteral("profile.png");

// Builds one fixed record for getSampleDoctors, with none of the three images set.
DoctorModel sampleDoctor(const char* id, const char* name, const char* email, const char* phone, const char* specialty,
                         const char* degree, int age, int experience, int fee) {
  return DoctorModel(DoctorModel::Fields{
      .id = QString::fromUtf8(id),
      .name = QString::fromUtf8(name),
      .email = QString::fromUtf8(email),
      .phoneNumber = QString::fromUtf8(phone),
      .specialty = QString::fromUtf8(specialty),
      .age = age,
      .degree = QString::fromUtf8(degree),
      .profileImage = std::nullopt,
      .degreeImage = std::nullopt,
      .nicImage = std::nullopt,
      .experience = experience,
      .consultationFee = fee,
  });
}

// The part after the last "/" or "\": a file name, never a folder path.
QString lastSegment(const QString& path) {
  // Takes whichever separator comes last. With no separator both searches give -1, so mid(0) keeps
  // the whole text. E.g. "C:\pics/a.png" gives "a.png", and a text ending in a separator gives an
  // empty string, which buildForm replaces with a fallback name.
  return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

// A quoted form-data parameter, escaped as browsers do.
QByteArray quoted(const QString& text) {
  QByteArray bytes = text.toUtf8();
  // The two-character break is replaced first, so it becomes one "%0D%0A" rather than two; a lone
  // carriage return or line feed then gets the same escape. E.g. a"b becomes a%22b, and the next
  // line wraps it in quotes.
  bytes.replace("\r\n", "%0D%0A").replace('\r', "%0D%0A").replace('\n', "%0D%0A").replace('"', "%22");
  return '"' + bytes + '"';
}

// One file part: the form field it goes under, the local path read from disk, and the file name
// announced in its header.
struct FormFile {
  QString field;
  QString path;
  QString fileName;
};

// Fields keep their insertion order, and toMultipart writes every plain field before any file.
struct Form {
  QList<std::pair<QString, QString>> fields;
  QList<FormFile> files;
};

// An absent number is left out of the form rather than sent empty.
void addNumber(Form& form, const char* field, const std::optional<std::int64_t>& value) {
  if (value) form.fields.append({QString::fromUtf8(field), QString::number(*value)});
}

// The fields in the order the backend expects; the password and the role only
// where the operation sends them.
Form buildForm(const DoctorInput& doctor, bool addition) {
  Form form;
  form.fields.append({u"name"_qs, doctor.name});
  form.fields.append({u"email"_qs, doctor.email});
  // Additions send the password even when it is empty.
  if (addition || !doctor.password.isEmpty()) form.fields.append({u"password"_qs, doctor.password});
  if (addition) form.fields.append({u"role"_qs, u"doctor"_qs});
  addNumber(form, "age", doctor.age);
  form.fields.append({u"degree"_qs, doctor.degree});
  form.fields.append({u"specialization"_qs, doctor.degree});
  addNumber(form, "experience", doctor.experience);
  addNumber(form, "consultationFee", doctor.consultationFee);
  form.fields.append({u"phoneNumber"_qs, doctor.phoneNumber});

  const auto addFile = [&form, addition](const char* field, const std::optional<PickedFile>& file,
                                         const QString& fallback, bool namedByPath) {
    if (!file) return;
    const QString byPath = lastSegment(file->path);
    const QString byName = lastSegment(file->name);
    // An addition falls back on an empty path part, an update on an empty name.
    QString fileName;
    if (addition) {
      // E.g. a degree scan with path "/data/x/deg.jpg" and name "scan.jpg" goes out as "deg.jpg"
      // on an addition and as "scan.jpg" on an update; the profile photo takes "scan.jpg" in both.
      fileName = byPath.isEmpty() ? fallback : namedByPath ? byPath : byName;
    } else {
      fileName = byName.isEmpty() ? fallback : byName;
    }
    // Only the path is kept here; the file is opened later by openFiles.
    form.files.append({QString::fromUtf8(field), file->path, fileName});
  };
  // An addition names the two certificates after their paths, the photo after its picked name.
  addFile("degreeImage", doctor.degreeImage, kDegreeFallback, true);
  addFile("nicImage", doctor.nicImage, kNicFallback, true);
  addFile("profileImage", doctor.profileImage, kProfileFallback, false);
  return form;
}

using OpenedFiles = std::vector<std::unique_ptr<QFile>>;

// Opens the form's files for streaming, in order; none when one is larger
// than the holder sends. Only plain files: a pipe or a device could stall
// the window on opening and has no length for the form. Throws when one
// cannot be read.
std::optional<OpenedFiles> openFiles(const QList<FormFile>& files) {
  OpenedFiles opened;
  for (const FormFile& picked : files) {
    const QFileInfo info(picked.path);
    // Checked before opening: a folder, a missing path or anything that is not a regular file
    // aborts the whole save with an exception, which sendDoctor logs.
    if (!info.isFile()) throw std::runtime_error("cannot read " + picked.path.toStdString() + ": not a file");
    // Returning nullopt destroys the files already opened, because their unique_ptrs close and
    // free them.
    if (info.size() > DoctorsNotifier::kMaxFileBytes) return std::nullopt;
    auto file = std::make_unique<QFile>(picked.path);
    if (!file->open(QIODevice::ReadOnly)) {
      throw std::runtime_error("cannot read " + picked.path.toStdString() + ": " + file->errorString().toStdString());
    }
    // Replaced since it was looked at: the open file is what is sent.
    if (file->size() > DoctorsNotifier::kMaxFileBytes) return std::nullopt;
    opened.push_back(std::move(file));
  }
  return opened;
}

// The files are read from disk as the request goes out; the form owns them.
std::unique_ptr<QHttpMultiPart> toMultipart(const Form& form, OpenedFiles files) {
  // The caller owns the returned multipart, and the multipart in turn owns every QFile passed in.
  auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
  for (const auto& [name, value] : form.fields) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(name));
    part.setBody(value.toUtf8());
    multipart->append(part);
  }
  for (qsizetype i = 0; i < form.files.size(); ++i) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(form.files[i].field) +
                                                 "; filename=" + quoted(form.files[i].fileName));
    part.setRawHeader("Content-Type", "application/octet-stream");
    // Released from its unique_ptr and parented to the multipart, so the file lives as long as the
    // request body and is deleted with it. Index i relies on files matching form.files one to one
    // and in order, as openFiles gives them.
    QFile* file = files[size_t(i)].release();
    file->setParent(multipart.get());
    part.setBodyDevice(file);
    multipart->append(part);
  }
  return multipart;
}

// updateDoctor returns its task directly instead of being a coroutine, so a rejected identifier
// needs a ready-made task that ends Failed without sending anything.
QCoro::Task<DoctorSave> refused() { co_return DoctorSave::Failed; }

}  // namespace

// The initializer of doctorsUrl_ reads api_, which works only because api_ is declared before
// doctorsUrl_ in the class.
DoctorsNotifier::DoctorsNotifier(state::Container& container)
    : state::StateNotifier<DoctorsState>(container, DoctorsState::loading()),
      api_(std::make_unique<ApiService>()),
      storage_(std::make_unique<StorageService>()),
      doctorsUrl_(api_->baseUrl() + kDoctorsPath) {
  // The task is not awaited: the constructor returns while the request is under way, and the fetch
  // sets the state later.
  fetchList();
}

DoctorsNotifier::~DoctorsNotifier() = default;

std::vector<DoctorModel> DoctorsNotifier::getSampleDoctors() {
  return {
      sampleDoctor("doc-1", "Dr. Ayesha Rahman", "ayesha.rahman@calvenna.example", "+92 333 4455667",
                   "Cosmetic Dentistry & Smile Design", "BDS, DDS - Cosmetic Dentistry", 36, 8, 80),
      sampleDoctor("doc-2", "Dr. Faisal Nadeem", "faisal.nadeem@calvenna.example", "+92 345 9988776",
                   "Orthodontics & Clear Aligners", "DMD, MS - Orthodontics", 42, 12, 90),
      sampleDoctor("doc-3", "Dr. Mariam Haider", "mariam.haider@calvenna.example", "+92 300 1234567",
                   "Implantology & Oral Surgery", "BDS, FCPS - Oral Surgery", 38, 10, 100),
      sampleDoctor("doc-4", "Dr. Usman Tariq", "usman.tariq@calvenna.example", "+92 321 7654321",
                   "General & Pediatric Dentistry", "BDS, RDS - General Dentistry", 34, 7, 75),
  };
}

QCoro::Task<> DoctorsNotifier::fetchList() {
  // Taking a ticket makes every earlier fetch stale.
  const NewestFetch::Ticket fetch = fetches_.start();
  std::vector<DoctorModel> doctors;
  try {
    const ApiResponse response = co_await api_->get(kDoctorsPath);
    // A superseded answer is not worth decoding.
    if (response.statusCode == 200 && fetch.isNewest()) {
      doctors = co_await answer_worker::decodeList<DoctorModel>(response.body);
    }
  } catch (const std::exception&) {
    // A failed request or decode is treated as an empty answer, which the samples replace below.
    doctors.clear();
  }
  // A stale fetch changes nothing, not even with samples, so an older failure cannot overwrite a
  // newer list.
  if (!fetch.isNewest()) co_return;
  // Non-200 answers also arrive here with an empty vector.
  if (doctors.empty()) doctors = getSampleDoctors();
  setState(DoctorsState::data(std::move(doctors)));
}

QCoro::Task<> DoctorsNotifier::refresh() {
  // Loading is shown first; fetchList then replaces it unless a newer fetch starts in the
  // meantime.
  setState(DoctorsState::loading());
  co_await fetchList();
}

QCoro::Task<DoctorSave> DoctorsNotifier::addDoctor(DoctorInput doctor) {
  // Posts to the absolute URL built at construction, while updates build theirs from the checked
  // path.
  return sendDoctor("POST", doctorsUrl_, std::move(doctor));
}

QCoro::Task<DoctorSave> DoctorsNotifier::updateDoctor(QString id, DoctorInput doctor) {
  const std::optional<QString> path = pathWithId(kDoctorsPath, id);
  // No request is made when pathWithId gives no path for the identifier.
  if (!path) return refused();
  return sendDoctor("PUT", api_->baseUrl() + *path, std::move(doctor));
}

// POST adds (200 or 201), PUT updates (200 only).
QCoro::Task<DoctorSave> DoctorsNotifier::sendDoctor(QByteArray verb, QString url, DoctorInput doctor) {
  // The QPointer turns null if the notifier is destroyed during an await, and each resume checks
  // it before touching members. The parameters are taken by value, so the coroutine frame holds
  // its own copies.
  QPointer<DoctorsNotifier> self(this);
  const bool addition = verb == "POST";
  try {
    const std::optional<QString> token = co_await storage_->getToken();
    if (!self) co_return DoctorSave::Failed;
    Form form = buildForm(doctor, addition);
    // Every picked file is opened before anything is sent: one that cannot be read, or is too large, sends nothing.
    std::optional<OpenedFiles> files = openFiles(form.files);
    if (!files) {
      qDebug().noquote() << (addition ? kAddError : kUpdateError) + u"a picked file is larger than 10 MB"_qs;
      co_return DoctorSave::FileTooLarge;
    }
    const ApiResponse answer = co_await ApiService::sendForm(verb, url, token, toMultipart(form, std::move(*files)));
    if (!self) co_return DoctorSave::Failed;
    // E.g. an addition answered with 201 passes, while an update answered with 201 counts as
    // Failed.
    if (answer.statusCode != 200 && !(addition && answer.statusCode == 201)) {
      // The status only: an answer body may echo what was sent.
      qDebug().noquote() << (addition ? kAddFailed : kUpdateFailed) + QString::number(answer.statusCode);
      co_return DoctorSave::Failed;
    }
  } catch (const std::exception& error) {
    qDebug().noquote() << (addition ? kAddError : kUpdateError) + QString::fromUtf8(error.what());
    co_return DoctorSave::Failed;
  }
  // The list is fetched again before Saved is returned, so the caller sees the new state once the
  // task ends.
  co_await refresh();
  co_return DoctorSave::Saved;
}

QCoro::Task<bool> DoctorsNotifier::deleteDoctor(QString id) {
  const std::optional<QString> path = pathWithId(kDoctorsPath, id);
  if (!path) co_return false;
  QPointer<DoctorsNotifier> self(this);
  try {
    // Only 200 counts; any other status, or a destroyed notifier, ends false without a refresh.
    const ApiResponse response = co_await api_->delete_(*path);
    if (!self || response.statusCode != 200) co_return false;
  } catch (const std::exception& error) {
    qDebug().noquote() << kDeleteError + QString::fromUtf8(error.what());
    co_return false;
  }
  co_await refresh();
  co_return true;
}
