#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "core/fetch/newest_fetch.h"
#include "core/models/appointment_model.h"
#include "state/state_container.h"

class ApiService;

// The clinic's bookings, the backend's count of them, and the doctors and
// availability blocks as raw maps for the schedule grid and the dialogs.
struct AppointmentState {
  std::vector<Appointment> appointments;  // backend order; additions appended
  int appointmentCount = 0;
  std::vector<nlohmann::ordered_json> doctors;       // objects as received
  std::vector<nlohmann::ordered_json> availability;  // objects as received
  bool isLoading = false;

  // Named like keyword arguments: copyWith({.isLoading = false}).
  struct Changes {
    std::optional<std::vector<Appointment>> appointments{};
    std::optional<int> appointmentCount{};
    std::optional<std::vector<nlohmann::ordered_json>> doctors{};
    std::optional<std::vector<nlohmann::ordered_json>> availability{};
    std::optional<bool> isLoading{};
  };
  // Given fields replace, omitted ones keep the current value.
  AppointmentState copyWith(Changes changes) const;
};

// Fetches start right after creation (appointments, doctors, availability);
// no operation lets an error reach its caller. Of each list's fetches, only
// the one started last writes its outcome.
class AppointmentNotifier : public state::StateNotifier<AppointmentState> {
  Q_OBJECT
 public:
  explicit AppointmentNotifier(state::Container& container);
  ~AppointmentNotifier() override;

  // Falls back to the samples on an empty list, another status or any error.
  QCoro::Task<> fetchAppointments();
  // Keep their last value when the fetch fails.
  QCoro::Task<> fetchDoctors();
  QCoro::Task<> fetchAvailability();
  QCoro::Task<> fetchCount();

  static std::vector<Appointment> getSampleAppointments();

  // `booking` is a JSON object of texts, sent in its key order. Raises its
  // own toast for the outcome. A booking stored (200/201) whose answer cannot
  // be read is a success: the bookings are fetched again.
  QCoro::Task<bool> addAppointment(nlohmann::ordered_json booking);
  // No toast: the caller tells the user. A block stored (200/201) whose
  // answer cannot be read is a success: the blocks are fetched again.
  QCoro::Task<bool> addAvailability(nlohmann::ordered_json block);
  // On success re-fetches the bookings, then starts the patients, invoices
  // and dashboard fetches. False without a request for an empty identifier.
  // Every false raises the error toast "Failed to complete appointment.".
  QCoro::Task<bool> completeAppointment(QString id);

 private:
  std::unique_ptr<ApiService> api_;
  NewestFetch bookingFetches_;
  NewestFetch countFetches_;
  NewestFetch doctorFetches_;
  NewestFetch availabilityFetches_;
};

inline const state::Provider<AppointmentNotifier> appointmentProvider{
    [](state::Container& c) { return std::make_unique<AppointmentNotifier>(c); }};
