// Shared by the booking, blocking and details dialog tests: a frame over the
// fake backend, a fresh state container per case, and small user actions.
#pragma once

#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "fake_backend.h"
#include "page_test_case.h"
#include "state/state_container.h"
#include "ui/app_frame.h"
#include "ui/snack_bar.h"
#include "widgets/custom_text_field.h"

namespace dialog_test {

using json = nlohmann::ordered_json;

inline void type(CustomTextField* field, const QString& text) {
  QVERIFY(field);
  field->lineEdit()->clear();
  QTest::keyClicks(field->lineEdit(), text);
}

using ::click;

// What a user's choice in a drop-down does.
inline void choose(QComboBox* picker, int index) {
  QVERIFY(picker);
  picker->setCurrentIndex(index);
  emit picker->activated(index);
}

inline QStringList keysOf(const json& body) {
  QStringList keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.append(QString::fromStdString(it.key()));
  return keys;
}

inline QList<json> bodiesTo(FakeBackend& backend, const QString& method, const QString& path) {
  QList<json> bodies;
  for (const auto& r : backend.requests()) {
    if (r.method == method && r.path == path) bodies.append(json::parse(r.body.toStdString()));
  }
  return bodies;
}

inline int requestsTo(FakeBackend& backend, const QString& method, const QString& path) {
  int count = 0;
  for (const auto& r : backend.requests()) count += r.method == method && r.path == path;
  return count;
}

// The backend, a container made current for each case and a frame.
class Fixture {
 public:
  FakeBackend backend;
  std::unique_ptr<state::Container> container;
  std::unique_ptr<ui::AppFrame> frame;

  bool start() {
    registerAppFonts();
    return backend.start();
  }
  void init() {
    backend.reset();
    setServerUrlForTesting(backend.serverUrl());
    container = std::make_unique<state::Container>();
    state::Container::setCurrent(container.get());
  }
  void cleanup() {
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container.reset();
    setServerUrlForTesting({});
  }
  ui::AppFrame* openFrame(int width, int height = 900) {
    frame = makeFrame(width, height);
    frame->setHome(new QWidget());
    return frame.get();
  }
  QString snack() const { return frame->snackBars()->currentMessage(); }
};

}  // namespace dialog_test
