#include "ftp/is_dotted_quad.h"

#include <QStringList>

namespace scrivane {

namespace {

// The part reads back unchanged as a number (so "0" passes, "010", "+1" and
// "1e2" do not) and lies in 0..255.
bool IsAddressPart(const QString& part) {
  if (part.isEmpty() || part.size() > 3) return false;
  bool ok = false;
  const int value = part.toInt(&ok);
  return ok && value >= 0 && value <= 255 && QString::number(value) == part;
}

}  // namespace

bool IsDottedQuad(const QString& text) {
  const QStringList parts = text.trimmed().split(u'.');
  if (parts.size() != 4) return false;
  for (const QString& part : parts)
    if (!IsAddressPart(part)) return false;
  return true;
}

}  // namespace scrivane
