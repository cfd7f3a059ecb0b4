#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QCoro/QCoroTask>

#include "core/fetch/newest_fetch.h"
#include "core/models/doctor_model.h"
#include "state/async_value.h"
#include "state/state_container.h"

class ApiService;
class StorageService;

// An image the user picked: its local path and its file name. The holder
// streams the file from disk into the request when it sends it.
struct PickedFile {
  QString path;
  QString name;
};

// How an addition or an update ended; the form tells the user which.
enum class DoctorSave {
  Saved,         // stored, and the list fetched again
  Failed,        // refused, no connection, or a file that cannot be read
  FileTooLarge,  // a picked file is over kMaxFileBytes: nothing was sent
};

// What the doctor form sends, e.g.
//   addDoctor({.name = n, .email = e, .password = p, .phoneNumber = ph, .degree = d, .age = 36})
// Absent numbers and files are left out of the request.
struct DoctorInput {
  QString name;
  QString email;
  QString password;  // an update sends it only when it is not empty
  QString phoneNumber;
  QString degree;  // sent as the specialization too
  std::optional<std::int64_t> age;
  std::optional<std::int64_t> experience;
  std::optional<std::int64_t> consultationFee;
  std::optional<PickedFile> degreeImage;
  std::optional<PickedFile> nicImage;
  std::optional<PickedFile> profileImage;
};

// Loading while a fetch runs, else the list (the samples at worst); never an error.
using DoctorsState = state::AsyncValue<std::vector<DoctorModel>>;

class DoctorsNotifier : public state::StateNotifier<DoctorsState> {
  Q_OBJECT
 public:
  // Loading; starts the first fetch at once, without awaiting it.
  explicit DoctorsNotifier(state::Container& container);
  ~DoctorsNotifier() override;

  // Loading, then the fetched list; only the fetch started last shows its list.
  QCoro::Task<> refresh();
  // "doc-1" to "doc-4"; the first three are the doctors of the sample bookings.
  static std::vector<DoctorModel> getSampleDoctors();

  // The largest picked file sent: a video picked by mistake is refused
  // before anything goes out.
  static constexpr qint64 kMaxFileBytes = qint64(10) * 1024 * 1024;

  // Multipart requests with the bearer header and no time-out; Saved once
  // the list has been fetched again.
  QCoro::Task<DoctorSave> addDoctor(DoctorInput doctor);
  QCoro::Task<DoctorSave> updateDoctor(QString id, DoctorInput doctor);
  QCoro::Task<bool> deleteDoctor(QString id);

 private:
  QCoro::Task<> fetchList();
  QCoro::Task<DoctorSave> sendDoctor(QByteArray verb, QString url, DoctorInput doctor);

  std::unique_ptr<ApiService> api_;
  NewestFetch fetches_;
  std::unique_ptr<StorageService> storage_;
  QString doctorsUrl_;
};

inline const state::Provider<DoctorsNotifier> doctorsProvider{
    [](state::Container& c) { return std::make_unique<DoctorsNotifier>(c); }};
