// The arrangements the sign-in, sign-up and recovery screens share: the
// desktop's brand panel beside the form, the tablet's card and the mobile
// column, and their title and link lines.
#pragma once

#include <functional>

#include <QColor>
#include <QString>

class QWidget;
class QVBoxLayout;

namespace ui {
class TextButton;
class TextLabel;
struct ThemeData;
}  // namespace ui

namespace auth_layouts {

constexpr int kDesktopFormMaxWidth = 450;
constexpr int kTabletCardMaxWidth = 500;

// The shaded brand panel: `logoSize` logo (the dark variant in the dark
// theme), then `below` (a heading and a line, a badge), centred.
QWidget* brandPanel(qreal logoSize, QWidget* below = nullptr);
// The desktop's heading and line under the logo.
QWidget* brandTexts(const QString& heading, const QString& line);

// Desktop: `brand` and the form side by side at `brandFlex` : `formFlex`;
// the form centred in its panel, at most 450 wide, scrolling when short of room.
QWidget* splitPanels(QWidget* brand, QWidget* form, int brandFlex, int formFlex);
// Tablet: the form in one card at most 500 wide, centred, scrolling.
QWidget* tabletCard(QWidget* form);
// Mobile: the form in one scrolling column.
QWidget* mobileColumn(QWidget* form);

// A large title and its explanation beneath, centred or at the start edge.
QWidget* titleBlock(const QString& title, const QString& subtitle, bool alignStart, qreal titleSize = 30);
// "prefix" followed by a link, centred on one line.
QWidget* linkLine(const QString& prefix, const QString& link, std::function<void()> onClick,
                  const QString& linkName = {});
// A link in the deeper primary shade (readable on white) with compact padding.
ui::TextButton* link(const QString& text, std::function<void()> onClick, QWidget* parent = nullptr);

// A vertical form column with the spacing the screens share.
QVBoxLayout* formColumn(QWidget* form);

}  // namespace auth_layouts
