#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace scrivane {

// The program's list files ("connection.tsd", "Bookmarks.tsd"): each field
// in double quotes, fields separated by commas, each record ended by CR LF.
// Nothing inside a field is escaped, so a field holding a double quote
// cannot be written (FitsQuotedListFile tells).

bool FitsQuotedListFile(const QString& field);

// One record: "a","b" CR LF, in UTF-8; a character that stands for a byte
// (see byte_keeping_utf8.h) is written as that byte.
QByteArray QuotedRecord(const QStringList& fields);
QByteArray QuotedRecords(const QList<QStringList>& records);

// The text of a list file, every byte kept: valid UTF-8 as its characters,
// any other byte as the character that stands for it, so that a remote
// directory that is not UTF-8 is written back, and sent, as it was. A
// UTF-8 byte order mark at the start is skipped.
QString ListFileText(const QByteArray& bytes);

// Every field of a list file, in order. Fields are separated by commas and
// by line ends (CR LF, LF or CR); blanks ahead of a field are skipped; a
// field that begins with a double quote runs to the next double quote (the
// quotes are not part of it, and whatever follows up to the next separator
// is ignored); any other field runs to the next comma or line end.
QStringList ReadQuotedFields(const QString& text);
QStringList ReadQuotedFields(const QByteArray& bytes);

enum class ListFileRead { Missing, Read, Failed };

// The bytes of a list file. On Failed, `error` tells why and `bytes` holds
// what was read before the failure.
ListFileRead ReadListFile(const QString& path, QByteArray& bytes, QString& error);

// Replaces the file with `bytes`. The new file is written whole before it
// takes the old one's place, so a failure leaves the old file as it was;
// false and `error` then.
bool WriteListFile(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace scrivane
