// The application's side of the engine: the root and the assets.
#include "engine_app.h"

#include <QDir>

#include "engine.h"
#include "engine_view.h"
#include "view_controller.h"

namespace engine {

// With no engine alive the root has nowhere to go and is deleted. Otherwise a controller with a
// view takes it, and a headless engine keeps it.
void runApp(QWidget* root) {
  Engine* current = Engine::current();
  if (current == nullptr) {
    qWarning("engine: runApp without an engine");
    delete root;
    return;
  }
  if (ViewController* controller = current->controller(); controller && controller->view()) {
    controller->view()->setRoot(root);
  } else {
    current->keepRoot(root);
  }
}

// Falls back to data/assets beside the program when there is no engine or its path is empty.
// cleanPath folds "a//b" or "x/../y" in the key.
QString assetPath(const QString& key) {
  Engine* current = Engine::current();
  QString folder = current ? current->assetsPath() : QString();
  if (folder.isEmpty()) folder = Engine::resolvePath("data/assets");
  if (key.isEmpty()) return folder;
  return QDir::cleanPath(folder + QLatin1Char('/') + key);
}

}  // namespace engine
