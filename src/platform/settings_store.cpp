#include "platform/settings_store.h"

#include "common/byte_keeping_utf8.h"
#include "common/owner_only_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace scrivane {
namespace {

using namespace Qt::Literals::StringLiterals;

// Case-folded, then percent-encoded down to letters and digits, so that the
// INI format's own separators and escapes never see the user's text.
QString EncodeName(const QString& name) {
  // The underscore can replace the percent sign without ambiguity because a real underscore is
  // itself encoded: "My Site" becomes my_20site and "a_b" becomes a_5Fb. Changing this form would
  // leave the settings already stored under names no longer looked up.
  return QString::fromLatin1(EncodeKeepingBytes(name.toCaseFolded()).toPercentEncoding(QByteArray(), "-._~"))
      .replace(u'%', u'_');
}

QString ProgramGroup(const QString& section) { return u"program/"_s + EncodeName(section); }
QString ConnectionGroup(const QString& name) { return u"connection/"_s + EncodeName(name); }

}  // namespace

SettingsStore::SettingsStore(const QString& filePath) : filePath_(filePath) {
  QDir().mkpath(QFileInfo(filePath_).absolutePath());
  if (!QFileInfo::exists(filePath_)) {
    // Created empty and private first: later writes keep the file's permissions.
    QFile file(filePath_);
    if (file.open(QIODevice::WriteOnly)) file.close();
  }
  // Applied to a file that already existed as well, before QSettings opens it.
  QFile::setPermissions(filePath_, kOwnerOnly);
  settings_ = std::make_unique<QSettings>(filePath_, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::DefaultFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(u"Scrivane/Scrivane.ini"_s);
}

QString SettingsStore::GetSetting(const QString& section, const QString& key, const QString& defaultValue) const {
  return get(ProgramGroup(section), key, defaultValue);
}

bool SettingsStore::SaveSetting(const QString& section, const QString& key, const QString& value) {
  return save(ProgramGroup(section), key, value);
}

bool SettingsStore::DeleteSetting(const QString& section) { return remove(ProgramGroup(section)); }

QString SettingsStore::GetConnectionSetting(const QString& connectionName, const QString& key,
                                            const QString& defaultValue) const {
  return get(ConnectionGroup(connectionName), key, defaultValue);
}

bool SettingsStore::SaveConnectionSetting(const QString& connectionName, const QString& key, const QString& value) {
  return save(ConnectionGroup(connectionName), key, value);
}

bool SettingsStore::DeleteConnectionSection(const QString& connectionName) {
  return remove(ConnectionGroup(connectionName));
}

QString SettingsStore::get(const QString& group, const QString& key, const QString& def) const {
  // An invalid value means the key is absent; only then does the default apply, so a stored empty
  // text comes back empty.
  const QVariant value = settings_->value(group + u'/' + EncodeName(key));
  if (!value.isValid()) return def;
  // The stored type tells which form save chose: a byte array must be decoded back into the text
  // it came from.
  if (value.typeId() == QMetaType::QByteArray) return DecodeKeepingBytes(value.toByteArray());
  return value.toString();
}

bool SettingsStore::save(const QString& group, const QString& key, const QString& value) {
  // The INI file is UTF-8: a value with characters that stand for bytes (a
  // remote directory that is not UTF-8) is kept as those bytes instead.
  if (HoldsKeptBytes(value)) settings_->setValue(group + u'/' + EncodeName(key), EncodeKeepingBytes(value));
  else settings_->setValue(group + u'/' + EncodeName(key), value);
  return batchDepth_ > 0 || flush();
}

bool SettingsStore::EndBatch() {
  // Batches nest: at depth 2 the inner call lowers the count to 1 and returns true, and the outer
  // one brings it to 0 and flushes. Without an open batch this just flushes.
  if (batchDepth_ > 0 && --batchDepth_ > 0) return true;
  return flush();
}

bool SettingsStore::remove(const QString& group) {
  settings_->remove(group);
  return flush();
}

bool SettingsStore::flush() {
  settings_->sync();
  // Set again after each sync, since writing may have put a new file in the old one's place.
  QFile::setPermissions(filePath_, kOwnerOnly);
  return settings_->status() == QSettings::NoError;
}

}  // namespace scrivane
