/*
 * Maps Material icon names to code points in the bundled icon font and renders them as text,
 * pixmaps or icons. `codepoint` is the single lookup that `glyph`, `pixmap` and `icon` build on: a
 * binary search over a name-sorted table, then a retry with a style suffix stripped. A name that
 * still misses gives code point 0, an empty glyph and a transparent pixmap, and is logged once per
 * process.
 */
#include "ui/material_icons.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include <QGuiApplication>
#include <QPainter>
#include <QtDebug>

namespace ui {

namespace {

struct Entry {
  std::string_view name;
  char32_t codepoint;
};

constexpr Entry kEntries[] = {
#include "ui/material_icon_codepoints.inc"
};

// Needs `kEntries` sorted by name in ascending byte order, because `std::lower_bound` assumes it.
// An unsorted table makes names miss. A miss returns 0, so 0 can never be a real entry.
char32_t lookup(std::string_view name) {
  const auto* end = std::end(kEntries);
  const auto* it =
      std::lower_bound(std::begin(kEntries), end, name, [](const Entry& e, std::string_view n) { return e.name < n; });
  return it != end && it->name == name ? it->codepoint : 0;
}

}  // namespace

QString MaterialIcons::family() { return QStringLiteral("Material Icons"); }

char32_t MaterialIcons::codepoint(QStringView name) {
  const QByteArray latin = name.toLatin1();
  std::string_view key(latin.constData(), size_t(latin.size()));
  if (char32_t found = lookup(key)) return found;
  for (std::string_view suffix : {"_outlined", "_rounded", "_sharp"}) {
    // The length check keeps a bare "_sharp" from being stripped down to an empty key. For
    // example, "lock_outlined" drops 9 characters and is looked up again as "lock".
    if (key.size() > suffix.size() && key.ends_with(suffix)) {
      if (char32_t found = lookup(key.substr(0, key.size() - suffix.size()))) return found;
    }
  }
  // Once per name, so a typo shows in the debug log without flooding it.
  static std::set<QString> reported;
  if (reported.insert(name.toString()).second) qWarning() << "unknown Material icon" << name;
  return 0;
}

QString MaterialIcons::glyph(QStringView name) {
  const char32_t cp = codepoint(name);
  if (cp == 0) return {};
  return QString::fromUcs4(&cp, 1);
}

QFont MaterialIcons::font(int pixelSize) {
  QFont font(family());
  // A pixel size below 1 is raised to 1, so a zero or negative size still gives a usable font.
  font.setPixelSize(std::max(1, pixelSize));
  // No merging stops Qt from drawing a missing glyph from some other font.
  font.setStyleStrategy(QFont::NoFontMerging);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QPixmap MaterialIcons::pixmap(QStringView name, const QColor& color, int size, qreal dpr) {
  // The backing store is in device pixels. At size 24 and ratio 2 it is 48×48, and it still
  // reports 24×24 logical pixels.
  QPixmap pm(QSize(size, size) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  const QString text = glyph(name);
  if (text.isEmpty()) return pm;
  QPainter p(&pm);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font(size));
  p.setPen(color);
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, text);
  return pm;
}

QIcon MaterialIcons::icon(QStringView name, const QColor& color, int size) {
  QIcon icon;
  // Without an application object, the ratio falls back to 1.
  const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  icon.addPixmap(pixmap(name, color, size, dpr));
  return icon;
}

}  // namespace ui
