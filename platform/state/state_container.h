// The observable state container: global handles that create their holder on
// first use, holders publishing one immutable state, and watching from
// widgets and from other holders.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>

namespace state {

class Container;

// Base of every holder. `changed` fires after each state replacement.
class NotifierBase : public QObject {
  Q_OBJECT
 public:
  explicit NotifierBase(Container& container) : container_(&container) {}
  ~NotifierBase() override = default;
  Container& container() const { return *container_; }

 signals:
  void changed();

 private:
  Container* container_;
};

// Runs `release` on a background thread, one after another. Freeing a replaced
// state of 100,000 records takes tens of milliseconds that the window (and the
// realtime heartbeat) should not wait for; states are plain values, so any
// thread may free them.
void releaseElsewhere(std::function<void()> release);

// A holder owning one immutable state of type S, replaced whole.
template <class S>
class StateNotifier : public NotifierBase {
 public:
  using State = S;
  StateNotifier(Container& container, S initial) : NotifierBase(container), state_(std::move(initial)) {}
  const S& state() const { return state_; }

 protected:
  void setState(S next) {
    if constexpr (std::is_trivially_destructible_v<S>) {
      state_ = std::move(next);
      emit changed();
    } else {
      auto previous = std::make_shared<S>(std::exchange(state_, std::move(next)));
      emit changed();
      releaseElsewhere([previous = std::move(previous)]() mutable { previous.reset(); });
    }
  }

 private:
  S state_;
};

// A global handle: knows how to make its holder. Declare them as
//   inline const state::Provider<ThemeNotifier> themeProvider{...};
template <class N>
class Provider {
 public:
  using Factory = std::function<std::unique_ptr<N>(Container&)>;
  explicit Provider(Factory factory) : factory_(std::move(factory)) {}
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;
  const Factory& factory() const { return factory_; }

 private:
  Factory factory_;
};

// Holds every holder for its own life; destroys them newest first.
class Container : public QObject {
  Q_OBJECT
 public:
  Container();
  ~Container() override;

  // The holder of `provider`, created on first use.
  template <class N>
  N& read(const Provider<N>& provider) {
    if (NotifierBase* existing = find(&provider)) return static_cast<N&>(*existing);
    std::unique_ptr<N> made = provider.factory()(*this);
    N& ref = *made;
    holders_.emplace_back(&provider, std::move(made));
    emit holderCreated(&ref);
    return ref;
  }

  template <class N>
  bool exists(const Provider<N>& provider) const {
    return find(&provider) != nullptr;
  }

  // The one container placed above the root (set by main, and by tests).
  static Container* current();
  static void setCurrent(Container* container);

 signals:
  void holderCreated(QObject* holder);

 private:
  NotifierBase* find(const void* provider) const;
  std::vector<std::pair<const void*, std::unique_ptr<NotifierBase>>> holders_;
};

// Reads a holder of the current container.
template <class N>
N& read(const Provider<N>& provider) {
  return Container::current()->read(provider);
}

// Calls `onChange(state)` whenever the holder's state is replaced, for as long
// as `context` lives (the connection dies with the widget). Gives the holder.
template <class N, class F>
N& watch(QObject* context, const Provider<N>& provider, F onChange) {
  N& holder = read(provider);
  QPointer<N> guard(&holder);
  QObject::connect(&holder, &NotifierBase::changed, context, [guard, onChange]() mutable {
    if (guard) onChange(guard->state());
  });
  return holder;
}

// Runs `task` as soon as the current event has been handled, ahead of other
// pending events; dropped when `context` is gone by then.
void scheduleMicrotask(QObject* context, std::function<void()> task);

}  // namespace state
