// What the doctors page and form tests share: one fake backend for the run,
// a fresh container and window per case, and the engine whose file-selector
// channel a test answers.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include <QLineEdit>
#include <QTest>
#include <nlohmann/json.hpp>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/services/image_loader.h"
#include "engine_app.h"
#include "engine_embedding.h"
#include "fake_backend.h"
#include "holder_fixture.h"
#include "screens/doctors/widgets/doctor_list_view.h"
#include "ui/app_frame.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"

namespace doctors_test {

// The picker's answers, one per pick, in order; null is a cancel.
struct Picker {
  std::deque<nlohmann::ordered_json> answers;
  int asked = 0;
};

inline void answerPick(const char* method, const char*, EngineMethodResultRef result, void* data) {
  auto* picker = static_cast<Picker*>(data);
  if (std::string(method) != "pickImage") {
    EngineMethodResultNotImplemented(result);
    return;
  }
  ++picker->asked;
  nlohmann::ordered_json answer = nullptr;
  if (!picker->answers.empty()) {
    answer = picker->answers.front();
    picker->answers.pop_front();
  }
  EngineMethodResultSuccess(result, answer.dump().c_str());
}

inline ui::ModalDialog* openDialog(const QWidget* frame) {
  for (ui::ModalDialog* dialog : frame->findChildren<ui::ModalDialog*>()) {
    if (!dialog->isClosed()) return dialog;
  }
  return nullptr;
}

inline int openDialogs(const QWidget* frame) {
  int open = 0;
  for (ui::ModalDialog* dialog : frame->findChildren<ui::ModalDialog*>()) open += dialog->isClosed() ? 0 : 1;
  return open;
}

// A press and release at `pos` of a painted list, as the pointer does it.
inline void clickAt(DoctorListView* view, const QPoint& pos) {
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pos);
}

inline QString snack(const QWidget* frame) {
  ui::SnackBarHost* host = ui::SnackBarHost::of(frame);
  return host ? host->currentMessage() : QString();
}

// The per-run backend and engine, and per case the container and window.
class DoctorsTestCase : public QObject {
  Q_OBJECT

 protected:
  FakeBackend backend_;
  EngineRef engine_ = nullptr;
  Picker picker_;
  std::optional<holder_fixture::ContainerScope> scope_;
  std::unique_ptr<ui::AppFrame> frame_;

  ui::AppFrame* frame(int width, int height = 900) {
    frame_ = makeFrame(width, height);
    return frame_.get();
  }

  QStringList sent(const QString& method) {
    QStringList lines;
    for (const auto& request : backend_.requests()) {
      if (request.method == method) lines << request.path;
    }
    return lines;
  }

 protected slots:
  void initTestCase() {
    registerAppFonts();
    QVERIFY(backend_.start());
    EngineProject project{};
    engine_ = EngineCreate(&project);
    QVERIFY(engine_);
    EngineRegistrarSetMethodCallHandler(EngineGetPluginRegistrar(engine_, "test_file_selector"),
                                        engine::channels::kFileSelector, &answerPick, &picker_);
  }

  void init() {
    setServerUrlForTesting(backend_.serverUrl());
    backend_.reset();
    picker_ = {};
    ImageLoader::instance().clear();
    scope_.emplace();
  }

  void cleanup() {
    frame_.reset();
    scope_.reset();
  }

  void cleanupTestCase() {
    setServerUrlForTesting({});
    if (engine_) EngineDestroy(engine_);
  }
};

}  // namespace doctors_test
