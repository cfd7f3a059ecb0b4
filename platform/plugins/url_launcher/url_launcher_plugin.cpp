/*
 * Answers "launch" by opening an address in the system's default program after acceptedUrl()
 * narrows it to local paths, local file addresses and http(s) addresses with a host.
 */
#include "url_launcher_plugin.h"

#include <QDesktopServices>
#include <QDir>

#include "engine_app.h"
#include "native_plugins.h"

QUrl UrlLauncherPlugin::acceptedUrl(const QString& text) {
  if (QDir::isAbsolutePath(text)) return QUrl::fromLocalFile(text);
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // A web address needs a host, so "http:page" is refused.
  if ((scheme == "http" || scheme == "https") && !url.host().isEmpty()) return url;
  // A file address naming another machine is a network share, not a local file.
  const bool localHost = url.host().isEmpty() || url.host() == "localhost";
  if (scheme == "file" && localHost && !url.toLocalFile().isEmpty()) return url;
  return {};
}

void UrlLauncherPlugin::handle(const MethodCall& call) {
  if (call.method() != "launch") return call.notImplemented();
  const auto text = call.text("url");
  if (!text) return call.badArguments("\"url\" must be a text");
  const QUrl url = acceptedUrl(*text);
  // A refused address answers false, just as when the system cannot open it.
  call.success(url.isValid() && QDesktopServices::openUrl(url));
}

extern "C" void UrlLauncherPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  registerPlugin<UrlLauncherPlugin>(registrar, engine::channels::kUrlLauncher);
}
