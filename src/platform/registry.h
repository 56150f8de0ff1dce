#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <variant>

namespace scrivane {

enum class RegistryRoot { LocalMachine, CurrentConfig };

// What a registry value holds: nothing, a string or a 32-bit number.
using RegistryValue = std::variant<std::monostate, QString, int32_t>;

// The few system values the program reads by registry path, taken from
// their Linux sources. Under LocalMachine, key
// "SOFTWARE\Microsoft\Windows\CurrentVersion": "RegisteredOwner" is the
// account's full name from the password database, "RegisteredOrganization"
// is $ORGANIZATION. Under CurrentConfig, key "Display\Settings":
// "BitsPerPixel" is the screen's depth, as text.
// A value without a source is missing. Tests replace values.
class Registry {
 public:
  static constexpr long kSuccess = 0;
  static constexpr long kFileNotFound = 2;  // no such key or value

  // Reads one value: kSuccess and the value, or kFileNotFound.
  long QueryValue(RegistryRoot root, const QString& subKey, const QString& valueName, RegistryValue& value) const;

  // Tests: a value to report instead of the system's (std::monostate: missing).
  void OverrideValue(RegistryRoot root, const QString& subKey, const QString& valueName, RegistryValue value);

 private:
  RegistryValue systemValue(RegistryRoot root, const QString& subKey, const QString& valueName) const;

  using Address = std::tuple<RegistryRoot, QString, QString>;
  std::map<Address, RegistryValue> overrides_;
};

}  // namespace scrivane
