// Lengthens the animations an object owns (its direct children) as each
// starts, so a test can act while one is still running however slow the
// machine is; a stopped animation keeps its duration, and so its value.
// restore() gives each its own duration back: one already past it ends at
// its next step, with its end value.
#pragma once

#include <utility>
#include <vector>

#include <QPointer>
#include <QVariantAnimation>

class StretchedAnimations {
 public:
  StretchedAnimations(std::initializer_list<QObject*> owners, int durationMs) {
    for (QObject* owner : owners) {
      for (auto* animation : owner->findChildren<QVariantAnimation*>(Qt::FindDirectChildrenOnly)) {
        kept_.push_back({animation, animation->duration(), {}});
        kept_.back().started =
            QObject::connect(animation, &QAbstractAnimation::stateChanged, animation,
                             [animation, durationMs](QAbstractAnimation::State now, QAbstractAnimation::State before) {
                               if (now == QAbstractAnimation::Running && before == QAbstractAnimation::Stopped) {
                                 animation->setDuration(durationMs);
                               }
                             });
      }
    }
  }
  StretchedAnimations(const StretchedAnimations&) = delete;
  StretchedAnimations& operator=(const StretchedAnimations&) = delete;
  ~StretchedAnimations() { restore(); }

  int count() const { return int(kept_.size()); }
  void restore() {
    for (Kept& kept : kept_) {
      QObject::disconnect(kept.started);
      if (kept.animation) kept.animation->setDuration(kept.duration);
    }
    kept_.clear();
  }

 private:
  struct Kept {
    QPointer<QVariantAnimation> animation;
    int duration;
    QMetaObject::Connection started;
  };
  std::vector<Kept> kept_;
};
