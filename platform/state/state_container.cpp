#include "state/state_container.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>

namespace state {

namespace {

Container* g_current = nullptr;

class MicrotaskEvent : public QEvent {
 public:
  explicit MicrotaskEvent(std::function<void()> task)
      : QEvent(QEvent::Type(QEvent::User + 713)), task_(std::move(task)) {}
  void run() { task_(); }

 private:
  std::function<void()> task_;
};

// Runs one microtask on behalf of a context; as the context's child, a
// pending task dies with it.
class MicrotaskRunner : public QObject {
 public:
  using QObject::QObject;
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Type(QEvent::User + 713)) {
      static_cast<MicrotaskEvent*>(event)->run();
      deleteLater();
      return true;
    }
    return QObject::event(event);
  }
};

// One thread, so releases never compete with each other for the allocator.
QThreadPool& releasePool() {
  static QThreadPool* const pool = [] {
    auto* threads = new QThreadPool();  // kept until the process ends: a release may still run at exit
    threads->setMaxThreadCount(1);
    threads->setObjectName(QStringLiteral("state_release"));
    return threads;
  }();
  return *pool;
}

}  // namespace

void releaseElsewhere(std::function<void()> release) { releasePool().start(std::move(release)); }

Container::Container() = default;

Container::~Container() {
  while (!holders_.empty()) holders_.pop_back();
  if (g_current == this) g_current = nullptr;
}

NotifierBase* Container::find(const void* provider) const {
  for (const auto& [key, holder] : holders_) {
    if (key == provider) return holder.get();
  }
  return nullptr;
}

Container* Container::current() { return g_current; }

void Container::setCurrent(Container* container) { g_current = container; }

void scheduleMicrotask(QObject* context, std::function<void()> task) {
  auto* runner = new MicrotaskRunner(context);
  QCoreApplication::postEvent(runner, new MicrotaskEvent(std::move(task)), Qt::HighEventPriority);
}

}  // namespace state
