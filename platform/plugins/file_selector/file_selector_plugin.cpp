#include "file_selector_plugin.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "engine_app.h"
#include "native_plugins.h"

namespace {

const QString kImageFilter = QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)");

}  // namespace

void FileSelectorPlugin::handle(const MethodCall& call) {
  if (call.method() != "pickImage") return call.notImplemented();
  const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(), kImageFilter);
  if (path.isEmpty()) return call.success(nullptr);
  // The path only: whoever sends the file streams it from disk, so a large
  // one picked by mistake is neither read nor copied here.
  call.success({{"path", path.toStdString()}, {"name", QFileInfo(path).fileName().toStdString()}});
}

extern "C" void FileSelectorPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  registerPlugin<FileSelectorPlugin>(registrar, engine::channels::kFileSelector);
}
