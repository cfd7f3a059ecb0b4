// Every text colour the themes pair with a fill reads on it by the WCAG rule,
// in both themes: the roles, the status hues' shades on their tints and the
// fills under white text; the marks without text (a field's edge, an icon
// that is a control's only label, the unread dot) stand out 3:1 on what they
// sit on; hints read yet are lighter than entered text; the shade searches
// find what walking every step finds; and a resting field shows its edge.
#include <functional>
#include <vector>

#include <QList>
#include <QRandomGenerator>
#include <QTest>

#include "core/dashboard/recent_appointments.h"
#include "core/schedule/appointment_details_rules.h"
#include "screens/appointments/widgets/admin_availability_dialog.h"
#include "screens/appointments/widgets/appointment_details_dialog.h"
#include "screens/appointments/widgets/tooth_strip.h"
#include "screens/dental_chart/widgets/tooth_carousel_page.h"
#include "screens/dental_chart/widgets/tooth_render_widget.h"
#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "screens/doctors/widgets/action_icon.h"
#include "screens/patients/widgets/patient_card_delegate.h"
#include "screens/patients/widgets/patient_row_delegate.h"
#include "screens/reports/widgets/report_export_button.h"
#include "screens/reports/widgets/report_stat_card.h"
#include "tables/appointment_table_model.h"
#include "tables/invoice_texts.h"
#include "tables/patient_texts.h"
#include "theme/app_theme.h"
#include "ui/theme.h"
#include "wcag_contrast.h"
#include "widgets/confirm_dialog.h"
#include "widgets/form_error_box.h"

namespace {

using Pick = std::function<QColor(const ui::ThemeData&)>;

struct Pair {
  const char* name;
  Pick text;
  Pick fill;
  double needed;
};

QColor tint(const QColor& colour, qreal opacity, const QColor& below) {
  QColor top = colour;
  top.setAlphaF(float(opacity));
  return wcag::over(top, below);
}

// A booked cell of the schedule grid.
QColor bookedCell(const ui::ThemeData& t) {
  const ui::ColorScheme& c = t.colorScheme;
  return t.isDark() ? tint(c.primary, 0.14, c.surfaceContainerHigh) : tint(c.primary, 0.06, QColor(Qt::white));
}

// The cards that status chips, badges and coloured texts sit on.
QList<QColor> cards(const ui::ThemeData& t) {
  const ui::ColorScheme& c = t.colorScheme;
  return {c.surface, c.background, c.surfaceContainerLowest, c.surfaceContainerLow, c.surfaceContainerHigh};
}

struct Hue {
  const char* name;
  QColor hue;
};

// The hues the screens draw text in on their tints, as the screens take them.
std::vector<Hue> tintedHues() {
  std::vector<Hue> hues = {
      {"rising trend", QColor::fromRgba(ReportStatCard::kRising)},
      {"falling trend", QColor::fromRgba(ReportStatCard::kFalling)},
      {"unassigned doctor", AppointmentTableModel::unassignedColor()},
      {"tooth chip", ToothStrip::kAmber},
      {"notes caption", AppointmentDetailsDialog::kNotesAmber},
      {"pain severity", AppointmentDetailsDialog::kSeverityRed},
      {"form error", QColor::fromRgba(FormErrorBox::kRed)},
      {"chart not loaded", QColor(0xFFF44336)},
      {"chart reset", QColor(0xFFE53935)},
      {"manage availability", QColor(0xFFEF4444)},
      {"logout", QColor(0xFFFF5252)},
      {"system online", QColor(0xFF22C55E)},
      {"patients table's complete", QColor::fromRgba(PatientRowDelegate::kCompleteColor)},
      {"patients table's delete", QColor::fromRgba(PatientRowDelegate::kDeleteColor)},
      {"summary tag", QColor(0xFF4CAF50)},
      {"table captions", QColor(0xFF9E9E9E)},
      {"revenue period chip", QColor(0xFF64748B)},
      {"dashboard rising, light", QColor(0xFF388E3C)},
      {"dashboard rising, dark", QColor(0xFF69F0AE)},
      {"dashboard falling, light", QColor(0xFFD32F2F)},
      {"missing tooth's mark", QColor::fromRgba(ToothRenderWidget::kMissingMark)},
      {"extracted tooth's caption", QColor::fromRgba(ToothCarouselPage::kExtractedGrey)},
  };
  for (ToothCondition condition : tooth_vocabulary::conditions()) {
    hues.push_back({"tooth condition", tooth_vocabulary::colour(condition)});
  }
  for (const char* status : {"completed", "cancelled", "in progress", "scheduled"}) {
    hues.push_back({status, AppointmentTableModel::statusColor(QString::fromLatin1(status))});
  }
  for (const char* status : {"completed", "scheduled", "in progress", "cancelled", "pending"}) {
    hues.push_back({status, appointment_details::statusColor(QString::fromLatin1(status))});
  }
  for (const char* status : {"active", "inactive", "new"}) {
    hues.push_back({status, patient_texts::statusColor(QString::fromLatin1(status))});
  }
  for (InvoiceStatus status :
       {InvoiceStatus::paid, InvoiceStatus::pending, InvoiceStatus::overdue, InvoiceStatus::cancelled}) {
    hues.push_back({"invoice", invoice_texts::statusColor(status)});
  }
  return hues;
}

// The hues of filled buttons and notices with white text.
std::vector<Hue> whiteTextHues() {
  std::vector<Hue> hues = {{"patient's chart", QColor::fromRgba(PatientCardDelegate::kChartColor)},
                           {"patient's complete", QColor::fromRgba(PatientCardDelegate::kCompleteColor)},
                           {"booking's odontogram", AppointmentDetailsDialog::kChartBlue},
                           {"booking's complete visit", AppointmentDetailsDialog::kCompleteGreen},
                           {"chart's invoice", QColor(0xFF0EA5E9)},
                           {"success notice", QColor(0xFF4CAF50)},
                           {"failure notice", QColor(0xFFF44336)},
                           {"confirm", ConfirmDialogOptions{}.confirmColor},
                           {"delete doctor", action_icon::kDestructive},
                           {"block a day", AdminAvailabilityDialog::kBlockRed},
                           {"download report", QColor::fromRgba(ReportExportButton::kIndigo)}};
  for (ToothCondition condition : tooth_vocabulary::conditions()) {
    hues.push_back({"tooth condition", tooth_vocabulary::colour(condition)});
  }
  for (unsigned colour : recent_appointments::kAvatarColors)
    hues.push_back({"dashboard avatar", QColor::fromRgba(colour)});
  return hues;
}

// A mark that carries no text: 3:1 against what is next to it.
constexpr double kNonText = 3.0;

// The pairs the screens draw.
const std::vector<Pair>& pairs() {
  using T = const ui::ThemeData&;
  static const std::vector<Pair> list = {
      // The main action buttons keep the brand fill under the theme's label,
      // at rest and under the white hover and focus ink.
      {"main button label on its fill", [](T t) { return t.mainButton.foreground; },
       [](T t) { return t.mainButton.background; }, wcag::kBodyText},
      {"main button label under its ink", [](T t) { return t.mainButton.foreground; },
       [](T t) { return tint(QColor(Qt::white), 0.12, t.mainButton.background); }, wcag::kBodyText},
      // A resting field's edge, against the field and each surface a field or
      // search box sits on.
      {"field edge on the field", [](T t) { return t.textField.restBorder; }, [](T t) { return t.textField.fill; },
       kNonText},
      {"field edge on surface", [](T t) { return t.colorScheme.fieldEdge; }, [](T t) { return t.colorScheme.surface; },
       kNonText},
      {"field edge on background", [](T t) { return t.colorScheme.fieldEdge; },
       [](T t) { return t.colorScheme.background; }, kNonText},
      {"field edge on the low container", [](T t) { return t.colorScheme.fieldEdge; },
       [](T t) { return t.colorScheme.surfaceContainerLow; }, kNonText},
      {"field edge on the high container", [](T t) { return t.colorScheme.fieldEdge; },
       [](T t) { return t.colorScheme.surfaceContainerHigh; }, kNonText},
      {"field edge on the highest container", [](T t) { return t.colorScheme.fieldEdge; },
       [](T t) { return t.colorScheme.surfaceContainerHighest; }, kNonText},
      // Icons that are their control's only label.
      {"primary icon on surface", [](T t) { return t.colorScheme.primaryIcon; },
       [](T t) { return t.colorScheme.surface; }, kNonText},
      {"primary icon on background", [](T t) { return t.colorScheme.primaryIcon; },
       [](T t) { return t.colorScheme.background; }, kNonText},
      // The selected sidebar entry (12 %), the shown page's pill (20 %) and
      // the table's edit action (10 %, 20 % under the pointer).
      {"primary icon on a primary tint", [](T t) { return t.colorScheme.primaryIcon; },
       [](T t) { return tint(t.colorScheme.primary, 0.2, t.colorScheme.surface); }, kNonText},
      {"primary icon on a primary tint on the page", [](T t) { return t.colorScheme.primaryIcon; },
       [](T t) { return tint(t.colorScheme.primary, 0.2, t.colorScheme.background); }, kNonText},
      {"quiet icon on surface", [](T t) { return t.colorScheme.quietIcon; }, [](T t) { return t.colorScheme.surface; },
       kNonText},
      {"quiet icon on background", [](T t) { return t.colorScheme.quietIcon; },
       [](T t) { return t.colorScheme.background; }, kNonText},
      {"quiet icon on the field", [](T t) { return t.colorScheme.quietIcon; }, [](T t) { return t.textField.fill; },
       kNonText},
      // The patients table's chart action, 20 % under the pointer.
      {"sky icon on a sky tint", [](T t) { return t.colorScheme.skyText; },
       [](T t) { return tint(t.colorScheme.sky, 0.2, t.colorScheme.surface); }, kNonText},
      {"unread mark on surface", [](T t) { return t.colorScheme.unreadMark; },
       [](T t) { return t.colorScheme.surface; }, kNonText},
      {"unread mark on background", [](T t) { return t.colorScheme.unreadMark; },
       [](T t) { return t.colorScheme.background; }, kNonText},
      // Hints on every fill a field or search box has.
      {"hint on surface", [](T t) { return t.colorScheme.hintText; }, [](T t) { return t.colorScheme.surface; },
       wcag::kBodyText},
      {"hint on background", [](T t) { return t.colorScheme.hintText; }, [](T t) { return t.colorScheme.background; },
       wcag::kBodyText},
      {"hint on the highest container", [](T t) { return t.colorScheme.hintText; },
       [](T t) { return t.colorScheme.surfaceContainerHighest; }, wcag::kBodyText},
      {"body text on surface", [](T t) { return t.colorScheme.onSurface; }, [](T t) { return t.colorScheme.surface; },
       wcag::kBodyText},
      {"body text on background", [](T t) { return t.colorScheme.onBackground; },
       [](T t) { return t.colorScheme.background; }, wcag::kBodyText},
      {"muted text on surface", [](T t) { return t.colorScheme.mutedText; }, [](T t) { return t.colorScheme.surface; },
       wcag::kBodyText},
      {"muted text on background", [](T t) { return t.colorScheme.mutedText; },
       [](T t) { return t.colorScheme.background; }, wcag::kBodyText},
      {"muted text on the highest container", [](T t) { return t.colorScheme.mutedText; },
       [](T t) { return t.colorScheme.surfaceContainerHighest; }, wcag::kBodyText},
      {"primary text on surface", [](T t) { return t.colorScheme.primaryText; },
       [](T t) { return t.colorScheme.surface; }, wcag::kBodyText},
      {"primary text on background", [](T t) { return t.colorScheme.primaryText; },
       [](T t) { return t.colorScheme.background; }, wcag::kBodyText},
      // Pills, chips, badges and the "Today" box: the primary at 10-15 % on a card.
      {"primary text on a primary pill", [](T t) { return t.colorScheme.primaryText; },
       [](T t) { return tint(t.colorScheme.primary, 0.15, t.colorScheme.surface); }, wcag::kBodyText},
      // Info banners: the primary at 7 % on the page.
      {"primary text on an info banner", [](T t) { return t.colorScheme.primaryText; },
       [](T t) { return tint(t.colorScheme.primary, 0.07, t.colorScheme.background); }, wcag::kBodyText},
      // The schedule's time pill: the primary at 12 % (25 % dark) on a booked
      // cell, itself the primary at 6 % (14 %) on white (the high container).
      {"primary text on the schedule's time pill", [](T t) { return t.colorScheme.primaryText; },
       [](T t) { return tint(t.colorScheme.primary, t.isDark() ? 0.25 : 0.12, bookedCell(t)); }, wcag::kBodyText},
      {"muted text on a booked schedule cell", [](T t) { return t.colorScheme.mutedText; },
       [](T t) { return bookedCell(t); }, wcag::kBodyText},
      {"primary text on the low container", [](T t) { return t.colorScheme.primaryText; },
       [](T t) { return t.colorScheme.surfaceContainerLow; }, wcag::kBodyText},
      // A card's stat box: the text colour at 3.5 % on the card.
      {"muted text on a card's stat box", [](T t) { return t.colorScheme.mutedText; },
       [](T t) { return tint(t.colorScheme.onSurface, 0.035, t.colorScheme.surface); }, wcag::kBodyText},
      {"muted text on the low container", [](T t) { return t.colorScheme.mutedText; },
       [](T t) { return t.colorScheme.surfaceContainerLow; }, wcag::kBodyText},
      {"text on the primary", [](T t) { return t.colorScheme.onPrimaryText; },
       [](T t) { return t.colorScheme.primary; }, wcag::kBodyText},
      // The welcome banner's subtitle at 90 % where its gradient ends (80 %).
      {"text at 90 % on the primary at 80 %",
       [](T t) {
         return tint(t.colorScheme.onPrimaryText, 0.9, tint(t.colorScheme.primary, 0.8, t.colorScheme.background));
       },
       [](T t) { return tint(t.colorScheme.primary, 0.8, t.colorScheme.background); }, wcag::kBodyText},
      {"text on a success notice", [](T t) { return t.colorScheme.onSuccess; },
       [](T t) { return t.colorScheme.success; }, wcag::kBodyText},
      // The notice's description is its text at 220/255.
      {"description on a success notice",
       [](T t) { return tint(t.colorScheme.onSuccess, 220 / 255.0, t.colorScheme.success); },
       [](T t) { return t.colorScheme.success; }, wcag::kBodyText},
      // Ids, counts and today's column: the sky's text shade on its tints
      // (10-12 % on cards, 8 % light and 16 % dark in the schedule's header).
      {"sky text on surface", [](T t) { return t.colorScheme.skyText; }, [](T t) { return t.colorScheme.surface; },
       wcag::kBodyText},
      {"sky text on a sky pill", [](T t) { return t.colorScheme.skyText; },
       [](T t) { return tint(t.colorScheme.sky, 0.12, t.colorScheme.surface); }, wcag::kBodyText},
      {"sky text on today's column", [](T t) { return t.colorScheme.skyText; },
       [](T t) { return tint(t.colorScheme.sky, t.isDark() ? 0.16 : 0.08, t.colorScheme.surface); }, wcag::kBodyText},
      {"text on a sky badge", [](T t) { return t.colorScheme.onSkyBadge; }, [](T t) { return t.colorScheme.skyBadge; },
       wcag::kBodyText},
      {"text on a chart tooltip", [](T t) { return t.colorScheme.onChartTip; },
       [](T t) { return t.colorScheme.chartTip; }, wcag::kBodyText},
      {"text on an error notice", [](T t) { return t.colorScheme.onErrorNotice; },
       [](T t) { return t.colorScheme.errorNotice; }, wcag::kBodyText},
      {"description on an error notice",
       [](T t) { return tint(t.colorScheme.onErrorNotice, 220 / 255.0, t.colorScheme.errorNotice); },
       [](T t) { return t.colorScheme.errorNotice; }, wcag::kBodyText},
      {"text on an info notice", [](T t) { return t.colorScheme.onInfoNotice; },
       [](T t) { return t.colorScheme.infoNotice; }, wcag::kBodyText},
      {"description on an info notice",
       [](T t) { return tint(t.colorScheme.onInfoNotice, 220 / 255.0, t.colorScheme.infoNotice); },
       [](T t) { return t.colorScheme.infoNotice; }, wcag::kBodyText},
      {"error text on surface", [](T t) { return t.colorScheme.error; }, [](T t) { return t.colorScheme.surface; },
       wcag::kBodyText},
      {"field text on the field", [](T t) { return t.colorScheme.onSurface; }, [](T t) { return t.textField.fill; },
       wcag::kBodyText},
      {"hint on the field", [](T t) { return t.colorScheme.hintText; }, [](T t) { return t.textField.fill; },
       wcag::kBodyText},
      {"tooltip", [](T t) { return t.colorScheme.onInverseSurface; }, [](T t) { return t.colorScheme.inverseSurface; },
       wcag::kBodyText},
      // A disabled main button: the text on 12 % of the text colour, on a card and on the page.
      {"muted text on a disabled button", [](T t) { return t.colorScheme.mutedText; },
       [](T t) { return tint(t.colorScheme.onSurface, 0.12, t.colorScheme.surface); }, wcag::kBodyText},
      {"muted text on a disabled button on the page", [](T t) { return t.colorScheme.mutedText; },
       [](T t) { return tint(t.colorScheme.onSurface, 0.12, t.colorScheme.background); }, wcag::kBodyText},
  };
  return list;
}

void addThemes() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light") << false;
  QTest::newRow("dark") << true;
}

const ui::ThemeData& themeOf(bool dark) { return dark ? AppTheme::darkTheme() : AppTheme::lightTheme(); }

// A row per theme and hue.
void addHueRows(const std::vector<Hue>& hues) {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<QColor>("hue");
  for (bool dark : {false, true}) {
    for (const Hue& h : hues) {
      QTest::addRow("%s, %s %s", dark ? "dark" : "light", h.name, qPrintable(h.hue.name())) << dark << h.hue;
    }
  }
}

// The shade searches as plain walks: every step of a thousandth of lightness
// from the hue, the first shade that reads.
QColor mixOver(const QColor& top, qreal opacity, const QColor& below) {
  const auto mix = [opacity](float t, float b) { return t * float(opacity) + b * float(1 - opacity); };
  return QColor::fromRgbF(mix(top.redF(), below.redF()), mix(top.greenF(), below.greenF()),
                          mix(top.blueF(), below.blueF()));
}

QColor walkDown(const QColor& hue, const std::function<bool(const QColor&)>& reads) {
  QColor shade = QColor::fromRgb(hue.rgb());
  if (reads(shade)) return shade;
  const float h = std::max(0.0f, shade.hslHueF()), s = shade.hslSaturationF();
  for (float lightness = shade.lightnessF(); lightness > 0; lightness -= 0.001f) {
    shade = QColor::fromRgb(QColor::fromHslF(h, s, lightness).rgb());
    if (reads(shade)) break;
  }
  return shade;
}

QColor walkedTextShade(const QColor& hue, const QList<QColor>& fills, double ratio) {
  const auto readsOnAll = [&](const QColor& text) {
    return std::all_of(fills.begin(), fills.end(),
                       [&](const QColor& fill) { return AppTheme::contrast(text, fill) >= ratio; });
  };
  if (fills.isEmpty() || readsOnAll(hue)) return hue;
  double fillLightness = 0;
  for (const QColor& fill : fills) fillLightness += fill.lightnessF();
  const bool darker = fillLightness / double(fills.size()) > hue.lightnessF();
  const float h = std::max(0.0f, hue.hslHueF()), s = hue.hslSaturationF();
  for (int step = 1; step <= 1000; ++step) {
    const float lightness = hue.lightnessF() + (darker ? -1.0f : 1.0f) * float(step) / 1000.0f;
    if (lightness < 0 || lightness > 1) break;
    const QColor shade = QColor::fromRgb(QColor::fromHslF(h, s, lightness).rgb());
    if (readsOnAll(shade)) return shade;
  }
  return darker ? QColor(Qt::black) : QColor(Qt::white);
}

QColor randomColour(QRandomGenerator& random, int lightest = 255, int darkest = 0) {
  const auto channel = [&] { return int(random.bounded(darkest, lightest + 1)); };
  return QColor(channel(), channel(), channel());
}

}  // namespace

class AppThemeTest : public QObject {
  Q_OBJECT

 private slots:
  void textPairsReachTheirContrast_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("pair");
    for (bool dark : {false, true}) {
      for (int i = 0; i < int(pairs().size()); ++i) {
        QTest::addRow("%s, %s", dark ? "dark" : "light", pairs()[i].name) << dark << i;
      }
    }
  }
  void textPairsReachTheirContrast() {
    QFETCH(bool, dark);
    QFETCH(int, pair);
    const ui::ThemeData& theme = themeOf(dark);
    const Pair& p = pairs()[pair];
    const QColor fill = p.fill(theme);
    const QColor text = wcag::over(p.text(theme), fill);
    const double ratio = wcag::contrast(text, fill);
    QVERIFY2(ratio >= p.needed, qPrintable(QStringLiteral("%1 on %2: %3 to 1, needs %4")
                                               .arg(text.name(), fill.name())
                                               .arg(ratio, 0, 'f', 2)
                                               .arg(p.needed)));
  }

  // Each status hue's shade reads on every card and on the hue's tints up to
  // 20 % over them, and keeps the hue; a hue the theme does not list would be
  // drawn as it is.
  void statusTextsReadOnTheirTints_data() { addHueRows(tintedHues()); }
  void statusTextsReadOnTheirTints() {
    QFETCH(bool, dark);
    QFETCH(QColor, hue);
    const ui::ThemeData& theme = themeOf(dark);
    QVERIFY2(theme.colorScheme.tintTexts.contains(hue.rgba()), "not listed by the theme");
    const QColor text = theme.colorScheme.tintText(hue);
    for (const QColor& card : cards(theme)) {
      for (qreal opacity : {0.0, 0.12, 0.2}) {
        const QColor fill = tint(hue, opacity, card);
        const double ratio = wcag::contrast(text, fill);
        QVERIFY2(ratio >= wcag::kBodyText,
                 qPrintable(QStringLiteral("%1 on %2: %3 to 1").arg(text.name(), fill.name()).arg(ratio, 0, 'f', 2)));
      }
    }
    if (hue.hslHue() >= 0) QVERIFY2(qAbs(text.hslHue() - hue.hslHue()) <= 2, qPrintable(text.name()));
  }

  // White text reads on each button hue's fill, at rest and under the white
  // hover and focus ink (8 % and 12 %), and the fill keeps the hue.
  void whiteTextFillsRead_data() { addHueRows(whiteTextHues()); }
  void whiteTextFillsRead() {
    QFETCH(bool, dark);
    QFETCH(QColor, hue);
    const ui::ColorScheme& c = themeOf(dark).colorScheme;
    QVERIFY2(c.whiteTextFills.contains(hue.rgba()), "not listed by the theme");
    const QColor fill = c.whiteTextFill(hue);
    const QColor white(Qt::white);
    for (qreal ink : {0.0, 0.08, 0.12}) {
      const QColor under = tint(white, ink, fill);
      const double ratio = wcag::contrast(white, under);
      QVERIFY2(ratio >= wcag::kBodyText,
               qPrintable(QStringLiteral("white on %1: %2 to 1").arg(under.name()).arg(ratio, 0, 'f', 2)));
    }
    QVERIFY2(qAbs(fill.hslHue() - hue.hslHue()) <= 2, qPrintable(fill.name()));
  }

  // A busy button's dimmed fill still carries white text over the page and
  // every card, and keeps the hue.
  void dimmedWhiteTextFillsRead_data() { addHueRows(whiteTextHues()); }
  void dimmedWhiteTextFillsRead() {
    QFETCH(bool, dark);
    QFETCH(QColor, hue);
    const ui::ThemeData& theme = themeOf(dark);
    const ui::ColorScheme& c = theme.colorScheme;
    QVERIFY2(c.dimmedWhiteTextFills.contains(hue.rgba()), "not listed by the theme");
    const QColor fill = c.dimmedWhiteTextFill(hue);
    for (const QColor& below : cards(theme)) {
      const QColor under = wcag::over(fill, below);
      const double ratio = wcag::contrast(QColor(Qt::white), under);
      QVERIFY2(ratio >= wcag::kBodyText,
               qPrintable(QStringLiteral("white on %1: %2 to 1").arg(under.name()).arg(ratio, 0, 'f', 2)));
    }
    // A greyish hue, deep down, turns a few degrees as its channels round to whole numbers.
    QVERIFY2(qAbs(fill.hslHue() - hue.hslHue()) <= (hue.hslSaturation() < 64 ? 6 : 2), qPrintable(fill.name()));
  }

  // Any colour the backend gives a service (its slice carries a white
  // percentage) is deepened in its hue until the white reads.
  void fillUnderWhiteReadsForAnyColour_data() {
    QTest::addColumn<QColor>("hue");
    for (QRgb rgb :
         {0xFF2196F3u, 0xFF4CAF50u, 0xFFFFC107u, 0xFFFFEB3Bu, 0xFF00BCD4u, 0xFFE91E63u, 0xFFF5F5F5u, 0xFF1E293Bu}) {
      QTest::addRow("%s", qPrintable(QColor::fromRgba(rgb).name())) << QColor::fromRgba(rgb);
    }
  }
  void fillUnderWhiteReadsForAnyColour() {
    QFETCH(QColor, hue);
    const QColor fill = AppTheme::fillUnderWhite(hue);
    const double ratio = wcag::contrast(QColor(Qt::white), fill);
    QVERIFY2(ratio >= wcag::kBodyText, qPrintable(QStringLiteral("white on %1: %2 to 1").arg(fill.name()).arg(ratio)));
    if (hue.hslSaturation() > 0) QVERIFY2(qAbs(fill.hslHue() - hue.hslHue()) <= 2, qPrintable(fill.name()));
    // A colour that already reads stays as it is.
    if (wcag::contrast(QColor(Qt::white), hue) >= wcag::kBodyText + 0.5) QCOMPARE(fill.name(), hue.name());
  }

  // The primary stays the brand colour of fills; its text shade keeps its hue.
  void primaryTextKeepsThePrimarysHue_data() { addThemes(); }
  void primaryTextKeepsThePrimarysHue() {
    QFETCH(bool, dark);
    const ui::ColorScheme& c = themeOf(dark).colorScheme;
    QCOMPARE(c.primary, QColor(0xFF7BC9E8));
    QVERIFY2(qAbs(c.primaryText.hslHue() - c.primary.hslHue()) <= 2, qPrintable(c.primaryText.name()));
  }

  // The accents' text shades keep their hues: the sky's, and the notices'
  // (the toasts' red 0xFFEF4444 and blue 0xFF3B82F6).
  void accentShadesKeepTheirHues_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("shade");
    QTest::addColumn<QColor>("hue");
    for (bool dark : {false, true}) {
      const ui::ColorScheme& c = themeOf(dark).colorScheme;
      const char* theme = dark ? "dark" : "light";
      QTest::addRow("%s, sky text", theme) << dark << c.skyText << QColor(0xFF0EA5E9);
      QTest::addRow("%s, sky badge", theme) << dark << c.skyBadge << QColor(0xFF0EA5E9);
      QTest::addRow("%s, error notice", theme) << dark << c.errorNotice << QColor(0xFFEF4444);
      QTest::addRow("%s, info notice", theme) << dark << c.infoNotice << QColor(0xFF3B82F6);
    }
  }
  void accentShadesKeepTheirHues() {
    QFETCH(QColor, shade);
    QFETCH(QColor, hue);
    QVERIFY2(qAbs(shade.hslHue() - hue.hslHue()) <= 2, qPrintable(shade.name()));
    QVERIFY2(qAbs(shade.hslSaturation() - hue.hslSaturation()) <= 3, qPrintable(shade.name()));
  }

  // The text-shade rule: a hue that reads is kept; one that does not is
  // moved, darker on light fills and lighter on dark ones, just far enough.
  void textShadeReadsOnEveryFill_data() {
    QTest::addColumn<QColor>("hue");
    QTest::addColumn<QList<QColor>>("fills");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("kept");
    QTest::newRow("reads already") << QColor(0xFF0EA5E9) << QList<QColor>{QColor(0xFF0F172A)} << 4.5 << true;
    QTest::newRow("sky on white") << QColor(0xFF0EA5E9) << QList<QColor>{QColor(Qt::white)} << 4.5 << false;
    QTest::newRow("green on a light gradient")
        << QColor(0xFF34D399) << QList<QColor>{QColor(0xFFF8FAFC), QColor(0xFFF1F5F9)} << 4.5 << false;
    QTest::newRow("violet on a dark gradient")
        << QColor(0xFFA855F7) << QList<QColor>{QColor(0xFF312E81), QColor(0xFF0F172A)} << 4.5 << false;
    QTest::newRow("large text") << QColor(0xFF0EA5E9) << QList<QColor>{QColor(Qt::white)} << 3.0 << false;
  }
  void textShadeReadsOnEveryFill() {
    QFETCH(QColor, hue);
    QFETCH(QList<QColor>, fills);
    QFETCH(double, ratio);
    QFETCH(bool, kept);
    const QColor shade = AppTheme::textShade(hue, fills, ratio);
    QCOMPARE(shade == hue, kept);
    QVERIFY2(qAbs(shade.hslHue() - hue.hslHue()) <= 2, qPrintable(shade.name()));
    for (const QColor& fill : fills) {
      QVERIFY2(wcag::contrast(shade, fill) >= ratio, qPrintable(shade.name() + " on " + fill.name()));
    }
    if (kept) return;
    // Just far enough: a step back towards the hue no longer reads on some fill.
    const bool darker = shade.lightnessF() < hue.lightnessF();
    const QColor back =
        QColor::fromHslF(shade.hslHueF(), shade.hslSaturationF(), shade.lightnessF() + (darker ? 0.01f : -0.01f));
    bool readsEverywhere = true;
    for (const QColor& fill : fills) readsEverywhere &= wcag::contrast(back, fill) >= ratio;
    QVERIFY2(!readsEverywhere, qPrintable(back.name()));
    QCOMPARE(darker, fills[0].lightnessF() > hue.lightnessF());
  }

  // The searches halve the steps where each step can only read better; they
  // find the very shade a walk of every step finds, on light fills, dark
  // ones and a mix of both.
  void shadeSearchesFindWhatAWalkFinds() {
    QRandomGenerator random(20261217);
    const QColor white(Qt::white);
    // Red between white and black cards reads only in a narrow band of its
    // shades: darker ones fail on the black, so halving would miss it.
    const QList<QColor> mixed{white, white, QColor(Qt::black)};
    QCOMPARE(AppTheme::textShade(QColor(Qt::red), mixed, wcag::kBodyText).rgb(),
             walkedTextShade(QColor(Qt::red), mixed, wcag::kBodyText).rgb());
    QVERIFY(walkedTextShade(QColor(Qt::red), mixed, wcag::kBodyText) != QColor(Qt::black));
    for (int round = 0; round < 400; ++round) {
      const QColor hue = randomColour(random);
      QList<QColor> fills;
      const int kind = round % 3;  // light fills, dark ones, both
      for (int i = int(random.bounded(1, 6)); i > 0; --i) {
        if (kind == 0) {
          fills.append(randomColour(random, 255, 170));
        } else if (kind == 1) {
          fills.append(randomColour(random, 90, 0));
        } else {
          fills.append(randomColour(random));
        }
      }
      const double ratio = round % 2 ? wcag::kBodyText : wcag::kLargeText;
      QCOMPARE(AppTheme::textShade(hue, fills, ratio).rgb(), walkedTextShade(hue, fills, ratio).rgb());
      const auto readsUnderWhite = [&](const QColor& fill) {
        return AppTheme::contrast(white, fill) >= wcag::kBodyText &&
               AppTheme::contrast(white, mixOver(white, 0.12, fill)) >= wcag::kBodyText;
      };
      QCOMPARE(AppTheme::fillUnderWhite(hue).rgb(), walkDown(hue, readsUnderWhite).rgb());
      const qreal opacity = 0.1 + 0.9 * random.generateDouble();
      const auto readsDimmed = [&](const QColor& fill) {
        return std::all_of(fills.begin(), fills.end(), [&](const QColor& below) {
          return AppTheme::contrast(white, mixOver(fill, opacity, below)) >= wcag::kBodyText;
        });
      };
      QCOMPARE(AppTheme::fillUnderWhite(hue, opacity, fills).rgb(), walkDown(hue, readsDimmed).rgb());
    }
  }

  // A hint never looks like an entered value: lighter than the text, and
  // lighter than the muted captions too, in the primary's hue family.
  void hintsAreLighterThanText_data() { addThemes(); }
  void hintsAreLighterThanText() {
    QFETCH(bool, dark);
    const ui::ThemeData& theme = themeOf(dark);
    const ui::ColorScheme& c = theme.colorScheme;
    const QColor field = theme.textField.fill;
    QVERIFY(wcag::contrast(c.hintText, field) < wcag::contrast(c.onSurface, field));
    QVERIFY(wcag::contrast(c.hintText, field) < wcag::contrast(c.mutedText, field));
    // Not so far from the threshold that it reads as text.
    QVERIFY2(wcag::contrast(c.hintText, field) < 6.0, qPrintable(c.hintText.name()));
  }

  // The main button keeps the brand fill; a disabled one looks different.
  void mainButtonKeepsTheBrandFill_data() { addThemes(); }
  void mainButtonKeepsTheBrandFill() {
    QFETCH(bool, dark);
    const ui::ThemeData& theme = themeOf(dark);
    QCOMPARE(theme.mainButton.background, QColor(0xFF7BC9E8));
    const QColor disabled = tint(theme.colorScheme.onSurface, 0.12, theme.colorScheme.surface);
    QVERIFY(disabled != theme.mainButton.background);
    QVERIFY(theme.mainButton.foreground != theme.colorScheme.mutedText);
  }

  // The marks moved to a readable shade keep their hues.
  void markShadesKeepTheirHues_data() {
    QTest::addColumn<QColor>("shade");
    QTest::addColumn<QColor>("hue");
    for (bool dark : {false, true}) {
      const ui::ColorScheme& c = themeOf(dark).colorScheme;
      const char* theme = dark ? "dark" : "light";
      QTest::addRow("%s, primary icon", theme) << c.primaryIcon << QColor(0xFF7BC9E8);
      QTest::addRow("%s, unread mark", theme) << c.unreadMark << QColor(0xFFFFD66B);
    }
  }
  void markShadesKeepTheirHues() {
    QFETCH(QColor, shade);
    QFETCH(QColor, hue);
    QVERIFY2(qAbs(shade.hslHue() - hue.hslHue()) <= 2, qPrintable(shade.name()));
  }

  // A resting field (and picker) on a card of its own fill shows a 1 px edge;
  // focus keeps the 2 px primary border.
  void restingFieldShowsItsEdge_data() { addThemes(); }
  void restingFieldShowsItsEdge() {
    QFETCH(bool, dark);
    const ui::ThemeData& theme = themeOf(dark);
    const ui::TextFieldStyle& field = theme.textField;
    QCOMPARE(field.restBorderWidth, 1);
    QVERIFY(field.restBorder.alpha() == 255);
    QVERIFY(field.restBorder != field.fill);
    QVERIFY(field.restBorder != theme.colorScheme.surface);
    QCOMPARE(field.focusBorderWidth, 2);
    QCOMPARE(field.focusBorder, theme.colorScheme.primary);
  }
};

QTEST_MAIN(AppThemeTest)
#include "app_theme_test.moc"
