/*
 * Maps each tooth condition to its label, colour and count-bar word through one table indexed by
 * the enum's value. Maps tooth numbers to quadrant, jaw and drawing group by fixed number ranges.
 * The count bar pairs countedConditions() with countOf(), which reads the chart's own
 * per-condition counters. Surface codes and their long names are two matching lookups.
 */
#include "screens/dental_chart/widgets/tooth_vocabulary.h"

namespace tooth_vocabulary {

namespace {

// One row per condition: static text, a 0xAARRGGBB colour and a count word, where a null count
// word keeps the condition out of the count bar.
struct Entry {
  const char* label;
  std::uint32_t argb;
  const char* countLabel;  // null: not counted
};

const Entry& entryOf(ToothCondition condition) {
  // Row i serves the condition whose underlying value is i, so a new condition has to be inserted
  // here at its enum position.
  static const Entry kEntries[] = {
      {"Healthy / Intact", 0xFF10B981, "Healthy"},
      {"Decay / Cavity", 0xFFEF4444, "Cavities"},
      {"Restored / Filled", 0xFF3B82F6, "Restored"},
      {"Crown / Cap", 0xFFF59E0B, "Crowns"},
      {"Missing / Extracted", 0xFF6B7280, "Missing"},
      {"Root Canal (RCT)", 0xFF8B5CF6, "RCT"},
      {"Implant Post", 0xFF06B6D4, "Implants"},
      {"Bridge Pontic", 0xFFEC4899, nullptr},
      {"Veneer", 0xFF14B8A6, nullptr},
  };
  const auto index = static_cast<std::size_t>(condition);
  // A value past the table's end, such as an integer cast into the enum, falls back to row 0
  // instead of reading past the array.
  return kEntries[index < std::size(kEntries) ? index : 0];
}

}  // namespace

const std::vector<ToothCondition>& conditions() {
  static const std::vector<ToothCondition> kAll = {
      ToothCondition::healthy, ToothCondition::cavity,  ToothCondition::filled,
      ToothCondition::crown,   ToothCondition::missing, ToothCondition::rct,
      ToothCondition::implant, ToothCondition::bridge,  ToothCondition::veneer};
  return kAll;
}

QString label(ToothCondition condition) { return QString::fromUtf8(entryOf(condition).label); }

std::uint32_t colorArgb(ToothCondition condition) { return entryOf(condition).argb; }

// Built from the same ARGB word, alpha included, so colour() and colorArgb() never disagree.
QColor colour(ToothCondition condition) { return QColor::fromRgba(colorArgb(condition)); }

std::optional<QString> countLabel(ToothCondition condition) {
  const char* text = entryOf(condition).countLabel;
  // Bridge and veneer rows carry null, so countLabel(ToothCondition::bridge) gives nullopt.
  if (!text) return std::nullopt;
  return QString::fromUtf8(text);
}

const std::vector<ToothCondition>& countedConditions() {
  static const std::vector<ToothCondition> kCounted = {
      ToothCondition::healthy, ToothCondition::cavity, ToothCondition::filled, ToothCondition::crown,
      ToothCondition::missing, ToothCondition::rct,    ToothCondition::implant};
  return kCounted;
}

int countOf(const DentalChart& chart, ToothCondition condition) {
  switch (condition) {
    case ToothCondition::healthy: return chart.healthyCount();
    case ToothCondition::cavity: return chart.cavityCount();
    case ToothCondition::filled: return chart.filledCount();
    case ToothCondition::crown: return chart.crownCount();
    case ToothCondition::missing: return chart.missingCount();
    case ToothCondition::rct: return chart.rctCount();
    case ToothCondition::implant: return chart.implantCount();
    case ToothCondition::bridge:
    case ToothCondition::veneer: return 0;
  }
  // Reached only by a value outside the enum's named cases.
  return 0;
}

QString quadrantLabel(std::int64_t toothNumber) {
  if (toothNumber >= 1 && toothNumber <= 8) return QStringLiteral("Upper Right (UR)");
  if (toothNumber >= 9 && toothNumber <= 16) return QStringLiteral("Upper Left (UL)");
  if (toothNumber >= 17 && toothNumber <= 24) return QStringLiteral("Lower Left (LL)");
  // Everything not in 1 to 24 lands here: 25 to 32, but also 0, negatives and 33 read as Lower
  // Right.
  return QStringLiteral("Lower Right (LR)");
}

// 0, negatives and anything from 17 up count as lower.
bool isUpper(std::int64_t toothNumber) { return toothNumber >= 1 && toothNumber <= 16; }

QString jawLabel(std::int64_t toothNumber) {
  return isUpper(toothNumber) ? QStringLiteral("Maxillary (Upper Jaw)") : QStringLiteral("Mandibular (Lower Jaw)");
}

const QStringList& surfaceCodes() {
  static const QStringList kCodes = {"O", "M", "D", "B", "L"};
  return kCodes;
}

QString surfaceName(const QString& code) {
  if (code == QLatin1String("O")) return QStringLiteral("Occlusal / Incisal (Top)");
  if (code == QLatin1String("M")) return QStringLiteral("Mesial (Front side)");
  if (code == QLatin1String("D")) return QStringLiteral("Distal (Back side)");
  if (code == QLatin1String("B")) return QStringLiteral("Buccal / Facial (Cheek side)");
  if (code == QLatin1String("L")) return QStringLiteral("Lingual / Palatal (Tongue side)");
  return {};
}

// Crown, veneer, cavity and the rest qualify; only healthy and missing do not.
bool needsTreatment(ToothCondition condition) {
  return condition != ToothCondition::healthy && condition != ToothCondition::missing;
}

ToothGroup groupOf(std::int64_t n) {
  switch (n) {
    case 1:
    case 2:
    case 3:
    case 14:
    case 15:
    case 16: return ToothGroup::UpperMolar;
    case 4:
    case 5:
    case 12:
    case 13: return ToothGroup::UpperPremolar;
    case 6:
    case 11: return ToothGroup::UpperCanine;
    case 7:
    case 8:
    case 9:
    case 10: return ToothGroup::UpperOther;
    case 17:
    case 18:
    case 19:
    case 30:
    case 31:
    case 32: return ToothGroup::LowerMolar;
    default: break;
  }
  // Unlisted numbers fall back by jaw: 20 gives LowerOther, and so do 0 and 40, because isUpper
  // rejects them.
  return isUpper(n) ? ToothGroup::UpperOther : ToothGroup::LowerOther;
}

}  // namespace tooth_vocabulary
