/*
 * Reads and writes a patient's dental chart of 32 numbered teeth. Conditions map to and from texts
 * through one table of written forms and synonyms. ToothRecord reads a single tooth.
 * DentalChart::fromJson places each tooth by its number into a fixed 32-slot array, then fills
 * every empty slot with the default tooth of that number, so fromJson and empty both give teeth 1
 * to 32 in order. getTooth and count only read that list.
 */
#include "core/models/dental_chart_model.h"

#include <array>

#include "core/models/json_fields.h"
#include "core/models/json_write.h"
#include "core/models/model_format_error.h"

namespace {

// The chart's size, and also the range 1 to 32 that a tooth number must fall in to get a slot or a
// name.
constexpr int kTeeth = 32;

struct ConditionName {
  ToothCondition condition;
  QLatin1StringView text;
};

// Written form first for each condition; the rest are synonyms read as it.
constexpr std::array<ConditionName, 15> kConditionNames = {{
    {ToothCondition::healthy, QLatin1StringView("healthy")},
    {ToothCondition::cavity, QLatin1StringView("cavity")},
    {ToothCondition::cavity, QLatin1StringView("decay")},
    {ToothCondition::filled, QLatin1StringView("filled")},
    {ToothCondition::filled, QLatin1StringView("filling")},
    {ToothCondition::filled, QLatin1StringView("restored")},
    {ToothCondition::crown, QLatin1StringView("crown")},
    {ToothCondition::crown, QLatin1StringView("cap")},
    {ToothCondition::missing, QLatin1StringView("missing")},
    {ToothCondition::missing, QLatin1StringView("extracted")},
    {ToothCondition::rct, QLatin1StringView("rct")},
    {ToothCondition::rct, QLatin1StringView("root_canal")},
    {ToothCondition::implant, QLatin1StringView("implant")},
    {ToothCondition::bridge, QLatin1StringView("bridge")},
    {ToothCondition::veneer, QLatin1StringView("veneer")},
}};

constexpr auto kToothKeys = record_json::keyTable("toothNumber", "condition", "surfaces", "notes", "plannedTreatment");
consteval std::size_t toothKey(std::string_view name) { return kToothKeys.at(name); }

constexpr auto kChartKeys = record_json::keyTable("id", "_id", "patientId", "teeth", "generalNotes");
consteval std::size_t chartKey(std::string_view name) { return kChartKeys.at(name); }

}  // namespace

// Unknown or absent text reads as healthy; matching ignores case but not spelling, so "Decay" is
// cavity while "root canal" is healthy.
ToothCondition ToothConditionExtension::fromString(const std::optional<QString>& text) {
  if (!text) return ToothCondition::healthy;
  const QString lower = text->toLower();
  for (const ConditionName& entry : kConditionNames)
    if (lower == entry.text) return entry.condition;
  return ToothCondition::healthy;
}

QString ToothConditionExtension::toString(ToothCondition condition) {
  // Returns the first table entry for the condition, which is its written form, so a tooth read as
  // "decay" is written back as "cavity".
  for (const ConditionName& entry : kConditionNames)
    if (entry.condition == condition) return entry.text.toString();
  return QStringLiteral("healthy");
}

ToothRecord ToothRecord::defaultTooth(std::int64_t toothNumber) {
  Fields f;
  f.toothNumber = toothNumber;
  return ToothRecord(std::move(f));
}

ToothRecord ToothRecord::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("ToothRecord", json, kToothKeys);
  Fields out;
  // An oversized number is read with Overflow::saturate. A missing number becomes 1, so a tooth
  // without a number takes slot 1 in DentalChart::fromJson.
  out.toothNumber = f.wholeNumber(toothKey("toothNumber"), record_json::Overflow::saturate).value_or(1);
  out.condition = ToothConditionExtension::fromString(f.textForm(toothKey("condition")));
  // Absent keys leave surfaces empty and both texts blank; an absent condition reaches fromString
  // as nullopt and reads as healthy.
  out.surfaces = f.textFormList(toothKey("surfaces")).value_or(QStringList());
  out.notes = f.textForm(toothKey("notes")).value_or(QString());
  out.plannedTreatment = f.textForm(toothKey("plannedTreatment")).value_or(QString());
  return ToothRecord(std::move(out));
}

nlohmann::ordered_json ToothRecord::toJson() const {
  using json_write::text;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["toothNumber"] = f_.toothNumber;
  j["condition"] = text(ToothConditionExtension::toString(f_.condition));
  j["surfaces"] = json_write::texts(f_.surfaces);
  j["notes"] = text(f_.notes);
  j["plannedTreatment"] = text(f_.plannedTreatment);
  return j;
}

ToothRecord ToothRecord::copyWith(std::optional<ToothCondition> condition, std::optional<QStringList> surfaces,
                                  std::optional<QString> notes, std::optional<QString> plannedTreatment) const {
  // Starts from a copy so the original record is left unchanged; the tooth number is always
  // carried over.
  Fields f = f_;
  if (condition) f.condition = *condition;
  if (surfaces) f.surfaces = std::move(*surfaces);
  if (notes) f.notes = std::move(*notes);
  if (plannedTreatment) f.plannedTreatment = std::move(*plannedTreatment);
  return ToothRecord(std::move(f));
}

QString ToothRecord::toothName() const {
  static constexpr const char* kTypes[] = {"3rd Molar (Wisdom)", "2nd Molar",      "1st Molar",
                                           "2nd Premolar",       "1st Premolar",   "Canine (Cuspid)",
                                           "Lateral Incisor",    "Central Incisor"};
  static constexpr const char* kQuadrants[] = {"Upper Right", "Upper Left", "Lower Left", "Lower Right"};
  // Numbers outside 1 to 32, including 0 and negatives, get a plain label such as "Tooth #40".
  if (f_.toothNumber < 1 || f_.toothNumber > kTeeth) return QStringLiteral("Tooth #") + QString::number(f_.toothNumber);
  const int n = static_cast<int>(f_.toothNumber);
  // Each quadrant holds eight teeth; the numbering runs back to front in
  // every second quadrant (1 is a wisdom tooth, 9 a central incisor).
  const int quadrant = (n - 1) / 8;
  const int offset = (n - 1) % 8;
  // Tooth 9: quadrant 1, offset 0, type 7 gives "Upper Left Central Incisor". Tooth 17: quadrant
  // 2, offset 0, type 0 gives "Lower Left 3rd Molar (Wisdom)".
  const int type = quadrant % 2 == 0 ? offset : 7 - offset;
  return QLatin1StringView(kQuadrants[quadrant]) + QLatin1Char(' ') + QLatin1StringView(kTypes[type]);
}

DentalChart DentalChart::empty(const QString& patientId) {
  Fields f;
  f.patientId = patientId;
  f.teeth.reserve(kTeeth);
  for (int n = 1; n <= kTeeth; ++n) f.teeth.push_back(ToothRecord::defaultTooth(n));
  return DentalChart(std::move(f));
}

DentalChart DentalChart::fromJson(simdjson::dom::element json) {
  const record_json::JsonFields f("DentalChart", json, kChartKeys);
  // One slot per tooth number: a later tooth with the same number overwrites an earlier one, and
  // numbers outside 1 to 32 are dropped.
  std::array<std::optional<ToothRecord>, kTeeth> byNumber;
  if (auto teeth = f.list(chartKey("teeth"))) {
    for (simdjson::dom::element item : *teeth) {
      ToothRecord tooth = ToothRecord::fromJson(item);
      const std::int64_t n = tooth.toothNumber();
      if (n >= 1 && n <= kTeeth) byNumber[static_cast<std::size_t>(n - 1)] = std::move(tooth);
    }
  }
  Fields out;
  // Either "id" or "_id" gives the identifier; absent values leave id, patientId and generalNotes
  // empty.
  out.id = f.textForm(f.first({chartKey("id"), chartKey("_id")})).value_or(QString());
  out.patientId = f.textForm(chartKey("patientId")).value_or(QString());
  out.generalNotes = f.textForm(chartKey("generalNotes")).value_or(QString());
  out.teeth.reserve(kTeeth);
  for (int n = 1; n <= kTeeth; ++n)
    out.teeth.push_back(byNumber[n - 1] ? std::move(*byNumber[n - 1]) : ToothRecord::defaultTooth(n));
  return DentalChart(std::move(out));
}

nlohmann::ordered_json DentalChart::toJson() const {
  nlohmann::ordered_json teeth = nlohmann::ordered_json::array();
  // Teeth are written in list order, and the chart's id is not written.
  for (const ToothRecord& tooth : f_.teeth) teeth.push_back(tooth.toJson());
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["patientId"] = json_write::text(f_.patientId);
  j["teeth"] = std::move(teeth);
  j["generalNotes"] = json_write::text(f_.generalNotes);
  return j;
}

// A linear search. A number the list lacks gets a new default tooth rather than an error, so
// getTooth(40) returns tooth 40 with default fields.
ToothRecord DentalChart::getTooth(std::int64_t toothNumber) const {
  for (const ToothRecord& tooth : f_.teeth)
    if (tooth.toothNumber() == toothNumber) return tooth;
  return ToothRecord::defaultTooth(toothNumber);
}

int DentalChart::count(ToothCondition condition) const {
  int n = 0;
  // The comparison's bool adds 1 for each match.
  for (const ToothRecord& tooth : f_.teeth) n += tooth.condition() == condition;
  return n;
}
