// Every text colour the themes pair with a fill reads on it by the WCAG rule,
// in both themes, and a resting field shows its edge on a card of its fill.
#include <functional>
#include <vector>

#include <QTest>

#include "theme/app_theme.h"
#include "ui/theme.h"
#include "wcag_contrast.h"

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

// The pairs the screens draw. White on the main action buttons is left out:
// their colours are fixed by design.
const std::vector<Pair>& pairs() {
  using T = const ui::ThemeData&;
  static const std::vector<Pair> list = {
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
      {"error text on surface", [](T t) { return t.colorScheme.error; }, [](T t) { return t.colorScheme.surface; },
       wcag::kBodyText},
      {"field text on the field", [](T t) { return t.colorScheme.onSurface; }, [](T t) { return t.textField.fill; },
       wcag::kBodyText},
      {"hint on the field", [](T t) { return t.colorScheme.onSurfaceVariant; }, [](T t) { return t.textField.fill; },
       wcag::kBodyText},
      {"tooltip", [](T t) { return t.colorScheme.onInverseSurface; }, [](T t) { return t.colorScheme.inverseSurface; },
       wcag::kBodyText},
  };
  return list;
}

void addThemes() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light") << false;
  QTest::newRow("dark") << true;
}

const ui::ThemeData& themeOf(bool dark) { return dark ? AppTheme::darkTheme() : AppTheme::lightTheme(); }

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

  // The primary stays the brand colour of fills; its text shade keeps its hue.
  void primaryTextKeepsThePrimarysHue_data() { addThemes(); }
  void primaryTextKeepsThePrimarysHue() {
    QFETCH(bool, dark);
    const ui::ColorScheme& c = themeOf(dark).colorScheme;
    QCOMPARE(c.primary, QColor(0xFF7BC9E8));
    QVERIFY2(qAbs(c.primaryText.hslHue() - c.primary.hslHue()) <= 2, qPrintable(c.primaryText.name()));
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
