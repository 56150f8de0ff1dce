#include "ftp/spare/text_utilities.h"

#include <array>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QChar kBlank = u' ';

QString TrimBlanks(const QString& text) {
  qsizetype start = 0, end = text.size();
  while (start < end && text[start] == kBlank) ++start;
  while (end > start && text[end - 1] == kBlank) --end;
  return text.mid(start, end - start);
}

// What a tag adds to the text, by its upper-cased name.
QString TagText(const QString& name) {
  static const QString kParagraph = u"\r\n\r\n"_s;
  static const QString kRule = u"\r\n"_s + QString(50, u'-') + u"\r\n"_s;
  if (name == u"P"_s || name == u"DL"_s || name == u"/H1"_s || name == u"/H2"_s || name == u"/H3"_s ||
      name == u"/H4"_s || name == u"/H5"_s)
    return kParagraph;
  if (name == u"BR"_s) return u"\r\n"_s;
  if (name == u"HR"_s) return kRule;
  return QString();
}

// Text with its tags replaced by what they add (steps 1 to 3).
QString DropTags(const QString& html) {
  QString output;
  output.reserve(html.size());
  qsizetype rest = 0;
  for (;;) {
    const qsizetype open = html.indexOf(u'<', rest);
    if (open < 0) {
      output += QStringView(html).mid(rest);
      break;
    }
    output += QStringView(html).mid(rest, open - rest);
    const qsizetype close = html.indexOf(u'>', open + 1);
    if (close < 0) break;  // the unclosed tag and all after it are dropped
    const QString tag = html.mid(open + 1, close - open - 1).toUpper();
    output += TagText(GetField(tag, u" "_s, 1));
    rest = close + 1;
  }
  return output;
}

// The highest character code from 255 down to 1 that the text does not
// hold; 0 when it holds them all.
QChar ChooseMarker(const QString& text) {
  std::array<bool, 256> used{};
  for (const QChar c : text)
    if (c.unicode() < used.size()) used[c.unicode()] = true;
  for (int code = 255; code >= 1; --code)
    if (!used[code]) return QChar(code);
  return QChar(0);
}

// Each marker in turn becomes CR LF, and the text after it loses its blanks
// at both ends. Only the end of the whole text can lose trailing blanks, so
// one pass with a shrinking end does it.
QString ExpandMarkers(const QString& text, QChar marker) {
  qsizetype next = text.indexOf(marker);
  if (next < 0) return text;
  QString result;
  result.reserve(text.size() + text.size() / 8);
  result += QStringView(text).left(next);
  qsizetype end = text.size();
  for (;;) {
    result += u"\r\n"_s;
    qsizetype start = next + 1;
    while (start < end && text[start] == kBlank) ++start;
    while (end > start && text[end - 1] == kBlank) --end;
    next = text.indexOf(marker, start);
    if (next < 0 || next >= end) {
      result += QStringView(text).mid(start, end - start);
      return result;
    }
    result += QStringView(text).mid(start, next - start);
  }
}

}  // namespace

QString GetField(const QString& Text, const QString& Delimiter, int FieldNumber) {
  if (Delimiter.isEmpty()) return QString();
  qsizetype start = 0;
  for (int i = 1; i < FieldNumber; ++i) {
    const qsizetype found = Text.indexOf(Delimiter, start);
    if (found < 0) return QString();
    start = found + 1;
  }
  const qsizetype end = Text.indexOf(Delimiter, start);
  return end < 0 ? Text.mid(start) : Text.mid(start, end - start);
}

QString EnsureCRLF(QString& Text) {
  if (Text.endsWith(u'\n')) {
    if (Text.size() == 1) Text = u"\r\n"_s;
    else if (Text[Text.size() - 2] != u'\r') Text.insert(Text.size() - 1, u'\r');
  } else if (Text.endsWith(u'\r')) {
    Text += u'\n';
  } else {
    Text += u"\r\n"_s;
  }
  return Text;
}

QString CleanWhitespace(QString& Text) {
  for (const QChar c : {QChar(9), QChar(0), QChar(13), QChar(10)}) Text.replace(c, kBlank);
  return TrimBlanks(Text);
}

QString HTMLToText(const QString& HTML) {
  QString output = DropTags(HTML);
  const QChar marker = ChooseMarker(output);
  output.remove(u'\r');
  output.replace(u'\n', marker);
  return ExpandMarkers(output, marker);
}

}  // namespace scrivane
