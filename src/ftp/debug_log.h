#pragma once

#include "platform/program_folder.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace scrivane {

// The debug log "ERRORLOG.TXT" in the program folder: written only when the
// command line holds "/D" (any case, also as the start of a longer word).
// One line each: date and time, a tab, the text, CR LF. The file is opened
// at the first line, kept open, and only ever appended to; a log that
// cannot be written is silently lost.
class DebugLog {
 public:
  // arguments: the command-line arguments after the program's own name.
  DebugLog(const ProgramFolder& folder, const QStringList& arguments);

  bool Enabled() const { return enabled_; }
  void Write(const QString& text);

 private:
  QString path_;
  bool enabled_ = false;
  QFile file_;  // DebugLogFile: open from the first line on
};

// A command as the log shows it: the whole argument of a PASS command
// (any case) is one fixed mask, which does not tell the password's length;
// a line end after it stays.
QString MaskPassword(const QString& text);

// A text about to be sent, as the log shows it: the first 100 characters,
// with the argument of a PASS command masked.
QString SendDataLogText(const QString& text);

// A number as the log writes it: a leading blank in place of a plus sign.
QString SignedText(qint64 number);

}  // namespace scrivane
