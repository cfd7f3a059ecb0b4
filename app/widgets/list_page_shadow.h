// The room the list pages keep around each piece that casts a shadow (the
// search field, the cards, the table). Every piece keeps the same room, the
// page's sides and gaps give it back, and what has no shadow (the titles, the
// buttons) stands in by as much, so that the pieces as drawn line up.
#pragma once

inline constexpr int kListPageShadowRoom = 6;
