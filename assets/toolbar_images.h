#pragma once

#include <QImage>

namespace scrivane::assets {

// The toolbar's button image of number `number` (1 to 16), 16 x 16 with alpha:
// 1 open, 2 save, 3 disconnect, 4 cut, 5 copy, 6 paste, 7 find, 8 tags,
// 9 preview from the web, 10 default browser, 11 preview locally, 12 undo,
// 13 bookmarks, 14 add bookmark, 15 and 16 the two browsers (a round "e", a compass).
QImage ToolbarImage(int number);

}  // namespace scrivane::assets
