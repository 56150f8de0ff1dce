#include "common/quoted_list_file.h"

#include "common/byte_keeping_utf8.h"
#include "common/crlf.h"
#include "common/owner_only_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace scrivane {
namespace {

bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Steps over one separator at `at`: a comma, or a line end (CR LF as one).
qsizetype SkipSeparator(const QString& text, qsizetype at) {
  if (at >= text.size()) return at;
  if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') return at + 2;
  return at + 1;
}

qsizetype NextSeparator(const QString& text, qsizetype from) {
  qsizetype at = from;
  while (at < text.size() && text[at] != u',' && !IsLineEnd(text[at])) ++at;
  return at;
}

}  // namespace

bool FitsQuotedListFile(const QString& field) { return !field.contains(u'"'); }

// Fields are not checked here: a"b would read back as a, so FitsQuotedListFile has to be asked
// first.
QByteArray QuotedRecord(const QStringList& fields) {
  QByteArray record;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) record += ',';
    record += '"' + EncodeKeepingBytes(fields[i]) + '"';
  }
  return record + CrLf;
}

QByteArray QuotedRecords(const QList<QStringList>& records) {
  QByteArray bytes;
  for (const QStringList& record : records) bytes += QuotedRecord(record);
  return bytes;
}

QString ListFileText(const QByteArray& bytes) {
  // Editors on other systems start a UTF-8 file with this mark; it is no
  // part of the first field.
  const QByteArrayView text(bytes);
  return DecodeKeepingBytes(text.startsWith(kUtf8ByteOrderMark) ? text.sliced(kUtf8ByteOrderMark.size()) : text);
}

QStringList ReadQuotedFields(const QString& text) {
  QStringList fields;
  qsizetype at = 0;
  while (true) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    // A separator at the very end adds no empty field, so the closing CR LF of a record leaves
    // nothing behind; "a,,b" still gives an empty field in the middle.
    if (at >= text.size()) break;
    if (text[at] == u'"') {
      qsizetype close = text.indexOf(u'"', at + 1);
      // A quote that is never closed takes the rest of the text, commas and line ends included.
      if (close < 0) close = text.size();
      fields.append(text.mid(at + 1, close - at - 1));
      at = SkipSeparator(text, NextSeparator(text, close + 1));
    } else {
      const qsizetype end = NextSeparator(text, at);
      fields.append(text.mid(at, end - at));
      at = SkipSeparator(text, end);
    }
  }
  return fields;
}

QStringList ReadQuotedFields(const QByteArray& bytes) { return ReadQuotedFields(ListFileText(bytes)); }

ListFileRead ReadListFile(const QString& path, QByteArray& bytes, QString& error) {
  if (!QFileInfo::exists(path)) return ListFileRead::Missing;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return ListFileRead::Failed;
  }
  bytes = file.readAll();
  // readAll returns what it got even when it fails, so only the file's error state shows a broken
  // read.
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString();
    return ListFileRead::Failed;
  }
  return ListFileRead::Read;
}

bool WriteListFile(const QString& path, const QByteArray& bytes, QString& error) {
  // The new file takes the permissions of the one it replaces.
  if (!MakeOwnerOnly(path, error)) return false;
  QSaveFile file(path);
  // Unbuffered, so that a write cut short (a full disk, a size limit) shows
  // here: a buffered one can end in a commit of half the file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    error = file.errorString();
    return false;
  }
  if (file.write(bytes) != bytes.size()) {
    // The system's last error is read before the clean-up calls below can change it. After
    // cancelWriting, commit discards the new file and leaves the old one in place.
    error = qt_error_string();
    file.cancelWriting();
    file.commit();
    return false;
  }
  if (!file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace scrivane
