/*
 * Calls apply once right away so new controls start themed, then on each Theme::changed; the
 * connection ends with context.
 */
#include "ui/theme_binding.h"

#include <QObject>

namespace ui {

void bindTheme(QObject* context, std::function<void(const ThemeData&)> apply) {
  apply(Theme::current());
  QObject::connect(&Theme::instance(), &Theme::changed, context,
                   [apply = std::move(apply)] { apply(Theme::current()); });
}

}  // namespace ui
