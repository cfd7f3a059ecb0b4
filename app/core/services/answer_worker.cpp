#include "core/services/answer_worker.h"

#include <QThreadPool>

namespace answer_worker {

namespace {

// One thread: jobs run in the order given. It ends when idle and starts again on demand.
QThreadPool& pool() {
  static QThreadPool* const instance = [] {
    auto* threads = new QThreadPool();  // kept until the process ends: a job may still run at exit
    threads->setMaxThreadCount(1);
    threads->setObjectName(QStringLiteral("answer_worker"));
    return threads;
  }();
  return *instance;
}

}  // namespace

void start(std::function<void()> job) { pool().start(std::move(job)); }

}  // namespace answer_worker
