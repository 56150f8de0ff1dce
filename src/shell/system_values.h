#pragma once

#include "platform/registry.h"
#include "shell/program_values.h"

namespace scrivane {

// An open registry key: where QueryRegistryValue reads.
struct RegistryKey {
  RegistryRoot root;
  QString subKey;
};

// Reads one value of an open key: 0 on success, else the registry's error
// code; `value` then stays as it was. A string comes back as text, a double
// word as a 32-bit number.
long QueryRegistryValue(const Registry& registry, const RegistryKey& key, const QString& valueName,
                        RegistryValue& value);

// Reads `valueName` under `subKey` (below the local machine's root, else the
// current configuration's) and stores it in the shared value of that name:
// "RegisteredOwner", "RegisteredOrganization" or "BitsPerPixel". A missing
// value gives the empty text and 0.
void ReadSystemValue(const Registry& registry, ProgramValues& values, const QString& subKey, const QString& valueName,
                     bool useLocalMachine);

}  // namespace scrivane
