#include "shell/startup_settings.h"

#include "common/number_text.h"

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"Startup"_s;

// Index 0 gives "F2" and index 10 gives "F12".
QString FKeyName(int index) { return u"F"_s + QString::number(index + 2); }
// Entry 3 with the field "Name" gives "FilePos3Name"; changing this form would orphan the entries
// already stored.
QString FilePosKey(int i, const QString& field) { return u"FilePos"_s + QString::number(i) + field; }

}  // namespace

QString StartupSettings::read(const QString& key, const QString& defaultValue) const {
  return store_.GetSetting(kSection, key, defaultValue);
}

// The default stands in only for a missing key and takes the same conversion as stored text: a
// missing "Ani" reads as "1" and gives 1, while a stored "abc" gives nothing, not 1.
std::optional<int16_t> StartupSettings::readWholeNumber(const QString& key, int defaultValue) const {
  return TextToInteger(read(key, QString::number(defaultValue)));
}

// During the shutdown's batch this result is not the last word: storeStartupSettings also takes in
// what EndBatch reports.
bool StartupSettings::write(const QString& key, const QString& value) {
  return store_.SaveSetting(kSection, key, value);
}

QString StartupSettings::FKey(int index) const { return read(FKeyName(index)); }
std::optional<int16_t> StartupSettings::LastIndex() const { return readWholeNumber(u"LastIndex"_s, 0); }
std::optional<int16_t> StartupSettings::Retrieve() const { return readWholeNumber(u"Retrieve"_s, 0); }
std::optional<int16_t> StartupSettings::Ani() const { return readWholeNumber(u"Ani"_s, 1); }
// Kept as raw text because StartSoundWanted treats a non-number as a yes, a case that Snd() can
// only report as nothing.
QString StartupSettings::SndText() const { return read(u"Snd"_s, u"1"_s); }
std::optional<int16_t> StartupSettings::Snd() const { return readWholeNumber(u"Snd"_s, 1); }
std::optional<int16_t> StartupSettings::Prev() const { return readWholeNumber(u"Prev"_s, 1); }
QString StartupSettings::Netscape() const { return read(u"Netscape"_s); }
QString StartupSettings::Explorer() const { return read(u"Explorer"_s); }
QString StartupSettings::FilePosName(int i) const { return read(FilePosKey(i, u"Name"_s)); }
QString StartupSettings::FilePosAbs(int i) const { return read(FilePosKey(i, u"Abs"_s)); }
std::optional<int16_t> StartupSettings::FilePosConn(int i) const {
  return readWholeNumber(FilePosKey(i, u"Conn"_s), 0);
}

QString StartupSettings::FilePosConnName(int i) const { return read(FilePosKey(i, u"ConnName"_s)); }

bool StartupSettings::SaveFKey(int index, const QString& tag) { return write(FKeyName(index), tag); }
// The index must fit 16 bits to be read back: 40000 would be stored, but LastIndex would then give
// nothing.
bool StartupSettings::SaveLastIndex(int index) { return write(u"LastIndex"_s, QString::number(index)); }
bool StartupSettings::SaveRetrieve(int value) { return write(u"Retrieve"_s, QString::number(value)); }
bool StartupSettings::SaveAni(int value) { return write(u"Ani"_s, QString::number(value)); }
bool StartupSettings::SaveSnd(int value) { return write(u"Snd"_s, QString::number(value)); }
bool StartupSettings::SavePrev(int value) { return write(u"Prev"_s, QString::number(value)); }

bool StartupSettings::SaveNetscape(const QString& path) { return path.isEmpty() || write(u"Netscape"_s, path); }

bool StartupSettings::SaveExplorer(const QString& path) { return path.isEmpty() || write(u"Explorer"_s, path); }

bool StartupSettings::SaveFilePosName(int i, const QString& name) { return write(FilePosKey(i, u"Name"_s), name); }

bool StartupSettings::SaveFilePosAbs(int i, const QString& absPath) { return write(FilePosKey(i, u"Abs"_s), absPath); }

bool StartupSettings::SaveFilePosConn(int i, int conn) {
  return write(FilePosKey(i, u"Conn"_s), QString::number(conn));
}

bool StartupSettings::SaveFilePosConnName(int i, const QString& name) {
  return write(FilePosKey(i, u"ConnName"_s), name);
}

}  // namespace scrivane
