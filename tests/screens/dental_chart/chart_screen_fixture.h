// Shared by the chart screen and carousel tests: a window with the fake
// backend behind it, the chart screen pushed for a patient, and the chart
// requests seen on the wire.
#pragma once

#include <memory>

#include <QPointer>
#include <QScrollArea>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/models/patient_model.h"
#include "core/providers/dental_chart_provider.h"
#include "fake_backend.h"
#include "screens/dental_chart/dental_chart_screen.h"
#include "state/state_container.h"
#include "ui/app_frame.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "user_actions.h"

namespace chart_fixture {

using json = nlohmann::ordered_json;

// Every fixture patient gets the same phone number, so only the id and the name tell patients
// apart.
inline Patient patient(const QString& id, const QString& name) {
  return Patient(Patient::Fields{.id = id, .name = name, .phone = "+92 300 0000000"});
}

// The function-local static is built on the first call, so every later call returns a reference to
// that same patient.
inline const Patient& amira() {
  static const Patient p = patient("pt-101", "Amira Khan");
  return p;
}
inline const Patient& bilal() {
  static const Patient p = patient("pt-102", "Bilal Ahmed");
  return p;
}

// For example, chartPath("pt-101") gives "/api/dental-chart/patient/pt-101", the exact path that
// requests() and the backend scripts match.
inline QString chartPath(const QString& patientId) { return "/api/dental-chart/patient/" + patientId; }

// Scrolls `w` into view in its scroll area, then clicks its middle.
struct ChartFixture {
  FakeBackend backend;
  std::unique_ptr<state::Container> container;
  std::unique_ptr<ui::AppFrame> frame;
  // The QPointer turns null once the screen is deleted, which lets tests wait for a popped screen
  // to be gone.
  QPointer<DentalChartScreen> screen;

  void start() {
    registerAppFonts();
    QVERIFY(backend.start());
  }
  // Each test gets a reset backend and a fresh container, made current before any screen reads a
  // provider.
  void init() {
    backend.reset();
    setServerUrlForTesting(backend.serverUrl());
    container = std::make_unique<state::Container>();
    state::Container::setCurrent(container.get());
  }
  void cleanup() {
    // The frame goes first, and pending deferred deletions are flushed, before the container is
    // unset and destroyed.
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container.reset();
    setServerUrlForTesting({});
  }
  // This only works between init() and cleanup(), while a container is current.
  DentalChartNotifier& holder() { return state::read(dentalChartProvider); }

  void makeWindow(int width = 1400, int height = 1000, ui::ThemeMode mode = ui::ThemeMode::Light) {
    // An existing frame is reused, so the width, height and mode of a later call are ignored.
    if (frame) return;
    frame = makeFrame(width, height, mode);
    frame->setHome(new QWidget());
  }
  // Pushes the chart screen for `p`; `waitForChart`: until its chart shows.
  void open(const Patient& p, bool waitForChart = true) {
    makeWindow();
    screen = new DentalChartScreen(p);
    ui::Navigator::of(frame->home())->push(screen);
    QTRY_VERIFY(screen->isVisible());
    // Waiting for the chart allows up to 10000 ms for it to show and for loading to end.
    if (waitForChart) QTRY_VERIFY_WITH_TIMEOUT(screen->showsChart() && !holder().state().isLoading, 10000);
  }
  template <class W = QWidget>
  W* part(const QString& name) const {
    return screen ? findShown<W>(screen, name) : nullptr;
  }
  QString snack() const { return frame->snackBars()->currentMessage(); }

  QList<FakeBackend::Request> requests(const QString& method, const QString& path = {}) {
    QList<FakeBackend::Request> matching;
    for (const auto& r : backend.requests()) {
      // An empty path matches any path, so requests("PUT") returns every PUT that was recorded.
      if (r.method == method && (path.isEmpty() || r.path == path)) matching.append(r);
    }
    return matching;
  }
  QList<json> bodies(const QString& method, const QString& path = {}) {
    QList<json> list;
    // Each body must be JSON; json::parse throws on anything else.
    for (const auto& r : requests(method, path)) list.append(json::parse(r.body.toStdString()));
    return list;
  }
};

}  // namespace chart_fixture
