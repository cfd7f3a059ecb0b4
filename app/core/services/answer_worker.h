// Reads long answers into records away from the interface thread, so a list
// of 100,000 bookings does not stall the window or the realtime heartbeat.
//
//   std::vector<Patient> list = co_await answer_worker::decodeList<Patient>(response.body);
//   ClinicSettings settings = co_await answer_worker::decodeObject<ClinicSettings>(response.body);
//
// One worker thread runs the jobs one at a time in the order they were given,
// and each awaiting coroutine resumes on its own thread in that same order:
// answers finish in the order they arrived, as when they were read in place.
// A job's exception is rethrown in the awaiting coroutine. Records are plain
// values, safe to hand from the worker to the interface thread.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <qcoro/qcorotask.h>

#include "core/models/json_document.h"
#include "core/models/record_decoding.h"

namespace answer_worker {

// Runs `job` on the worker thread.
void start(std::function<void()> job);

// Awaited as a named local (g++ 12 destroys a temporary awaiter's members
// twice). Always suspends, so no job skips ahead of an earlier one.
template <class Result>
class Job {
 public:
  explicit Job(std::function<Result()> work) : work_(std::move(work)) {}

  bool await_ready() const noexcept { return false; }

  void await_suspend(std::coroutine_handle<> handle) {
    auto* anchor = new QObject();  // lives in the awaiting thread, where the coroutine resumes
    start([this, handle, anchor] {
      try {
        value_.emplace(work_());
      } catch (...) {
        error_ = std::current_exception();
      }
      QMetaObject::invokeMethod(
          anchor,
          [anchor, handle] {
            anchor->deleteLater();
            handle.resume();
          },
          Qt::QueuedConnection);
    });
  }

  Result await_resume() {
    if (error_) std::rethrow_exception(error_);
    return std::move(*value_);
  }

 private:
  std::function<Result()> work_;
  std::optional<Result> value_;
  std::exception_ptr error_;
};

template <class Result>
QCoro::Task<Result> run(std::function<Result()> work) {
  Job<Result> job(std::move(work));
  co_return co_await job;
}

// Every element of the list answer `body`, each read with T::fromJson; throws
// as decodeList does. A parser of its own, freed afterwards.
template <class T>
QCoro::Task<std::vector<T>> decodeList(QByteArray body) {
  return run<std::vector<T>>([body = std::move(body)] {
    const JsonDocument document(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    return listFromJson<T>(document.root());
  });
}

// The object answer `body` read with T::fromJson; throws as decodeObject does.
template <class T>
QCoro::Task<T> decodeObject(QByteArray body) {
  return run<T>([body = std::move(body)] {
    const JsonDocument document(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    return T::fromJson(document.root());
  });
}

}  // namespace answer_worker
