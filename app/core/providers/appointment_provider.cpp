/*
 * Keeps the clinic's bookings, their count, and the raw doctor and availability lists in one
 * immutable state, which copyWith replaces whole on each change. Each fetch takes a ticket from
 * its own NewestFetch before awaiting the backend, so an older answer that lands after a newer
 * request is dropped. Large answers are decoded on the answer worker; errors are caught and
 * logged, so callers see only a bool or nothing. Additions are appended locally when the backend's
 * answer decodes, and completing a booking starts the patient, billing and dashboard fetches
 * through the shared container.
 */
#include "core/providers/appointment_provider.h"

#include <exception>
#include <limits>

#include <QDebug>
#include <QPointer>

#include "core/models/json_convert.h"
#include "core/models/json_document.h"
#include "core/models/model_format_error.h"
#include "core/models/record_decoding.h"
#include "core/providers/billing_provider.h"
#include "core/providers/dashboard_provider.h"
#include "core/providers/patient_provider.h"
#include "core/services/answer_worker.h"
#include "core/services/api_path.h"
#include "core/services/api_service.h"
#include "core/services/toast_hub.h"

namespace {

using json = nlohmann::ordered_json;

const QString kAppointmentsPath = QStringLiteral("/appointments");
const QString kCountPath = QStringLiteral("/appointments/count");
const QString kAppointmentDoctorsPath = QStringLiteral("/doctors");
const QString kAvailabilityPath = QStringLiteral("/availability");

// A view over the body's bytes without a copy; it is valid only while that QByteArray lives and is
// unchanged.
std::string_view text(const QByteArray& body) { return {body.constData(), static_cast<size_t>(body.size())}; }

void logError(const char* what, const std::exception& error) {
  qDebug().noquote() << QString::fromUtf8(what) + QString::fromUtf8(error.what());
}

void toast(ToastKind kind, const char* title, int ms) {
  ToastHub::show({.kind = kind, .title = QString::fromUtf8(title), .autoCloseMs = ms});
}

// Throws ModelFormatError when the top level is not an object.
json rawObject(const QByteArray& body) {
  json value = parseOrderedJson(text(body));
  if (!value.is_object()) throw ModelFormatError("expected a JSON object");
  return value;
}

// The whole list is refused if any item is not an object, so a caller never gets a partly kept
// list; the items are copied into a vector.
std::vector<json> rawObjects(const QByteArray& body) {
  json value = parseOrderedJson(text(body));
  if (!value.is_array()) throw ModelFormatError("expected a JSON list");
  for (const json& item : value) {
    if (!item.is_object()) throw ModelFormatError("expected a list of JSON objects");
  }
  return {value.begin(), value.end()};
}

// The body is moved into the job, so the worker owns its bytes while the interface thread goes on.
QCoro::Task<std::vector<json>> rawObjectsOffThread(QByteArray body) {
  return answer_worker::run<std::vector<json>>([body = std::move(body)] { return rawObjects(body); });
}

// The list of a 200 answer; none for another status or any error (logged).
QCoro::Task<std::optional<std::vector<json>>> fetchRawList(ApiService& api, QString path, const char* what) {
  try {
    const ApiResponse response = co_await api.get(path);
    // The worker's decode is awaited inside the try, so any exception it passes back is logged and
    // yields none, as a network error does.
    if (response.statusCode == 200) co_return co_await rawObjectsOffThread(response.body);
  } catch (const std::exception& error) {
    logError(what, error);
  }
  co_return std::nullopt;
}

// A missing "count" reads as 0; a value that is not an integer or does not fit an int throws, so
// 3000000000 is refused rather than wrapped.
int countOf(const QByteArray& body) {
  const JsonDocument document(text(body));
  const auto count = jsonMember(document.root(), "count");
  if (!count) return 0;
  std::int64_t value = 0;
  if (count->get_int64().get(value) != simdjson::SUCCESS || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max()) {
    throw ModelFormatError("\"count\" is not an integer");
  }
  return static_cast<int>(value);
}

Appointment sampleAppointment(const char* id, const char* name, const char* phone, const char* email, const char* type,
                              const char* date, const char* time, const char* status, const char* doctor,
                              const char* summary) {
  return Appointment(Appointment::Fields{.id = QString::fromUtf8(id),
                                         .patientName = QString::fromUtf8(name),
                                         .phoneNumber = QString::fromUtf8(phone),
                                         .email = QString::fromUtf8(email),
                                         .type = QString::fromUtf8(type),
                                         .date = QString::fromUtf8(date),
                                         .time = QString::fromUtf8(time),
                                         .status = QString::fromUtf8(status),
                                         .doctorName = QString::fromUtf8(doctor),
                                         .summary = QString::fromUtf8(summary)});
}

}  // namespace

// Only the kept fields are copied: a replaced list of 100,000 bookings is
// neither copied nor freed here, on the interface thread.
AppointmentState AppointmentState::copyWith(Changes changes) const {
  // The change is taken by reference, so a given vector is moved out of `changes` instead of
  // copied; an omitted one is copied from the current member, whose type it takes.
  const auto kept = [](auto& change, const auto& current) {
    return change ? std::move(*change) : std::decay_t<decltype(current)>(current);
  };
  return {
      .appointments = kept(changes.appointments, appointments),
      .appointmentCount = changes.appointmentCount.value_or(appointmentCount),
      .doctors = kept(changes.doctors, doctors),
      .availability = kept(changes.availability, availability),
      .isLoading = changes.isLoading.value_or(isLoading),
  };
}

AppointmentNotifier::AppointmentNotifier(state::Container& container)
    : state::StateNotifier<AppointmentState>(container, AppointmentState{}), api_(std::make_unique<ApiService>()) {
  // The three fetches start together from the queued task, not from the constructor body itself;
  // none is awaited, so each sets its own part of the state when its answer arrives.
  state::scheduleMicrotask(this, [this] {
    fetchAppointments();
    fetchDoctors();
    fetchAvailability();
  });
}

// Defined here, where ApiService is a complete type, because the unique_ptr member must delete it.
AppointmentNotifier::~AppointmentNotifier() = default;

// The patients and doctors of the samples are the sample patients and
// sample doctors of their holders.
std::vector<Appointment> AppointmentNotifier::getSampleAppointments() {
  return {
      sampleAppointment("apt-1", "Ayesha Siddiqui", "+92 311 4567801", "ayesha.siddiqui@mail.example",
                        "Dental Consultation", "2026-09-30", "10:00 AM", "Scheduled", "Dr. Mariam Haider",
                        "Routine checkup & cleaning"),
      sampleAppointment("apt-2", "Hamza Tariq", "+92 312 4567802", "hamza.tariq@mail.example",
                        "Teeth Cleaning & Whitening", "2026-09-30", "11:30 AM", "Confirmed", "Dr. Ayesha Rahman",
                        "Enamel polishing"),
      sampleAppointment("apt-3", "Mariam Javed", "+92 313 4567803", "mariam.javed@mail.example",
                        "Orthodontic Assessment", "2026-10-01", "02:00 PM", "Scheduled", "Dr. Faisal Nadeem",
                        "Aligner checkup"),
      sampleAppointment("apt-4", "Usman Ali", "+92 314 4567804", "usman.ali@mail.example", "Dental Implants",
                        "2026-10-02", "09:00 AM", "Scheduled", "Dr. Mariam Haider", "Implant post evaluation"),
  };
}

QCoro::Task<> AppointmentNotifier::fetchAppointments() {
  // The ticket is taken before the first await, so any fetch started later makes this one stale.
  const NewestFetch::Ticket fetch = bookingFetches_.start();
  setState(state().copyWith({.isLoading = true}));
  std::vector<Appointment> list;
  try {
    const ApiResponse response = co_await api_->get(kAppointmentsPath);
    if (response.statusCode == 200) list = co_await answer_worker::decodeList<Appointment>(response.body);
  } catch (const std::exception& error) {
    logError("Error fetching appointments: ", error);
  }
  // A stale fetch leaves the state untouched, isLoading included; the newest fetch clears it.
  if (!fetch.isNewest()) co_return;
  // An empty backend list, another status and any error all end here with the four samples, so
  // this fetch never writes an empty list.
  if (list.empty()) list = getSampleAppointments();
  setState(state().copyWith({.appointments = std::move(list), .isLoading = false}));
}

QCoro::Task<> AppointmentNotifier::fetchDoctors() {
  const NewestFetch::Ticket fetch = doctorFetches_.start();
  auto list = co_await fetchRawList(*api_, kAppointmentDoctorsPath, "Error fetching doctors: ");
  // A failed fetch gives no list, so the doctors shown before stay.
  if (fetch.isNewest() && list) setState(state().copyWith({.doctors = std::move(*list)}));
}

QCoro::Task<> AppointmentNotifier::fetchAvailability() {
  const NewestFetch::Ticket fetch = availabilityFetches_.start();
  auto list = co_await fetchRawList(*api_, kAvailabilityPath, "Error fetching availability: ");
  if (fetch.isNewest() && list) setState(state().copyWith({.availability = std::move(*list)}));
}

QCoro::Task<> AppointmentNotifier::fetchCount() {
  const NewestFetch::Ticket fetch = countFetches_.start();
  std::optional<int> count;
  try {
    const ApiResponse response = co_await api_->get(kCountPath);
    // Only a 200 answer yields a count; a thrown decode is logged like a network error and keeps
    // the previous count.
    if (response.statusCode == 200) count = countOf(response.body);
  } catch (const std::exception& error) {
    logError("Error fetching appointment count: ", error);
  }
  if (fetch.isNewest() && count) setState(state().copyWith({.appointmentCount = *count}));
}

QCoro::Task<bool> AppointmentNotifier::addAppointment(nlohmann::ordered_json booking) {
  // Tracks whether the notifier is destroyed during an await; after each await a null self means
  // no state may be touched.
  QPointer<AppointmentNotifier> self(this);
  setState(state().copyWith({.isLoading = true}));
  std::optional<Appointment> added;
  bool refused = false;
  // Set before decoding, so the catch below can tell an unreadable answer to a stored booking from
  // a failed request.
  bool stored = false;
  try {
    const ApiResponse response = co_await api_->post(kAppointmentsPath, std::move(booking));
    if (response.statusCode == 200 || response.statusCode == 201) {
      stored = true;
      added = decodeObject<Appointment>(text(response.body));
    } else {
      refused = true;
    }
  } catch (const std::exception& error) {
    logError(stored ? "Stored appointment, answer unreadable: " : "Error adding appointment: ", error);
  }
  // A destroyed notifier returns false at once, with no state change or toast.
  if (!self) co_return false;
  if (stored && !added) {
    // The backend kept it: calling this a failure would invite a duplicate,
    // so the list comes from the backend instead.
    QCoro::Task<> refetching = fetchAppointments();
    // The refetched list replaces the local one while the count is raised by one here;
    // fetchAppointments has already cleared isLoading if it was the newest.
    co_await std::move(refetching);
    if (!self) co_return false;
    setState(state().copyWith({.appointmentCount = state().appointmentCount + 1, .isLoading = false}));
    toast(ToastKind::Success, "Appointment Added Successfully!", 3000);
    co_return true;
  }
  // The decoded booking is appended to a copy of the state, and the count rises with it, for
  // example from 12 to 13.
  if (added) {
    AppointmentState next = state();
    next.appointments.push_back(std::move(*added));
    next.appointmentCount += 1;
    next.isLoading = false;
    setState(std::move(next));
    toast(ToastKind::Success, "Appointment Added Successfully!", 3000);
    co_return true;
  }
  // A non-2xx status reads as a refusal; an exception before the booking was stored reads as a
  // connection failure.
  toast(ToastKind::Error, refused ? "Failed to add appointment." : "Error connecting to server.", 4000);
  setState(state().copyWith({.isLoading = false}));
  co_return false;
}

QCoro::Task<bool> AppointmentNotifier::addAvailability(nlohmann::ordered_json block) {
  QPointer<AppointmentNotifier> self(this);
  // Unlike a booking, an availability block is kept as the raw object the backend returns.
  std::optional<json> added;
  bool stored = false;
  try {
    const ApiResponse response = co_await api_->post(kAvailabilityPath, std::move(block));
    if (response.statusCode == 200 || response.statusCode == 201) {
      stored = true;
      added = rawObject(response.body);
    }
  } catch (const std::exception& error) {
    logError(stored ? "Stored availability, answer unreadable: " : "Error adding availability: ", error);
  }
  // Another status, or an error before the status was read, is a failure that leaves the state
  // unchanged.
  if (!self || !stored) co_return false;
  if (!added) {
    // Stored all the same: a failure would invite a second block, so the
    // blocks come from the backend instead.
    QCoro::Task<> refetching = fetchAvailability();
    co_await std::move(refetching);
    // True when the notifier outlived the refetch, whatever the refetch found.
    co_return bool(self);
  }
  AppointmentState next = state();
  next.availability.push_back(std::move(*added));
  setState(std::move(next));
  co_return true;
}

QCoro::Task<bool> AppointmentNotifier::completeAppointment(QString id) {
  // Gives no path for an empty identifier, so no request is sent in that case.
  const std::optional<QString> path = pathWithId(u"/appointments", id, u"/complete");
  if (!path) {
    toast(ToastKind::Error, "Failed to complete appointment.", 4000);
    co_return false;
  }
  QPointer<AppointmentNotifier> self(this);
  setState(state().copyWith({.isLoading = true}));
  int status = 0;
  try {
    // The status stays 0 when the request throws, which sends it down the failure branch below.
    status = (co_await api_->patch(*path, json::object())).statusCode;
  } catch (const std::exception& error) {
    logError("Error completing appointment: ", error);
  }
  if (!self) co_return false;
  if (status != 200) {
    setState(state().copyWith({.isLoading = false}));
    // Its callers have closed or show nothing by then: the user hears it here.
    toast(ToastKind::Error, "Failed to complete appointment.", 4000);
    co_return false;
  }
  // The bookings are refetched and awaited first; the patient, invoice and dashboard fetches that
  // follow are started and not awaited.
  co_await fetchAppointments();
  if (!self) co_return false;
  container().read(patientProvider).fetchPatients();
  container().read(billingProvider).fetchInvoices();
  container().read(dashboardProvider).fetchSummary();
  toast(ToastKind::Success, "Appointment Completed & Billed!", 3000);
  // Cleared again here because a stale refetch leaves isLoading as it was.
  setState(state().copyWith({.isLoading = false}));
  co_return true;
}
