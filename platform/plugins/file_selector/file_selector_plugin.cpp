#include "file_selector_plugin.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "engine_app.h"
#include "native_plugins.h"

namespace {

const QString kImageFilter =
    QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)");

}  // namespace

void FileSelectorPlugin::handle(const MethodCall& call) {
  if (call.method() != "pickImage") return call.notImplemented();
  const QString path =
      QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(), kImageFilter);
  if (path.isEmpty()) return call.success(nullptr);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return call.error("unreadable", file.errorString().toStdString());
  }
  const QByteArray bytes = file.readAll();
  call.success({{"path", path.toStdString()},
                {"name", QFileInfo(path).fileName().toStdString()},
                {"bytes", bytes.toBase64().toStdString()}});
}

extern "C" void FileSelectorPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  registerPlugin<FileSelectorPlugin>(registrar, engine::channels::kFileSelector);
}
