/*
 * Turns identifiers into single percent-encoded path segments and joins them into request paths,
 * refusing empty, "." and ".." identifiers.
 */
#include "core/services/api_path.h"

#include <QUrl>

std::optional<QString> pathSegment(const QString& id) {
  if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..")) return std::nullopt;
  // toPercentEncoding keeps exactly the unreserved set and encodes the rest.
  return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

std::optional<QString> pathWithId(QStringView prefix, const QString& id, QStringView suffix) {
  const auto segment = pathSegment(id);
  // A refused identifier gives no path at all, not the bare prefix.
  if (!segment) return std::nullopt;
  return prefix.toString() + QLatin1Char('/') + *segment + suffix.toString();
}
