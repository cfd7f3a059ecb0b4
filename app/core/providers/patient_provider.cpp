/*
 * Keeps the clinic's patients, loaded from the backend's patients endpoint, with the sample
 * patients as a silent fallback, and applies additions and deletions to that list. Fetches run at
 * creation, on request, and when an added patient comes back without an identifier; a NewestFetch
 * ticket lets only the latest fetch write its list. On success, deletions and additions change the
 * local list directly instead of fetching again. Each therefore needs the backend's identifier,
 * which answeredId and withId recover from answers that are not full patient records.
 */
#include "core/providers/patient_provider.h"

#include <algorithm>
#include <exception>

#include <QDebug>
#include <QPointer>

#include "core/models/json_convert.h"
#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_path.h"
#include "core/services/api_service.h"

namespace {

const QString kPatientsPath = QStringLiteral("/patients");

Patient samplePatient(const char* id, const char* name, const char* email, const char* phone, const char* address,
                      const char* gender) {
  return Patient(Patient::Fields{.id = QString::fromUtf8(id),
                                 .name = QString::fromUtf8(name),
                                 .email = QString::fromUtf8(email),
                                 .phone = QString::fromUtf8(phone),
                                 .address = QString::fromUtf8(address),
                                 .gender = QString::fromUtf8(gender),
                                 .status = QStringLiteral("Active")});
}

// The identifier an answer gives: "_id" or "id" of the object, or of its
// "patient" member; empty when there is none.
QString idOf(const nlohmann::ordered_json& object) {
  if (!object.is_object()) return {};
  // "_id" is tried before "id", and only string values count; e.g. {"_id": 7, "id": "p3"} gives
  // "p3".
  for (const char* key : {"_id", "id"}) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_string()) return QString::fromStdString(it->get<std::string>());
  }
  return {};
}

QString answeredId(const QByteArray& body) {
  try {
    const nlohmann::ordered_json answer = parseOrderedJson(std::string_view(body.constData(), size_t(body.size())));
    const QString id = idOf(answer);
    // The id is returned as it is when the object has its own identifier, when the answer is not
    // an object, or when it has no "patient" member. Otherwise the nested one is tried, e.g.
    // {"patient": {"_id": "p7"}} gives "p7". A parse error gives an empty id.
    if (!id.isEmpty() || !answer.is_object() || !answer.contains("patient")) return id;
    return idOf(answer["patient"]);
  } catch (const std::exception&) {
    return {};
  }
}

// The sent record under the identifier the backend gave it.
Patient withId(const Patient& sent, const QString& id) {
  return Patient(Patient::Fields{.id = id,
                                 .name = sent.name(),
                                 .email = sent.email(),
                                 .phone = sent.phone(),
                                 .address = sent.address(),
                                 .dateOfBirth = sent.dateOfBirth(),
                                 .gender = sent.gender(),
                                 .status = sent.status(),
                                 .avatar = sent.avatar(),
                                 .lastVisit = sent.lastVisit()});
}

}  // namespace

// Only the kept fields are copied (a replaced list is neither copied nor freed here).
PatientState PatientState::copyWith(Changes changes) const {
  const auto kept = [](auto& change, const auto& current) {
    // A given list is moved out of the by-value changes rather than copied.
    return change ? std::move(*change) : std::decay_t<decltype(current)>(current);
  };
  return {
      .patients = kept(changes.patients, patients),
      .isLoading = changes.isLoading.value_or(isLoading),
  };
}

PatientNotifier::PatientNotifier(state::Container& container)
    : state::StateNotifier<PatientState>(container, PatientState{}), api_(std::make_unique<ApiService>()) {
  // Deferred so the fetch, and its first setState, run after the constructor has returned.
  state::scheduleMicrotask(this, [this] { fetchPatients(); });
}

PatientNotifier::~PatientNotifier() = default;

// The patients of the sample appointments, in the same order.
std::vector<Patient> PatientNotifier::getSamplePatients() {
  return {
      samplePatient("pat-1", "Ayesha Siddiqui", "ayesha.siddiqui@mail.example", "+92 311 4567801",
                    "House 12, Street 4, F-7/2, Islamabad", "Female"),
      samplePatient("pat-2", "Hamza Tariq", "hamza.tariq@mail.example", "+92 312 4567802", "45-B Gulberg III, Lahore",
                    "Male"),
      samplePatient("pat-3", "Mariam Javed", "mariam.javed@mail.example", "+92 313 4567803",
                    "Flat 9, Clifton Block 5, Karachi", "Female"),
      samplePatient("pat-4", "Usman Ali", "usman.ali@mail.example", "+92 314 4567804", "22 Saddar Road, Peshawar",
                    "Male"),
  };
}

QCoro::Task<> PatientNotifier::fetchPatients() {
  const NewestFetch::Ticket fetch = fetches_.start();
  // Only the loading flag changes here; the current list stays visible while the request runs.
  setState(state().copyWith({.isLoading = true}));
  std::vector<Patient> list;
  try {
    const ApiResponse response = co_await api_->get(kPatientsPath);
    if (response.statusCode == 200) {
      list = co_await answer_worker::decodeList<Patient>(response.body);
    }
  } catch (const std::exception&) {
    // Any failure shows the samples, silently.
  }
  if (!fetch.isNewest()) co_return;
  // Non-200 answers, empty lists and any exception all arrive here with an empty list.
  if (list.empty()) list = getSamplePatients();
  setState(state().copyWith({.patients = std::move(list), .isLoading = false}));
}

QCoro::Task<bool> PatientNotifier::deletePatient(QString id) {
  const std::optional<QString> path = pathWithId(u"/patients", id);
  if (!path) co_return false;
  QPointer<PatientNotifier> self(this);
  // Stays 0 when the request throws, which fails the status test below.
  int status = 0;
  try {
    status = (co_await api_->delete_(*path)).statusCode;
  } catch (const std::exception& error) {
    qDebug().noquote() << "Error deleting patient: " + QString::fromUtf8(error.what());
  }
  if (!self || (status != 200 && status != 204)) co_return false;
  // The list is filtered locally rather than fetched again.
  std::vector<Patient> rest = state().patients;
  std::erase_if(rest, [&](const Patient& patient) { return patient.id() == id; });
  setState(state().copyWith({.patients = std::move(rest)}));
  co_return true;
}

QCoro::Task<bool> PatientNotifier::addPatient(Patient patient) {
  QPointer<PatientNotifier> self(this);
  std::optional<Patient> added;
  // Kept apart from added: the backend can accept the record yet give no usable identifier.
  bool stored = false;
  try {
    const ApiResponse response = co_await api_->post(kPatientsPath, patient.toJson());
    if (response.statusCode == 200 || response.statusCode == 201) {
      stored = true;
      try {
        Patient answered =
            decodeObject<Patient>(std::string_view(response.body.constData(), size_t(response.body.size())));
        // A decoded record without an identifier is dropped, so answeredId is tried next.
        if (!answered.id().isEmpty()) added = std::move(answered);
      } catch (const std::exception&) {
        // Not a patient record: the sent one is kept under the answered identifier.
      }
      if (!added) {
        const QString id = answeredId(response.body);
        if (!id.isEmpty()) added = withId(patient, id);
      }
    }
  } catch (const std::exception& error) {
    qDebug().noquote() << "Error adding patient: " + QString::fromUtf8(error.what());
  }
  if (!self || !stored) co_return false;
  if (!added) {
    // Stored, but under no identifier we were told: a record without one
    // could never be deleted nor charted, so the list comes from the backend.
    QCoro::Task<> refetching = fetchPatients();
    co_await std::move(refetching);
    // True when the notifier survived the refetch, whatever that fetch returned.
    co_return bool(self);
  }
  std::vector<Patient> next = state().patients;
  // Appended after the records in backend order.
  next.push_back(std::move(*added));
  setState(state().copyWith({.patients = std::move(next)}));
  co_return true;
}
