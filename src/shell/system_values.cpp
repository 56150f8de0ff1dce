#include "shell/system_values.h"

#include "common/number_text.h"

#include <cmath>
#include <limits>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

// A double word of 32 becomes "32", the same as a stored string "32"; a value holding neither type
// gives empty text.
QString AsText(const RegistryValue& value) {
  if (const auto* text = std::get_if<QString>(&value)) return *text;
  if (const auto* number = std::get_if<int32_t>(&value)) return QString::number(*number);
  return {};
}

// The leading number of the text, rounded; 0 when there is none or it does
// not fit (a depth that large is no depth).
int16_t WholeNumberOf(const QString& text) {
  const double rounded = std::nearbyint(LeadingNumber(text));
  if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max()) return 0;
  return static_cast<int16_t>(rounded);
}

}  // namespace

long QueryRegistryValue(const Registry& registry, const RegistryKey& key, const QString& valueName,
                        RegistryValue& value) {
  // Read into a local first, so a failed query cannot disturb the caller's value.
  RegistryValue read;
  const long code = registry.QueryValue(key.root, key.subKey, valueName, read);
  if (code != Registry::kSuccess) return code;
  value = read;
  return Registry::kSuccess;
}

void ReadSystemValue(const Registry& registry, ProgramValues& values, const QString& subKey, const QString& valueName,
                     bool useLocalMachine) {
  const RegistryKey key{useLocalMachine ? RegistryRoot::LocalMachine : RegistryRoot::CurrentConfig, subKey};
  RegistryValue value;
  QueryRegistryValue(registry, key, valueName, value);  // a failed read leaves it empty
  const QString text = AsText(value);
  if (valueName == u"RegisteredOwner"_s) values.RegisteredOwner = text;
  else if (valueName == u"RegisteredOrganization"_s) values.RegisteredOrganization = text;
  else if (valueName == u"BitsPerPixel"_s) values.BitsPerPixel = WholeNumberOf(text);
}

}  // namespace scrivane
