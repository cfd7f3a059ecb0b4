#include "theme/app_theme.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "core/providers/theme_provider.h"

namespace {

// A tone of the seed's hue: lightness 0 (black) to 100 (white), the seed's
// saturation scaled down for the quiet roles.
QColor tone(QColor seed, int lightness, qreal saturationScale = 1.0) {
  float h, s, l, a;
  seed.getHslF(&h, &s, &l, &a);
  return QColor::fromHslF(h < 0 ? 0 : h, qBound<float>(0, s * saturationScale, 1), lightness / 100.0f);
}

double linearChannel(double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// WCAG relative luminance of an opaque colour, 0 to 1. The shade searches
// try thousands of whole-channel colours: their channels come from a table
// worked out the same way, so the figures are the same to the last bit.
double relativeLuminance(const QColor& c) {
  if (c.spec() != QColor::Rgb) {
    return 0.2126 * linearChannel(c.redF()) + 0.7152 * linearChannel(c.greenF()) + 0.0722 * linearChannel(c.blueF());
  }
  // redF() and its siblings: the 16-bit channel over USHRT_MAX, in float.
  const auto fraction = [](int value16) { return value16 / float(USHRT_MAX); };
  static const std::array<double, 256> wholeChannels = [&fraction] {
    std::array<double, 256> values{};
    for (int i = 0; i < 256; ++i) values[std::size_t(i)] = linearChannel(fraction(i * 257));
    return values;
  }();
  const QRgba64 v = c.rgba64();
  const auto channel = [&fraction](quint16 value) {
    return value % 257 == 0 ? wholeChannels[value / 257] : linearChannel(fraction(value));
  };
  return 0.2126 * channel(v.red()) + 0.7152 * channel(v.green()) + 0.0722 * channel(v.blue());
}

double luminanceContrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

// `top` at `opacity` over the opaque `below`.
QColor tintOver(const QColor& top, qreal opacity, const QColor& below) {
  const auto mix = [opacity](float t, float b) { return t * float(opacity) + b * float(1 - opacity); };
  return QColor::fromRgbF(mix(top.redF(), below.redF()), mix(top.greenF(), below.greenF()),
                          mix(top.blueF(), below.blueF()));
}

// The first of `count` steps for which `reads` holds, or `count` when none
// does. `reads` must never fail again once it has held: then halving finds
// what walking the steps one by one would, in a dozen looks, not a thousand.
template <class Reads>
int firstReadingStep(int count, const Reads& reads) {
  int low = 0, high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (reads(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// `shade` itself when `reads` holds for it, else the first of the shades a
// thousandth of lightness darker each (same hue and saturation, rounded to
// whole channels, as drawn) for which it does, or the darkest of them. A
// darker fill only reads better under light text, so the steps are halved.
template <class Reads>
QColor deepenUntil(const QColor& shade, const Reads& reads) {
  if (reads(shade)) return shade;
  const float h = std::max(0.0f, shade.hslHueF()), s = shade.hslSaturationF();
  std::vector<float> lightnesses;  // summed as a walk down them would
  for (float lightness = shade.lightnessF(); lightness > 0; lightness -= 0.001f) lightnesses.push_back(lightness);
  if (lightnesses.empty()) return shade;
  const auto shadeAt = [&](int index) {
    return QColor::fromRgb(QColor::fromHslF(h, s, lightnesses[std::size_t(index)]).rgb());
  };
  const int count = int(lightnesses.size());
  return shadeAt(std::min(firstReadingStep(count, [&](int index) { return reads(shadeAt(index)); }), count - 1));
}

// A notice's fill deepened in its own hue until white text, and the
// description's translucent white (220/255), read on it.
QColor noticeFill(QRgb fill) {
  const QColor white(0xFFFFFFFF);
  QColor shade = QColor::fromRgba(fill);
  const float hue = std::max(0.0f, shade.hslHueF()), saturation = shade.hslSaturationF();
  for (float lightness = shade.lightnessF(); lightness > 0; lightness -= 0.001f) {
    shade = QColor::fromRgb(QColor::fromHslF(hue, saturation, lightness).rgb());  // whole channels, as drawn
    if (AppTheme::contrast(white, shade) >= AppTheme::kBodyTextContrast &&
        AppTheme::contrast(tintOver(white, 220 / 255.0, shade), shade) >= AppTheme::kBodyTextContrast) {
      break;
    }
  }
  return shade;
}

// The hues drawn as text on the cards and on their own faint tints: the
// greens, reds, ambers and blues of the status, type and trend chips, of
// the notices and destructive actions, the tooth conditions' colours, the
// orange of an unassigned doctor, and the greys of captions and of a status
// without a colour of its own.
constexpr QRgb kTintedHues[] = {0xFF10B981, 0xFF4CAF50, 0xFF22C55E, 0xFF388E3C, 0xFF69F0AE, 0xFFEF4444,
                                0xFFF44336, 0xFFE53935, 0xFFD32F2F, 0xFFFF5252, 0xFFF59E0B, 0xFFFF9800,
                                0xFFFB8C00, 0xFF2196F3, 0xFF3B82F6, 0xFF8B5CF6, 0xFF06B6D4, 0xFFEC4899,
                                0xFF14B8A6, 0xFF6B7280, 0xFF64748B, 0xFF9E9E9E, 0xFFEF5350};
// The hues of filled buttons and notices with white text: the sky of the
// chart and invoice actions, the greens of completing a visit and of a
// success notice, the reds of a failure notice and of a destructive action,
// the indigo of the report's download, the tooth conditions' colours (a
// tooth's number chip, its recorded surfaces) and the dashboard's avatars.
constexpr QRgb kWhiteTextHues[] = {0xFF0EA5E9, 0xFF10B981, 0xFF4CAF50, 0xFFF44336, 0xFFE53935, 0xFF6366F1,
                                   0xFFEF4444, 0xFF3B82F6, 0xFFF59E0B, 0xFF6B7280, 0xFF8B5CF6, 0xFF06B6D4,
                                   0xFFEC4899, 0xFF14B8A6, 0xFF0284C7, 0xFF0D9488, 0xFFF97316};

// Each status hue's text shade on the cards and on its tints over them (up
// to 20 %, a chosen condition's chip), and each button hue's fill for white
// text.
void addStatusRoles(ui::ColorScheme& c) {
  const QList<QColor> cards = {c.surface, c.background, c.surfaceContainerLowest, c.surfaceContainerLow,
                               c.surfaceContainerHigh};
  for (QRgb hue : kTintedHues) {
    QList<QColor> fills = cards;
    for (const QColor& card : cards) fills.append(tintOver(QColor::fromRgba(hue), 0.2, card));
    c.tintTexts.insert(hue, AppTheme::textShade(QColor::fromRgba(hue), fills));
  }
  for (QRgb hue : kWhiteTextHues) {
    c.whiteTextFills.insert(hue, AppTheme::fillUnderWhite(QColor::fromRgba(hue)));
    c.dimmedWhiteTextFills.insert(
        hue, AppTheme::fillUnderWhite(QColor::fromRgba(hue), ui::ColorScheme::kDimmedFillOpacity, cards));
  }
}

// The roles of the sky accent and the filled notices over `surface` (the
// cards they sit on) and `background` (the page).
void addAccentRoles(ui::ColorScheme& c, const QColor& surface, const QColor& background) {
  const QColor sky(QRgb(AppTheme::kSky));
  const QColor white(0xFFFFFFFF);
  c.sky = sky;
  // Its tints reach 16 % (today's column in the dark theme).
  c.skyText =
      AppTheme::textShade(sky, {surface, background, tintOver(sky, 0.16, surface), tintOver(sky, 0.16, background)});
  c.skyBadge = AppTheme::textShade(sky, {white});
  c.onSkyBadge = white;
  c.errorNotice = noticeFill(0xFFEF4444);
  c.onErrorNotice = white;
  c.infoNotice = noticeFill(0xFF3B82F6);
  c.onInfoNotice = white;
}

// The text roles both themes derive alike from their surfaces, and the main
// button, which is the same sky blue with white text in both.
void addSharedTextRoles(ui::ThemeData& t) {
  ui::ColorScheme& c = t.colorScheme;
  c.mutedText = c.onSurfaceVariant;
  c.onPrimaryText = tone(QColor(QRgb(AppTheme::kSeed)), 10);
  // The toast green deepened in its own hue until white text, and the
  // description's translucent white, read on it.
  c.success = QColor(0xFF157839);
  c.onSuccess = QColor(0xFFFFFFFF);
  addAccentRoles(c, c.surface, c.background);
  addStatusRoles(c);
  // Slate on white, and white on slate in the dark theme.
  const QColor slate(0xFF1E293B), white(0xFFFFFFFF);
  c.chartTip = t.isDark() ? slate : white;
  c.onChartTip = t.isDark() ? white : slate;
}

// The roles of controls, once the surfaces and the field's fill are set: the
// main button keeps the brand fill under a dark label (white on it is
// 1.85:1), a resting field's edge and the icons that are a control's only
// label reach 3:1 on everything around them, and hints sit between the
// muted text and the surfaces, still 4.5:1.
void addControlRoles(ui::ThemeData& t, const QColor& hintStart, const QColor& quietStart) {
  ui::ColorScheme& c = t.colorScheme;
  const QList<QColor> surfaces = {
      t.textField.fill,      c.surface,          c.background,           c.surfaceContainerLowest,
      c.surfaceContainerLow, c.surfaceContainer, c.surfaceContainerHigh, c.surfaceContainerHighest};
  c.fieldEdge = AppTheme::textShade(t.textField.restBorder, surfaces, AppTheme::kLargeTextContrast);
  t.textField.restBorder = c.fieldEdge;
  c.hintText = AppTheme::textShade(hintStart, surfaces);
  c.quietIcon = AppTheme::textShade(quietStart, surfaces, AppTheme::kLargeTextContrast);
  // The selected sidebar entry and the icon boxes tint the primary up to 20 %.
  QList<QColor> primaryFills = surfaces;
  for (const QColor& below : {c.surface, c.background}) primaryFills.append(tintOver(c.primary, 0.2, below));
  c.primaryIcon = AppTheme::textShade(c.primary, primaryFills, AppTheme::kLargeTextContrast);
  c.unreadMark = AppTheme::textShade(c.secondary, surfaces, AppTheme::kLargeTextContrast);
  t.mainButton = {c.primary, c.onPrimaryText, 12, 0};
}

ui::ThemeData buildLight() {
  const QColor seed(QRgb(AppTheme::kSeed));
  const QColor yellow(QRgb(AppTheme::kSecondary));
  ui::ThemeData t;
  t.brightness = ui::Brightness::Light;
  t.fontFamily = "Outfit";
  ui::ColorScheme& c = t.colorScheme;
  c.primary = QColor(QRgb(AppTheme::kPrimary));
  c.onPrimary = tone(seed, 100);
  c.primaryContainer = tone(seed, 90);
  c.onPrimaryContainer = tone(seed, 10);
  c.secondary = yellow;
  c.onSecondary = tone(yellow, 10);
  c.secondaryContainer = tone(yellow, 90);
  c.onSecondaryContainer = tone(yellow, 10);
  // Tertiary: the seed's hue turned by 60 degrees.
  c.tertiary = tone(QColor::fromHslF(std::fmod(seed.hslHueF() + 1.0f / 6, 1.0f), seed.hslSaturationF(), 0.5f), 40);
  c.onTertiary = tone(seed, 100);
  c.error = QColor(0xFFBA1A1A);
  c.onError = QColor(0xFFFFFFFF);
  c.errorContainer = QColor(0xFFFFDAD6);
  c.onErrorContainer = QColor(0xFF410002);
  c.surface = QColor(0xFFFFFFFF);
  c.onSurface = tone(seed, 10, 0.1);
  c.onSurfaceVariant = tone(seed, 30, 0.15);
  c.surfaceContainerLowest = QColor(0xFFFFFFFF);
  c.surfaceContainerLow = tone(seed, 96, 0.2);
  c.surfaceContainer = tone(seed, 94, 0.2);
  c.surfaceContainerHigh = tone(seed, 92, 0.2);
  c.surfaceContainerHighest = tone(seed, 90, 0.2);
  c.background = tone(seed, 98, 0.2);
  c.onBackground = tone(seed, 10, 0.1);
  c.outline = tone(seed, 50, 0.15);
  c.outlineVariant = tone(seed, 80, 0.15);
  c.shadow = QColor(0xFF000000);
  c.inverseSurface = tone(seed, 20, 0.1);
  c.onInverseSurface = tone(seed, 95, 0.1);
  // The primary's hue and saturation at lightness 34: 4.5:1 on white and on
  // the pale primary tints (up to the primary container).
  c.primaryText = QColor(0xFF196F91);
  addSharedTextRoles(t);
  t.textField = {QColor(0xFFFFFFFF), 12, 1, QColor(0xFFEEEEEE), 2, QColor(0xFF7BC9E8)};
  addControlRoles(t, tone(seed, 70, 0.15), tone(seed, 70, 0.15));
  return t;
}

ui::ThemeData buildDark() {
  const QColor seed(QRgb(AppTheme::kSeed));
  const QColor yellow(QRgb(AppTheme::kSecondary));
  ui::ThemeData t;
  t.brightness = ui::Brightness::Dark;
  t.fontFamily = "Outfit";
  ui::ColorScheme& c = t.colorScheme;
  c.primary = QColor(0xFF7BC9E8);
  c.onPrimary = QColor(0xFFFFFFFF);
  c.primaryContainer = tone(seed, 30);
  c.onPrimaryContainer = tone(seed, 90);
  c.secondary = QColor(0xFFFFD66B);
  c.onSecondary = QColor(0xFF000000);
  c.secondaryContainer = tone(yellow, 30);
  c.onSecondaryContainer = tone(yellow, 90);
  c.tertiary = tone(seed, 80);
  c.onTertiary = tone(seed, 20);
  c.error = QColor(0xFFCF6679);
  c.onError = QColor(0xFF000000);
  c.errorContainer = QColor(0xFF93000A);
  c.onErrorContainer = QColor(0xFFFFDAD6);
  c.surface = QColor(0xFF1A1A1A);
  c.onSurface = QColor(0xFFFFFFFF);
  c.onSurfaceVariant = QColor(0xFF94A3B8);
  c.surfaceContainerLowest = QColor(0xFF0A0A0A);
  c.surfaceContainerLow = QColor(0xFF141414);
  c.surfaceContainer = QColor(0xFF0D0D0D);
  c.surfaceContainerHigh = QColor(0xFF222222);
  c.surfaceContainerHighest = QColor(0xFF2A2A2A);
  c.background = QColor(0xFF121212);
  c.onBackground = QColor(0xFFFFFFFF);
  c.outline = QColor(0xFF64748B);
  c.outlineVariant = QColor(0xFF334155);
  c.shadow = QColor(0xFF000000);
  c.inverseSurface = QColor(0xFFE5E5E5);
  c.onInverseSurface = QColor(0xFF1A1A1A);
  // The primary reads on the dark surfaces (9:1 on 0xFF1A1A1A) but not on
  // its own deepest tint, 25 % over a booked schedule cell (14 % over the
  // high container): lightened in its hue just enough for that.
  c.primaryText = AppTheme::textShade(
      c.primary,
      {c.surface, c.background, tintOver(c.primary, 0.25, tintOver(c.primary, 0.14, c.surfaceContainerHigh))});
  addSharedTextRoles(t);
  // A resting field sits on cards of its own fill: an outline in the slate
  // of the quiet lines shows its edge.
  t.textField = {QColor(0xFF1A1A1A), 12, 1, c.outlineVariant, 2, QColor(0xFF7BC9E8)};
  addControlRoles(t, c.outline, c.outlineVariant);
  return t;
}

}  // namespace

const ui::ThemeData& AppTheme::lightTheme() {
  static const ui::ThemeData theme = buildLight();
  return theme;
}

const ui::ThemeData& AppTheme::darkTheme() {
  static const ui::ThemeData theme = buildDark();
  return theme;
}

QColor AppTheme::fillUnderWhite(const QColor& hue) {
  const QColor white(0xFFFFFFFF);
  const double whiteLuminance = relativeLuminance(white);
  const auto reads = [&](const QColor& fill) {
    return luminanceContrast(whiteLuminance, relativeLuminance(fill)) >= AppTheme::kBodyTextContrast &&
           luminanceContrast(whiteLuminance, relativeLuminance(tintOver(white, 0.12, fill))) >=
               AppTheme::kBodyTextContrast;
  };
  return deepenUntil(QColor::fromRgb(hue.rgb()), reads);
}

QColor AppTheme::fillUnderWhite(const QColor& hue, qreal opacity, const QList<QColor>& below) {
  const QColor white(0xFFFFFFFF);
  const auto reads = [&](const QColor& fill) {
    return std::all_of(below.begin(), below.end(), [&](const QColor& b) {
      return AppTheme::contrast(white, tintOver(fill, opacity, b)) >= AppTheme::kBodyTextContrast;
    });
  };
  return deepenUntil(QColor::fromRgb(hue.rgb()), reads);
}

double AppTheme::contrast(const QColor& a, const QColor& b) {
  return luminanceContrast(relativeLuminance(a), relativeLuminance(b));
}

QColor AppTheme::textShade(const QColor& hue, const QList<QColor>& fills, double ratio) {
  // The themes are built before the first frame: each luminance is worked out once.
  std::vector<double> fillLuminances;
  fillLuminances.reserve(std::size_t(fills.size()));
  for (const QColor& fill : fills) fillLuminances.push_back(relativeLuminance(fill));
  const auto readsOnAll = [&](const QColor& text) {
    const double textLuminance = relativeLuminance(text);
    return std::all_of(fillLuminances.begin(), fillLuminances.end(),
                       [&](double fill) { return luminanceContrast(textLuminance, fill) >= ratio; });
  };
  if (fills.isEmpty() || readsOnAll(hue)) return hue;
  // Away from the fills: darker when they are lighter than the hue.
  double fillLightness = 0;
  for (const QColor& fill : fills) fillLightness += fill.lightnessF();
  const bool darker = fillLightness / double(fills.size()) > hue.lightnessF();
  const float h = std::max(0.0f, hue.hslHueF()), s = hue.hslSaturationF();
  // Steps of 1/1000 of the lightness; each shade rounded to whole channels, as drawn.
  const float start = hue.lightnessF();
  const auto lightnessAt = [&](int step) { return start + (darker ? -1.0f : 1.0f) * float(step) / 1000.0f; };
  int steps = 0;
  while (steps < 1000 && lightnessAt(steps + 1) >= 0 && lightnessAt(steps + 1) <= 1) ++steps;
  const auto shadeAt = [&](int index) {  // steps 1 to `steps`, as 0 to steps - 1
    return QColor::fromRgb(QColor::fromHslF(h, s, lightnessAt(index + 1)).rgb());
  };
  const QColor none = darker ? QColor(Qt::black) : QColor(Qt::white);
  if (steps == 0) return none;
  // When every fill is on the far side of the first step, each step only
  // reads better; otherwise a step can leave one fill behind while it nears
  // another, and the steps are walked one by one.
  const double firstLuminance = relativeLuminance(shadeAt(0));
  const bool away = std::all_of(fillLuminances.begin(), fillLuminances.end(),
                                [&](double fill) { return darker ? firstLuminance <= fill : firstLuminance >= fill; });
  if (away) {
    const int first = firstReadingStep(steps, [&](int index) { return readsOnAll(shadeAt(index)); });
    return first < steps ? shadeAt(first) : none;
  }
  QRgb refused = 0;  // no opaque shade
  for (int index = 0; index < steps; ++index) {
    const QColor shade = shadeAt(index);
    if (shade.rgb() == refused) continue;  // neighbouring steps often round alike
    if (readsOnAll(shade)) return shade;
    refused = shade.rgb();
  }
  return none;
}

ui::ThemeMode AppTheme::toolkitMode(AppThemeMode mode) {
  switch (mode) {
    case AppThemeMode::Light: return ui::ThemeMode::Light;
    case AppThemeMode::Dark: return ui::ThemeMode::Dark;
    case AppThemeMode::System: break;
  }
  return ui::ThemeMode::System;
}
