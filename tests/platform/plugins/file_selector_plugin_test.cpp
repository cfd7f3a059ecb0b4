// The image picker: an open-file dialog for image files; the picked file comes
// back with its path and its own name, unread; a cancel as null.
#include <sys/stat.h>

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "native_plugins.h"
#include "plugin_test_engine.h"

namespace {

// Acts on the picker's dialog as a user would, once it is open.
void whenDialogOpens(std::function<void(QFileDialog*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      if (dialog && dialog->isVisible()) {
        poll->deleteLater();
        poll->stop();
        act(dialog);
        return;
      }
    }
  });
  poll->start(10);
}

// The file-name patterns the dialog's filters allow.
QStringList patterns(const QFileDialog* dialog) {
  QStringList all;
  for (const QString& filter : dialog->nameFilters()) {
    const auto inside = QRegularExpression(R"(\(([^)]*)\))").match(filter);
    all += (inside.hasMatch() ? inside.captured(1) : filter).split(' ', Qt::SkipEmptyParts);
  }
  return all;
}

}  // namespace

class TestFileSelectorPlugin : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(engine_.ok());
    FileSelectorPluginRegisterWithRegistrar(engine_.registrar(FILE_SELECTOR_PLUGIN_NAME));
    // The toolkit's own dialog, the same on every desktop.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  }

  void picksAnImage() {
    QTemporaryDir folder;
    const QString path = folder.filePath("photo of me.png");
    const QByteArray bytes("\x89PNG\r\n\x1a\n\x00\xff bytes", 16);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    QStringList allowed;
    whenDialogOpens([&](QFileDialog* dialog) {
      allowed = patterns(dialog);
      dialog->setDirectory(folder.path());
      dialog->selectFile(path);
      QMetaObject::invokeMethod(dialog, "accept");  // as the Open button does
    });
    const auto result = PluginTestEngine::call(engine::channels::kFileSelector, "pickImage", {});
    QVERIFY2(result.ok(), result.errorMessage.c_str());
    QCOMPARE(QString::fromStdString(result.value.value("path", "")), path);
    QCOMPARE(QString::fromStdString(result.value.value("name", "")), "photo of me.png");
    QCOMPARE(result.value.size(), 2u);  // no copy of the file's bytes

    // Limited to images.
    QVERIFY(QDir::match(allowed, "x.png") && QDir::match(allowed, "x.jpg"));
    QVERIFY(!QDir::match(allowed, "x.txt"));
    QVERIFY(!QDir::match(allowed, "x"));
  }

  // Picking never reads the file: a pipe, whose opening would wait for a
  // writer that never comes, is answered at once.
  void thePickedFileIsNotRead() {
    QTemporaryDir folder;
    const QString path = folder.filePath("scan.png");
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    whenDialogOpens([&](QFileDialog* dialog) {
      dialog->setDirectory(folder.path());
      dialog->selectFile(path);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto result = PluginTestEngine::call(engine::channels::kFileSelector, "pickImage", {});
    QVERIFY2(result.ok(), result.errorMessage.c_str());
    QCOMPARE(QString::fromStdString(result.value.value("path", "")), path);
  }

  void cancelIsNull() {
    whenDialogOpens([](QFileDialog* dialog) { dialog->reject(); });
    const auto result = PluginTestEngine::call(engine::channels::kFileSelector, "pickImage", {});
    QVERIFY(result.ok());
    QVERIFY(result.value.is_null());
  }

 private:
  PluginTestEngine engine_;
};

QTEST_MAIN(TestFileSelectorPlugin)
#include "file_selector_plugin_test.moc"
