#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QCoro/QCoroTask>

#include "core/fetch/newest_fetch.h"
#include "core/models/patient_model.h"
#include "state/state_container.h"

class ApiService;

// The clinic's patients; never empty once the first fetch has ended.
struct PatientState {
  std::vector<Patient> patients;  // backend order
  bool isLoading = true;          // true from creation until the first fetch ends

  // Named like keyword arguments: copyWith({.isLoading = false}).
  struct Changes {
    std::optional<std::vector<Patient>> patients{};
    std::optional<bool> isLoading{};
  };
  // Given fields replace, omitted ones keep the current value.
  PatientState copyWith(Changes changes) const;
};

// Fetches right after creation; falls back to the samples silently.
class PatientNotifier : public state::StateNotifier<PatientState> {
  Q_OBJECT
 public:
  explicit PatientNotifier(state::Container& container);
  ~PatientNotifier() override;

  // The samples on an empty list, another status or any error. Only the
  // latest fetch started writes its outcome: an older one ending later (a
  // failure that would put the samples over a newer answer) changes nothing.
  QCoro::Task<> fetchPatients();
  static std::vector<Patient> getSamplePatients();
  // Removes every patient with that identifier on 200 or 204. False without
  // a request for an empty identifier.
  QCoro::Task<bool> deletePatient(QString id);
  // POSTs the record; on 200 or 201 appends the answered patient (or the sent
  // one with the answered identifier) and gives true; an answer without any
  // identifier fetches the patients instead. The list is untouched on a
  // refusal or an error.
  QCoro::Task<bool> addPatient(Patient patient);

 private:
  std::unique_ptr<ApiService> api_;
  NewestFetch fetches_;
};

inline const state::Provider<PatientNotifier> patientProvider{
    [](state::Container& c) { return std::make_unique<PatientNotifier>(c); }};
