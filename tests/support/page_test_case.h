// What the page tests against the fake backend share: the fonts and the
// backend started once, a fresh state container pointed at the backend for
// every case, the page opened in a window frame of a given width, and the
// teardown that runs the deletions the window left behind.
#pragma once

#include <memory>

#include <QPointer>
#include <QtTest>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "fake_backend.h"
#include "state/state_container.h"
#include "ui/app_frame.h"
#include "user_actions.h"

class PageTestCase {
 protected:
  FakeBackend backend_;
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;

  bool startBackend() {
    registerAppFonts();
    return backend_.start();
  }
  void beginCase() {
    backend_.reset();
    setServerUrlForTesting(backend_.serverUrl());
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
  }
  void endCase() {
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container_.reset();
    setServerUrlForTesting({});
  }
  // A new Page as the frame's home, once it shows.
  template <class Page>
  void openHome(QPointer<Page>& page, int width) {
    frame_ = makeFrame(width, 900);
    page = new Page();
    frame_->setHome(page);
    QTRY_VERIFY(page->isVisible());
  }
  int requestCount(const QString& method, const QString& path) {
    int count = 0;
    for (const auto& r : backend_.requests()) count += r.method == method && r.path == path ? 1 : 0;
    return count;
  }
};
