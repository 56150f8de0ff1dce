#include "sites/bookmark_layout.h"

#include "platform/settings_store.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

const QString kSection = u"bkmrk"_s;

// Twips far beyond any screen are no place a window can take.
constexpr double kLargestTwips = 10'000'000;

// Parses as a double and rounds, so "1050.6" gives 1051 and empty text gives nullopt. The size
// check comes before the cast, which keeps the result within an int.
std::optional<int> StoredNumber(const SettingsStore& settings, const QString& key) {
  bool ok = false;
  const double value = settings.GetSetting(kSection, key).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value) || std::fabs(value) > kLargestTwips) return std::nullopt;
  return static_cast<int>(std::lround(value));
}

// A number within [low, high], else the default.
void ReadInto(const SettingsStore& settings, const QString& key, int& value, int low, int high) {
  const std::optional<int> stored = StoredNumber(settings, key);
  if (stored && *stored >= low && *stored <= high) value = *stored;
}

// The least the window keeps visible of itself on a screen, in pixels.
constexpr int kVisibleWidth = 100;
constexpr int kVisibleHeight = 40;
// The smallest window: its toolbar and a line of the list.
constexpr int kSmallestWidth = 1500;
constexpr int kSmallestHeight = 1200;

}  // namespace

BookmarkLayout ReadBookmarkLayout(const SettingsStore& settings) {
  BookmarkLayout layout;
  const int far = static_cast<int>(kLargestTwips);
  ReadInto(settings, u"Top"_s, layout.Top, -far, far);
  ReadInto(settings, u"Left"_s, layout.Left, -far, far);
  ReadInto(settings, u"Height"_s, layout.Height, kSmallestHeight, far);
  ReadInto(settings, u"Width"_s, layout.Width, kSmallestWidth, far);
  // The keys count from 1 and the array from 0: Col[0] is read from "Col1". A width of 0 is
  // accepted.
  for (int i = 0; i < 4; ++i) ReadInto(settings, u"Col%1"_s.arg(i + 1), layout.Col[i], 0, far);
  ReadInto(settings, u"View"_s, layout.View, 0, 3);
  ReadInto(settings, u"SKey"_s, layout.SKey, 0, 3);
  ReadInto(settings, u"SOrder"_s, layout.SOrder, 0, 1);
  return layout;
}

// The file is written once, with all of them.
void StoreBookmarkLayout(SettingsStore& settings, const BookmarkLayout& layout) {
  settings.BeginBatch();
  const auto store = [&](const QString& key, int value) {
    settings.SaveSetting(kSection, key, QString::number(value));
  };
  store(u"Top"_s, layout.Top);
  store(u"Left"_s, layout.Left);
  store(u"Height"_s, layout.Height);
  store(u"Width"_s, layout.Width);
  store(u"View"_s, layout.View);
  store(u"SKey"_s, layout.SKey);
  store(u"SOrder"_s, layout.SOrder);
  for (int i = 0; i < 4; ++i) store(u"Col%1"_s.arg(i + 1), layout.Col[i]);
  settings.EndBatch();
}

QRect OntoScreen(const QRect& window, const QList<QRect>& screens) {
  // The fallback below takes screens.first(), which needs a list that is not empty.
  if (screens.isEmpty()) return window;
  const QRect pixels(TwipsToPixels(window.left()), TwipsToPixels(window.top()), TwipsToPixels(window.width()),
                     TwipsToPixels(window.height()));
  for (const QRect& screen : screens) {
    const QRect seen = pixels.intersected(screen);
    // A window smaller than the required strip must show whole: one 80 pixels wide needs all 80,
    // one 500 wide just 100.
    if (seen.width() >= std::min(kVisibleWidth, pixels.width()) &&
        seen.height() >= std::min(kVisibleHeight, pixels.height()))
      return window;
  }
  const QRect& screen = screens.first();
  const int width = std::min(pixels.width(), screen.width());
  const int height = std::min(pixels.height(), screen.height());
  // The width was cut to the screen's before, so the upper bound cannot fall below the lower one,
  // as std::clamp requires. On a screen from 0 to 1920, a window 500 wide at 2500 moves to 1420.
  const int left = std::clamp(pixels.left(), screen.left(), screen.left() + screen.width() - width);
  const int top = std::clamp(pixels.top(), screen.top(), screen.top() + screen.height() - height);
  // A side that was not shrunk keeps its twips as given, since the way through pixels and back
  // could round it to another number.
  return QRect(PixelsToTwips(left), PixelsToTwips(top), width == pixels.width() ? window.width() : PixelsToTwips(width),
               height == pixels.height() ? window.height() : PixelsToTwips(height));
}

}  // namespace scrivane
