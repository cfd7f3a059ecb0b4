// The words and colours with which every chart view shows a tooth: condition
// labels and colours, the count bar, quadrants, jaws, surfaces and the tooth
// groups the drawings use. Plain values, no widgets.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>

#include "core/models/dental_chart_model.h"

namespace tooth_vocabulary {

// Every condition, in the order lists on screen follow.
const std::vector<ToothCondition>& conditions();

QString label(ToothCondition condition);
// 0xAARRGGBB.
std::uint32_t colorArgb(ToothCondition condition);
QColor colour(ToothCondition condition);
// The count bar's word; none for bridge and veneer, which are not counted.
std::optional<QString> countLabel(ToothCondition condition);
// The count bar's entries, in order.
const std::vector<ToothCondition>& countedConditions();
// The chart's count for a counted condition; 0 for the others.
int countOf(const DentalChart& chart, ToothCondition condition);

QString quadrantLabel(std::int64_t toothNumber);
// Teeth 1 to 16; every other number is a lower tooth.
bool isUpper(std::int64_t toothNumber);
// "Maxillary (Upper Jaw)" or "Mandibular (Lower Jaw)".
QString jawLabel(std::int64_t toothNumber);

// "O", "M", "D", "B", "L".
const QStringList& surfaceCodes();
// The long name of a surface code; empty for an unknown code.
QString surfaceName(const QString& code);

// Neither healthy nor missing: surfaces, invoices and procedures apply.
bool needsTreatment(ToothCondition condition);

// The groups whose outlines the small drawing differs by.
enum class ToothGroup { UpperMolar, UpperPremolar, UpperCanine, UpperOther, LowerMolar, LowerOther };
ToothGroup groupOf(std::int64_t toothNumber);

}  // namespace tooth_vocabulary
