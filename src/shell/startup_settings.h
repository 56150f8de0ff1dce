#pragma once

#include "platform/settings_store.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace scrivane {

// The "Startup" section of the settings store: the options, the browser
// paths, the last used connection, the recent files and the function-key
// tags kept between runs. Every value is stored as text.
//
// The whole-number reads give nothing for a text that is not a 16-bit
// number, so the caller keeps the control or field as it was. The writers
// are the shutdown's (and the function-key dialog's); each reports false
// when the value could not be written.
class StartupSettings {
 public:
  explicit StartupSettings(SettingsStore& store) : store_(store) {}

  // Function key F2 + index (index 0 to 10); empty by default.
  QString FKey(int index) const;
  std::optional<int16_t> LastIndex() const;  // default 0
  std::optional<int16_t> Retrieve() const;   // default 0
  std::optional<int16_t> Ani() const;        // default 1
  // "Snd" as stored (default "1"); the start sound compares it with 1.
  QString SndText() const;
  std::optional<int16_t> Snd() const;   // default 1
  std::optional<int16_t> Prev() const;  // default 1
  QString Netscape() const;             // no default
  QString Explorer() const;             // no default
  QString FilePosName(int i) const;
  QString FilePosAbs(int i) const;
  std::optional<int16_t> FilePosConn(int i) const;  // default 0
  // The name of the entry's connection, kept beside its position.
  QString FilePosConnName(int i) const;

  bool SaveFKey(int index, const QString& tag);
  bool SaveLastIndex(int index);  // -1 for no connection
  bool SaveRetrieve(int value);
  bool SaveAni(int value);
  bool SaveSnd(int value);
  bool SavePrev(int value);
  // A browser path is kept only when there is one: an emptied box leaves
  // the stored path as it was.
  bool SaveNetscape(const QString& path);
  bool SaveExplorer(const QString& path);
  bool SaveFilePosName(int i, const QString& name);
  bool SaveFilePosAbs(int i, const QString& absPath);
  bool SaveFilePosConn(int i, int conn);
  bool SaveFilePosConnName(int i, const QString& name);

 private:
  QString read(const QString& key, const QString& defaultValue = QString()) const;
  std::optional<int16_t> readWholeNumber(const QString& key, int defaultValue) const;
  bool write(const QString& key, const QString& value);

  SettingsStore& store_;
};

}  // namespace scrivane
