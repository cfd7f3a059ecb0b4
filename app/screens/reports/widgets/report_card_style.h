// The look the reports page's cards share: radius 24 on the surface colour
// with a soft shadow.
#pragma once

#include "ui/card.h"

namespace report_style {

// The shadow's room around each panel; the page's grids reach that far past
// their edges so that the panels themselves keep the gaps between them.
inline constexpr int kShadowBlur = 8;

inline void applyCardLook(ui::Card* card) {
  card->setCornerRadius(24);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  card->setShadow([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.shadow, t.isDark() ? 0.25 : 0.05); },
                  kShadowBlur, {0, 4});
}

}  // namespace report_style
