/*
 * Answers each read from a table of overrides first, and otherwise works the value out afresh from
 * the system. Table keys and built-in names are both case-folded, so case never matters in a
 * lookup. An empty variant stands for a missing value throughout, until QueryValue turns it into
 * kFileNotFound.
 */
#include "platform/registry.h"

#include <QGuiApplication>
#include <QScreen>

#include <pwd.h>
#include <unistd.h>

namespace scrivane {
namespace {

using namespace Qt::Literals::StringLiterals;

QString Fold(const QString& text) { return text.toCaseFolded(); }

QString AccountFullName() {
  // The entry lies in storage that a later password lookup may overwrite, so the name is copied
  // into a QString before returning.
  const passwd* entry = getpwuid(getuid());
  if (!entry || !entry->pw_gecos) return {};
  // The full name is the first comma-separated field of the GECOS entry.
  return QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0).trimmed();
}

}  // namespace

long Registry::QueryValue(RegistryRoot root, const QString& subKey, const QString& valueName,
                          RegistryValue& value) const {
  const auto found = overrides_.find({root, Fold(subKey), Fold(valueName)});
  // An override holding std::monostate counts as found, so it hides the system's value instead of
  // falling back to it.
  const RegistryValue result = found != overrides_.end() ? found->second : systemValue(root, subKey, valueName);
  // On this path the caller's `value` keeps what it held before.
  if (std::holds_alternative<std::monostate>(result)) return kFileNotFound;
  value = result;
  return kSuccess;
}

void Registry::OverrideValue(RegistryRoot root, const QString& subKey, const QString& valueName, RegistryValue value) {
  overrides_[{root, Fold(subKey), Fold(valueName)}] = std::move(value);
}

RegistryValue Registry::systemValue(RegistryRoot root, const QString& subKey, const QString& valueName) const {
  const QString key = Fold(subKey), name = Fold(valueName);
  if (root == RegistryRoot::LocalMachine && key == Fold(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"_s)) {
    if (name == Fold(u"RegisteredOwner"_s)) {
      const QString owner = AccountFullName();
      // An empty name is reported as missing, not as an empty string.
      return owner.isEmpty() ? RegistryValue{} : RegistryValue{owner};
    }
    if (name == Fold(u"RegisteredOrganization"_s)) {
      const QByteArray organization = qgetenv("ORGANIZATION");
      return organization.isEmpty() ? RegistryValue{} : RegistryValue{QString::fromLocal8Bit(organization)};
    }
  }
  if (root == RegistryRoot::CurrentConfig && key == Fold(u"Display\\Settings"_s) && name == Fold(u"BitsPerPixel"_s)) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A depth of 24 is returned as the string "24"; without a screen the value is missing.
    if (screen) return RegistryValue{QString::number(screen->depth())};
  }
  return {};
}

}  // namespace scrivane
