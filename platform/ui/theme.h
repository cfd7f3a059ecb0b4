// Theme data every painted control reads, and the process-wide theme in force.
#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>

namespace ui {

enum class Brightness { Light, Dark };

// Stored as 0, 1, 2.
enum class ThemeMode { System = 0, Light = 1, Dark = 2 };

// The colour roles screens use; 0xAARRGGBB.
struct ColorScheme {
  QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
  QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
  QColor tertiary, onTertiary;
  QColor error, onError, errorContainer, onErrorContainer;
  QColor surface, onSurface, onSurfaceVariant;
  QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
  QColor background, onBackground;
  QColor outline, outlineVariant, shadow, inverseSurface, onInverseSurface;
  // Text colours beyond the Material roles, each readable on the fills it is
  // drawn on: text in the primary's hue on surfaces and pale primary tints
  // (the primary itself is too pale for text on light fills), the one muted
  // colour of captions, hints and quiet icons, text on a primary fill other
  // than the main action buttons, and a filled success notice with its text.
  QColor primaryText, mutedText, onPrimaryText;
  // Placeholder text: lighter than entered text, still 4.5:1 on the field.
  QColor hintText;
  // Marks that carry no text, each 3:1 against what it sits on: a resting
  // field's edge (on the field and on every surface around it), an icon in
  // the primary's hue that is its control's only label (on the surfaces and
  // the primary's faint tints), a quiet icon of that kind, and the unread
  // mark in the secondary's hue.
  QColor fieldEdge, primaryIcon, quietIcon, unreadMark;
  QColor success, onSuccess;
  // The sky accent of ids, counts and today's column (the fill of its
  // tints), its text shade on those tints, and a sky badge deep enough for
  // its white text.
  QColor sky, skyText, skyBadge, onSkyBadge;
  // Filled error and information notices with their text.
  QColor errorNotice, onErrorNotice, infoNotice, onInfoNotice;
  // A chart's hover tooltip and its text.
  QColor chartTip, onChartTip;
  // The status and accent hues that screens draw text in, or white text on,
  // by their 0xAARRGGBB: the shade of each that reads on the cards and on
  // the hue's own faint tints up to 20 % (chips, badges), and the fill of each deep
  // enough for white text (at rest and under its hover ink).
  QHash<QRgb, QColor> tintTexts, whiteTextFills;
  // Those fills dimmed for a busy button: each hue's shade that, drawn at
  // `kDimmedFillOpacity` over the page or a card, still carries white text.
  QHash<QRgb, QColor> dimmedWhiteTextFills;
  static constexpr qreal kDimmedFillOpacity = 0.7;

  // The readable shade of `hue`; a hue the theme does not list is kept.
  QColor tintText(const QColor& hue) const { return tintTexts.value(hue.rgba(), hue); }
  QColor whiteTextFill(const QColor& hue) const { return whiteTextFills.value(hue.rgba(), hue); }
  // Already at `kDimmedFillOpacity`.
  QColor dimmedWhiteTextFill(const QColor& hue) const {
    QColor fill = dimmedWhiteTextFills.value(hue.rgba(), hue);
    fill.setAlphaF(float(kDimmedFillOpacity));
    return fill;
  }
};

struct MainButtonStyle {
  QColor background, foreground;
  int cornerRadius = 12;
  int elevation = 0;
};

struct TextFieldStyle {
  QColor fill;
  int cornerRadius = 12;
  int restBorderWidth = 1;
  QColor restBorder;
  int focusBorderWidth = 2;
  QColor focusBorder;
};

struct ThemeData {
  Brightness brightness = Brightness::Light;
  ColorScheme colorScheme;
  QString fontFamily;
  MainButtonStyle mainButton;
  TextFieldStyle textField;

  bool isDark() const { return brightness == Brightness::Dark; }
};

// The theme in force. Controls read it when they paint and listen to
// `changed` to refresh what they cached.
class Theme : public QObject {
  Q_OBJECT
 public:
  static Theme& instance();
  static const ThemeData& current() { return instance().data_; }
  void setCurrent(const ThemeData& data);

 signals:
  void changed();

 private:
  Theme() = default;
  ThemeData data_;
};

// Whether the operating system currently prefers a dark look.
bool systemPrefersDark();

}  // namespace ui
