/*
 * Reads numbers from text, one way refusing text that is not a number as a whole, the other taking
 * its front part.
 */
#include "common/number_text.h"

#include <cmath>
#include <limits>

namespace scrivane {

std::optional<int16_t> TextToInteger(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  const double rounded = std::nearbyint(value);  // default rounding: half to even
  // Tested before the cast, which is undefined out of range: 32767.4 passes as 32767, 32767.5
  // becomes 32768 and is refused.
  if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
    return std::nullopt;
  return static_cast<int16_t>(rounded);
}

double LeadingNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == u'+' || t[end] == u'-')) ++end;
  const qsizetype digitsStart = end;
  while (end < t.size() && (t[end].isDigit() || t[end] == u'.')) ++end;
  if (end == digitsStart) return 0;
  bool ok = false;
  // Keeps the sign: "-12.5px" gives -12.5; a lone "." fails to convert.
  const double value = t.left(end).toDouble(&ok);
  return ok ? value : 0;
}

}  // namespace scrivane
