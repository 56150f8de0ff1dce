#pragma once

#include <QList>
#include <QRect>

#include <array>

namespace scrivane {

class SettingsStore;

// The bookmarks window's place, size, view, sort and column widths, kept in
// the settings section "bkmrk"; places, sizes and widths in twips.
struct BookmarkLayout {
  int Top = 1050;
  int Left = 1800;
  int Height = 3000;
  int Width = 7000;
  std::array<int, 4> Col{3100, 800, 800, 800};
  int View = 3;    // 0 large icons, 1 small icons, 2 list, 3 details
  int SKey = 0;    // sort column, 0 to 3
  int SOrder = 0;  // 0 ascending, 1 descending
};

// The stored layout; a value that is no number, or no value the window can
// take, reads as its default.
BookmarkLayout ReadBookmarkLayout(const SettingsStore& settings);
// In the order "Top", "Left", "Height", "Width", "View", "SKey", "SOrder",
// "Col1" to "Col4".
void StoreBookmarkLayout(SettingsStore& settings, const BookmarkLayout& layout);

// The window's place and size (twips) moved and shrunk onto a screen when
// it would show on none of `screens` (pixels; the first is the primary).
QRect OntoScreen(const QRect& window, const QList<QRect>& screens);

}  // namespace scrivane
