// Named channels between the application and the plugins: every answer comes
// later, on the user-interface thread, exactly once.
#include <QTest>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include "engine_app.h"
#include "engine_embedding.h"

using engine::MethodResult;
using Kind = MethodResult::Kind;

namespace {

// The channel that init registers the handler on, for every test.
constexpr char kChannel[] = "test/echo";

// How the test handler answers a call, by method name.
enum class Answer { SuccessNow, ErrorNow, NotImplementedNow, SuccessLater, Twice, BadJson };

// What the handler last received; init resets it so every test starts at zero calls.
struct Seen {
  std::string method;
  std::string arguments;
  int calls = 0;
  // Copied from invoking, to show whether the handler ran during invokeMethod itself.
  bool insideInvoke = false;
};

Seen seen;
bool invoking = false;

// The method name is the Answer's number as text, so "3" selects SuccessLater.
void handler(const char* method, const char* arguments, EngineMethodResultRef result, void*) {
  seen.method = method;
  seen.arguments = arguments;
  seen.insideInvoke = invoking;
  ++seen.calls;
  const auto answer = static_cast<Answer>(std::stoi(method));
  switch (answer) {
    case Answer::SuccessNow: return EngineMethodResultSuccess(result, arguments);
    case Answer::ErrorNow: return EngineMethodResultError(result, "boom", "it broke");
    case Answer::NotImplementedNow: return EngineMethodResultNotImplemented(result);
    case Answer::SuccessLater:
      // The result is captured by value and answered 20 ms after the handler has returned.
      QTimer::singleShot(20, [result] { EngineMethodResultSuccess(result, "\"late\""); });
      return;
    case Answer::Twice:
      // Two answers to one call; the test expects only the first to arrive.
      EngineMethodResultSuccess(result, "1");
      EngineMethodResultSuccess(result, "2");
      return;
    case Answer::BadJson: return EngineMethodResultSuccess(result, "{not json");
  }
}

// An engine from a zeroed project, made without a view controller.
EngineRef makeHeadlessEngine() {
  EngineProject project{};
  return EngineCreate(&project);
}

}  // namespace

class TestEngineChannels : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets a fresh engine and the handler under plugin name TestPlugin; cleanup expects
  // EngineDestroy to succeed.
  void init() {
    seen = {};
    engine_ = makeHeadlessEngine();
    QVERIFY(engine_ != nullptr);
    EngineRegistrarSetMethodCallHandler(EngineGetPluginRegistrar(engine_, "TestPlugin"), kChannel, handler, nullptr);
  }
  void cleanup() { QVERIFY(EngineDestroy(engine_)); }

  // Columns: the answer number, the expected kind, the expected value as dumped JSON, and the
  // expected error code.
  void answers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("errorCode");
    QTest::newRow("success echoes the arguments")
        << int(Answer::SuccessNow) << int(Kind::Success) << R"({"key":"a","n":[1,2]})"
        << "";
    // Only the code "boom" is compared, not the message.
    QTest::newRow("error") << int(Answer::ErrorNow) << int(Kind::Error) << "null"
                           << "boom";
    QTest::newRow("not implemented by the plugin")
        << int(Answer::NotImplementedNow) << int(Kind::NotImplemented) << "null"
        << "";
    QTest::newRow("answered from a later event") << int(Answer::SuccessLater) << int(Kind::Success) << R"("late")"
                                                 << "";
    QTest::newRow("a second answer is dropped") << int(Answer::Twice) << int(Kind::Success) << "1"
                                                << "";
    QTest::newRow("text that is not JSON becomes an error") << int(Answer::BadJson) << int(Kind::Error) << "null"
                                                            << "invalid_result";
  }

  void answers() {
    QFETCH(int, answer);
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(QString, errorCode);
    const nlohmann::ordered_json arguments = {{"key", "a"}, {"n", {1, 2}}};

    int answers = 0;
    MethodResult got;
    invoking = true;
    // The callback captures locals by reference; the test waits for it to run before they go out
    // of scope.
    engine::invokeMethod(kChannel, std::to_string(answer), arguments, [&](MethodResult r) {
      ++answers;
      got = std::move(r);
    });
    invoking = false;
    // Nothing runs inside the call itself, not even the handler.
    QCOMPARE(seen.calls, 0);
    QCOMPARE(answers, 0);

    // QTRY_COMPARE spins the event loop until the answer arrives or the wait times out.
    QTRY_COMPARE(answers, 1);
    QCOMPARE(seen.calls, 1);
    QVERIFY(!seen.insideInvoke);
    // The handler receives the arguments as the dumped JSON text.
    QCOMPARE(QString::fromStdString(seen.arguments), QString::fromStdString(arguments.dump()));
    // Answers come in order: a stray second one would be delivered before the
    // answer to a call made now.
    bool markerAnswered = false;
    engine::invokeMethod(kChannel, std::to_string(int(Answer::SuccessNow)), nullptr,
                         [&](MethodResult) { markerAnswered = true; });
    QTRY_VERIFY(markerAnswered);
    // Still 1: for Twice, the second answer never reached the callback.
    QCOMPARE(answers, 1);
    QCOMPARE(int(got.kind), kind);
    QCOMPARE(QString::fromStdString(got.value.dump()), value);
    QCOMPARE(QString::fromStdString(got.errorCode), errorCode);
  }

  void unknownChannelIsNotImplemented_data() {
    QTest::addColumn<bool>("destroyOwner");
    QTest::newRow("never registered") << false;
    QTest::newRow("its engine is gone") << true;
  }
  // Both rows call a channel with no live handler, either one never registered or one registered
  // on an engine already destroyed.
  void unknownChannelIsNotImplemented() {
    QFETCH(bool, destroyOwner);
    std::string channel = "test/nobody";
    if (destroyOwner) {
      EngineRef other = makeHeadlessEngine();
      EngineRegistrarSetMethodCallHandler(EngineGetPluginRegistrar(other, "Other"), "test/other", handler, nullptr);
      QVERIFY(EngineDestroy(other));
      channel = "test/other";
    }
    int answers = 0;
    MethodResult got;
    // Preset to Success, so the comparison below fails unless the callback set NotImplemented.
    got.kind = Kind::Success;
    engine::invokeMethod(channel, "0", nullptr, [&](MethodResult r) {
      ++answers;
      got = std::move(r);
    });
    QCOMPARE(answers, 0);
    QTRY_COMPARE(answers, 1);
    QCOMPARE(int(got.kind), int(Kind::NotImplemented));
    // The handler registered on the destroyed engine never ran.
    QCOMPARE(seen.calls, 0);
  }

  void awaitableForm() {
    // With no arguments given, the handler sees "null"; waitFor runs the event loop until the late
    // answer arrives.
    auto task = engine::invoke(kChannel, std::to_string(int(Answer::SuccessLater)));
    const MethodResult result = QCoro::waitFor(task);
    QVERIFY(result.ok());
    QCOMPARE(QString::fromStdString(result.value.dump()), R"("late")");
    QCOMPARE(QString::fromStdString(seen.arguments), "null");
  }

  void removingAHandler() {
    // A null handler removes the registration; method "0" would otherwise succeed.
    EngineRegistrarSetMethodCallHandler(EngineGetPluginRegistrar(engine_, "TestPlugin"), kChannel, nullptr, nullptr);
    const MethodResult result = QCoro::waitFor(engine::invoke(kChannel, "0"));
    QCOMPARE(int(result.kind), int(Kind::NotImplemented));
  }

 private:
  EngineRef engine_ = nullptr;
};

QTEST_MAIN(TestEngineChannels)
#include "engine_channels_test.moc"
