// Which fetch of one list may write its outcome: the one started last. An
// older fetch that ends later (a failure, a time-out, an older list) would
// otherwise put stale data or samples over the newer answer.
//
//   const NewestFetch::Ticket fetch = fetches_.start();   // a member per list
//   const ApiResponse response = co_await api_.get(path);
//   if (!fetch.isNewest()) co_return;                     // a later fetch owns the list
//   setState(...);
//
// A ticket also stops counting once its NewestFetch is gone, so a fetch that
// outlives its holder writes nothing. Used on one thread.
#pragma once

#include <cstdint>
#include <memory>

class NewestFetch {
 public:
  class Ticket {
   public:
    // True while no later fetch of the same list has started and the list's
    // holder still exists.
    bool isNewest() const {
      const std::shared_ptr<const std::uint64_t> started = started_.lock();
      return started && *started == number_;
    }

   private:
    friend class NewestFetch;
    Ticket(std::weak_ptr<const std::uint64_t> started, std::uint64_t number)
        : started_(std::move(started)), number_(number) {}

    std::weak_ptr<const std::uint64_t> started_;
    std::uint64_t number_;
  };

  // A fetch begins: every ticket given before stops being the newest. A
  // write that replaces the list by other means (an update's answer) starts
  // one too, so no fetch begun before it lands afterwards.
  Ticket start() { return Ticket(started_, ++*started_); }

 private:
  std::shared_ptr<std::uint64_t> started_ = std::make_shared<std::uint64_t>(0);
};
