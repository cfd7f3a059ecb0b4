#include "core/providers/patient_provider.h"

#include <algorithm>
#include <exception>

#include <QDebug>
#include <QPointer>

#include "core/models/record_decoding.h"
#include "core/services/answer_worker.h"
#include "core/services/api_path.h"

namespace {

const QString kPatientsPath = QStringLiteral("/patients");

Patient sample(const char* id, const char* name, const char* email, const char* phone, const char* address,
               const char* gender) {
  return Patient(Patient::Fields{.id = QString::fromUtf8(id),
                                 .name = QString::fromUtf8(name),
                                 .email = QString::fromUtf8(email),
                                 .phone = QString::fromUtf8(phone),
                                 .address = QString::fromUtf8(address),
                                 .gender = QString::fromUtf8(gender),
                                 .status = QStringLiteral("Active")});
}

}  // namespace

PatientState PatientState::copyWith(Changes changes) const {
  PatientState next = *this;
  if (changes.patients) next.patients = std::move(*changes.patients);
  if (changes.isLoading) next.isLoading = *changes.isLoading;
  return next;
}

PatientNotifier::PatientNotifier(state::Container& container)
    : state::StateNotifier<PatientState>(container, PatientState{}) {
  state::scheduleMicrotask(this, [this] { fetchPatients(); });
}

// The patients of the sample appointments, in the same order.
std::vector<Patient> PatientNotifier::getSamplePatients() {
  return {
      sample("pat-1", "Ayesha Siddiqui", "ayesha.siddiqui@mail.example", "+92 311 4567801",
             "House 12, Street 4, F-7/2, Islamabad", "Female"),
      sample("pat-2", "Hamza Tariq", "hamza.tariq@mail.example", "+92 312 4567802", "45-B Gulberg III, Lahore",
             "Male"),
      sample("pat-3", "Mariam Javed", "mariam.javed@mail.example", "+92 313 4567803",
             "Flat 9, Clifton Block 5, Karachi", "Female"),
      sample("pat-4", "Usman Ali", "usman.ali@mail.example", "+92 314 4567804", "22 Saddar Road, Peshawar",
             "Male"),
  };
}

QCoro::Task<> PatientNotifier::fetchPatients() {
  QPointer<PatientNotifier> self(this);
  setState(state().copyWith({.isLoading = true}));
  std::vector<Patient> list;
  try {
    const ApiResponse response = co_await _api.get(kPatientsPath);
    if (response.statusCode == 200) {
      list = co_await answer_worker::decodeList<Patient>(response.body);
    }
  } catch (const std::exception&) {
    // Any failure shows the samples, silently.
  }
  if (!self) co_return;
  if (list.empty()) list = getSamplePatients();
  setState(state().copyWith({.patients = std::move(list), .isLoading = false}));
}

QCoro::Task<bool> PatientNotifier::deletePatient(QString id) {
  const std::optional<QString> path = pathWithId(u"/patients", id);
  if (!path) co_return false;
  QPointer<PatientNotifier> self(this);
  int status = 0;
  try {
    status = (co_await _api.delete_(*path)).statusCode;
  } catch (const std::exception& error) {
    qDebug().noquote() << "Error deleting patient: " + QString::fromUtf8(error.what());
  }
  if (!self || (status != 200 && status != 204)) co_return false;
  std::vector<Patient> rest = state().patients;
  std::erase_if(rest, [&](const Patient& patient) { return patient.id() == id; });
  setState(state().copyWith({.patients = std::move(rest)}));
  co_return true;
}
