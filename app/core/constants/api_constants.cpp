/*
 * Builds the backend addresses from the build setting's host, or from a process-wide override that
 * only tests set, and turns image paths sent by the backend into full addresses under the same
 * root.
 */
#include "core/constants/api_constants.h"

#include "build_settings.h"
#include "core/constants/api_constants_testing.h"

namespace {

// A function-local static, so the override exists before any caller reads it and stays empty until
// a test sets it.
QString& serverUrlOverride() {
  static QString url;
  return url;
}

}  // namespace

void setServerUrlForTesting(const QString& url) { serverUrlOverride() = url; }

QString ApiConstants::serverUrl() {
  if (!serverUrlOverride().isEmpty()) return serverUrlOverride();
  return QStringLiteral("https://") + QString::fromUtf8(build_settings::backendHost());
}

QString ApiConstants::baseUrl() { return serverUrl() + QStringLiteral("/api"); }

std::optional<QString> ApiConstants::formatImageUrl(const std::optional<QString>& path) {
  // Trimming decides emptiness only; the path is otherwise used as received.
  if (!path || path->trimmed().isEmpty()) return std::nullopt;
  if (path->startsWith(QStringLiteral("http://")) || path->startsWith(QStringLiteral("https://"))) {
    return *path;
  }
  // One leading slash is dropped so that "/uploads/a.png" and "uploads/a.png" both give
  // serverUrl() + "/uploads/a.png".
  const QString rest = path->startsWith(QLatin1Char('/')) ? path->mid(1) : *path;
  return serverUrl() + QLatin1Char('/') + rest;
}
