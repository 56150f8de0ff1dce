#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace scrivane {

// The per-user settings of application "Scrivane": text values addressed by
// section and key, both matched without regard to letter case, with the
// default given at each read.
//
// The program's own sections ("Startup", "bkmrk") and the sections of the
// user's connections live apart, so no connection name, whatever its text,
// can read, overwrite or delete a program section. Any text is a valid name:
// names are encoded, so "/" and "\" never split them.
class SettingsStore {
 public:
  // The store kept in `filePath` (an INI file, created readable by the user only).
  explicit SettingsStore(const QString& filePath);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The user's own store: the config folder, "Scrivane/Scrivane.ini".
  static QString DefaultFilePath();

  QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
  // False when the value could not be written to the file.
  bool SaveSetting(const QString& section, const QString& key, const QString& value);
  bool DeleteSetting(const QString& section);

  QString GetConnectionSetting(const QString& connectionName, const QString& key,
                               const QString& defaultValue = QString()) const;
  bool SaveConnectionSetting(const QString& connectionName, const QString& key, const QString& value);
  bool DeleteConnectionSection(const QString& connectionName);

  const QString& FilePath() const { return filePath_; }

  // Saves made between the two calls go to the file together, at the end:
  // all of them or none. EndBatch is false when they could not be written.
  void BeginBatch() { ++batchDepth_; }
  bool EndBatch();

 private:
  QString get(const QString& group, const QString& key, const QString& def) const;
  bool save(const QString& group, const QString& key, const QString& value);
  bool remove(const QString& group);
  bool flush();

  QString filePath_;
  std::unique_ptr<QSettings> settings_;
  int batchDepth_ = 0;
};

}  // namespace scrivane
