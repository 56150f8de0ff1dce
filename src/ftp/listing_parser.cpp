#include "ftp/listing_parser.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kLongestName = 4999;
// The blanks between "<DIR>" and the name in a DOS-style line.
constexpr qsizetype kDirectoryPadding = 10;

// A run of non-blank characters of the line: [begin, end).
struct Field {
  qsizetype begin;
  qsizetype end;
};

// The line's first fields: mode, links, owner, group, size, month, day,
// time, and one more; enough to find a date near the start.
class LeadingFields {
 public:
  LeadingFields(QStringView line, qsizetype most) {
    qsizetype at = 0;
    while (count_ < std::min(most, kMost)) {
      while (at < line.size() && line[at] == u' ') ++at;
      if (at >= line.size()) break;
      const qsizetype begin = at;
      while (at < line.size() && line[at] != u' ') ++at;
      fields_[static_cast<size_t>(count_++)] = {begin, at};
    }
  }
  qsizetype size() const { return count_; }
  const Field& operator[](qsizetype i) const { return fields_[static_cast<size_t>(i)]; }

 private:
  static constexpr qsizetype kMost = 9;
  std::array<Field, kMost> fields_{};
  qsizetype count_ = 0;
};

bool AllDigits(QStringView text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool IsMonthName(QStringView text) {
  static constexpr std::array<std::u16string_view, 12> kMonths{u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                                               u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
  if (text.size() != 3 || !text[0].isLetter()) return false;
  const char16_t lower[3] = {text[0].toLower().unicode(), text[1].toLower().unicode(), text[2].toLower().unicode()};
  const std::u16string_view name(lower, 3);
  return std::find(kMonths.begin(), kMonths.end(), name) != kMonths.end();
}

// "12:00" or "9:05" (with "AM"/"PM" glued on when ampm).
bool IsClockTime(QStringView text, bool ampm) {
  if (ampm) {
    if (text.size() < 3) return false;
    const QStringView suffix = text.right(2);
    if (suffix.compare(u"AM"_s, Qt::CaseInsensitive) != 0 && suffix.compare(u"PM"_s, Qt::CaseInsensitive) != 0)
      return false;
    text.chop(2);
  }
  const qsizetype colon = text.indexOf(u':');
  return (colon == 1 || colon == 2) && AllDigits(text.left(colon)) && text.size() - colon - 1 == 2 &&
         AllDigits(text.mid(colon + 1));
}

// "05:12AM", or "17:12" where the server counts the hours to 24.
bool IsDosTime(QStringView text) { return IsClockTime(text, true) || IsClockTime(text, false); }

// "-rw-r--r--": the type, then nine permission letters (extra marks such as
// "+" or "@" may follow).
bool IsUnixMode(QStringView text) {
  constexpr std::u16string_view kTypes = u"-dlbcpsD";
  constexpr std::u16string_view kPermissions = u"rwxXsStTlL-";
  if (text.size() < 10 || kTypes.find(text[0].unicode()) == kTypes.npos) return false;
  for (qsizetype i = 1; i < 10; ++i)
    if (kPermissions.find(text[i].unicode()) == kPermissions.npos) return false;
  return true;
}

// "04-27-10" or "04-27-2010".
bool IsDosDate(QStringView text) {
  if (text.size() != 8 && text.size() != 10) return false;
  return text[2] == u'-' && text[5] == u'-' && AllDigits(text.left(2)) && AllDigits(text.mid(3, 2)) &&
         AllDigits(text.mid(6));
}

RemoteEntryKind DocumentKindByEnding(QStringView text) {
  if (text.endsWith(u".html"_s, Qt::CaseInsensitive)) return RemoteEntryKind::Html;
  if (text.endsWith(u".htm"_s, Qt::CaseInsensitive)) return RemoteEntryKind::Htm;
  if (text.endsWith(u".txt"_s, Qt::CaseInsensitive)) return RemoteEntryKind::Txt;
  return RemoteEntryKind::OtherFile;
}

bool IsTotalLine(QStringView line, const LeadingFields& fields) {
  return fields.size() == 2 && line.sliced(0, fields[0].end).compare(u"total"_s, Qt::CaseInsensitive) == 0 &&
         fields[0].begin == 0 && AllDigits(line.sliced(fields[1].begin, fields[1].end - fields[1].begin));
}

std::optional<ListedEntry> UnixEntry(QStringView line, const LeadingFields& fields) {
  const auto text = [&](qsizetype i) { return line.sliced(fields[i].begin, fields[i].end - fields[i].begin); };
  // The size, then month, day and time or year; owner and group (either may
  // be missing) stand between the mode and the size. An owner named like a
  // month with a numeric group ("jan 12 9833") also reads as a size and a
  // date, so the last date among the leading fields is the one: a name that
  // looks like a date lies beyond them.
  for (qsizetype month = fields.size() - 3; month >= 2; --month) {
    if (!AllDigits(text(month - 1)) || !IsMonthName(text(month))) continue;
    const QStringView day = text(month + 1);
    const QStringView timeOrYear = text(month + 2);
    if (!AllDigits(day) || day.size() > 2) continue;
    if (!IsClockTime(timeOrYear, false) && !(timeOrYear.size() == 4 && AllDigits(timeOrYear))) continue;
    const qsizetype nameStart = fields[month + 2].end + 1;
    QStringView name = nameStart < line.size() ? line.sliced(nameStart) : QStringView();
    ListedEntry listed;
    switch (line[0].unicode()) {
      case u'd':
      case u'D': listed.entry = {name.toString(), RemoteEntryKind::Directory}; break;
      case u'l': {
        const qsizetype arrow = name.indexOf(u" -> "_s);
        if (arrow >= 0) name = name.left(arrow);
        const RemoteEntryKind kind = DocumentKindByEnding(name);
        listed.entry = {name.toString(), kind == RemoteEntryKind::OtherFile ? RemoteEntryKind::Directory : kind};
        break;
      }
      default:
        listed.entry = {name.toString(), DocumentKindByEnding(name)};
        // Only a plain file's size is the size of what RETR brings.
        if (line[0] == u'-') listed.size = text(month - 1).toLongLong();
        break;
    }
    return listed;
  }
  return std::nullopt;
}

std::optional<ListedEntry> DosEntry(QStringView line, const LeadingFields& fields) {
  const auto text = [&](qsizetype i) { return line.sliced(fields[i].begin, fields[i].end - fields[i].begin); };
  const QStringView sizeColumn = text(2);
  const bool directory = sizeColumn == u"<DIR>"_s;
  if (!directory && !AllDigits(sizeColumn)) return std::nullopt;
  qsizetype nameStart = fields[2].end + 1;
  // "<DIR>" is followed by the blanks that fill the size column, so a
  // directory's name starts where a file's would; blanks beyond that are
  // the name's own.
  if (directory) {
    const qsizetype paddingEnd = std::min(fields[2].end + kDirectoryPadding, line.size());
    while (nameStart < paddingEnd && line[nameStart] == u' ') ++nameStart;
  }
  const QStringView name = nameStart < line.size() ? line.sliced(nameStart) : QStringView();
  ListedEntry listed;
  listed.entry = {name.toString(), directory ? RemoteEntryKind::Directory : DocumentKindByEnding(name)};
  if (!directory) listed.size = sizeColumn.toLongLong();
  return listed;
}

QString NameAfterLastBlank(QStringView line) {
  const qsizetype blank = line.lastIndexOf(u' ');
  if (blank < 0) return QString();
  const qsizetype length = line.size() - blank - 1;
  return length > kLongestName ? QString() : line.mid(blank + 1).toString();
}

ListedEntry PlainEntry(QStringView line) {
  const bool directory = line.startsWith(u'D', Qt::CaseInsensitive);
  return {{NameAfterLastBlank(line), directory ? RemoteEntryKind::Directory : DocumentKindByEnding(line)}, {}};
}

}  // namespace

std::optional<ListedEntry> ParseListingLine(QStringView line) {
  // Mode, links, owner, group, size, month, day, time: the date lies within
  // the first nine fields; the name may hold any number more.
  const LeadingFields fields(line, 9);
  if (IsTotalLine(line, fields)) return std::nullopt;
  if (fields.size() >= 6 && fields[0].begin == 0 && IsUnixMode(line.sliced(0, fields[0].end))) {
    if (std::optional<ListedEntry> entry = UnixEntry(line, fields)) return entry;
  }
  if (fields.size() >= 3 && fields[0].begin == 0 && IsDosDate(line.sliced(0, fields[0].end)) &&
      IsDosTime(line.sliced(fields[1].begin, fields[1].end - fields[1].begin))) {
    if (std::optional<ListedEntry> entry = DosEntry(line, fields)) return entry;
  }
  return PlainEntry(line);
}

}  // namespace scrivane
