// The FTP client's spare helpers: Pause, GetField, ParseDebugSwitch,
// EnsureCRLF, CleanWhitespace and HTMLToText.

#include "ftp/spare/debug_level.h"
#include "ftp/spare/pause.h"
#include "ftp/spare/text_utilities.h"

#include <QDateTime>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

// Most helpers are tested through a pair of slots: Qt Test runs the _data slot first and then
// calls its partner once for each row. EnsureCRLF and CleanWhitespace also change their argument,
// so their tests check both the return value and the text passed in.
class TestSpareUtilities : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void pauseDispatches();
  void getField_data();
  void getField();
  void parseDebugSwitch_data();
  void parseDebugSwitch();
  void ensureCRLF_data();
  void ensureCRLF();
  void cleanWhitespace_data();
  void cleanWhitespace();
  void htmlToText_data();
  void htmlToText();
  void htmlToTextWithEveryCharacterInUse();
};

void TestSpareUtilities::pauseDispatches() {
  int ran = 0;
  QTimer::singleShot(0, this, [&ran] { ++ran; });
  // Even a pause of zero runs pending events once, so the timer set just before it has fired on
  // return.
  Pause(0);
  QCOMPARE(ran, 1);
  // A negative length must simply return; a wait that never ended would hang the test here.
  Pause(-5);

  // A pause of one second ends once the whole-second clock has moved on,
  // and events run inside it.
  const qint64 start = QDateTime::currentSecsSinceEpoch();
  QTimer::singleShot(0, this, [&ran] { ++ran; });
  Pause(1);
  // Whole seconds are compared, not elapsed time. A pause begun at 10.9 s may end at 11.0 s and
  // still pass, so Pause(1) can be much shorter than a second.
  QVERIFY(QDateTime::currentSecsSinceEpoch() >= start + 1);
  QCOMPARE(ran, 2);
}

// Fields count from 1. QString() as a result means no text: a null and an empty string compare
// equal, so the rows do not tell them apart.
void TestSpareUtilities::getField_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("delimiter");
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("result");
  QTest::newRow("second of three") << u"a b c"_s << u" "_s << 2 << u"b"_s;
  QTest::newRow("third of three") << u"a b c"_s << u" "_s << 3 << u"c"_s;
  QTest::newRow("beyond the last") << u"a b c"_s << u" "_s << 5 << QString();
  QTest::newRow("no delimiter in it") << u"abc"_s << u" "_s << 1 << u"abc"_s;
  QTest::newRow("empty field") << u"a,,b"_s << u","_s << 2 << QString();
  QTest::newRow("field 0 is the first") << u"x,y"_s << u","_s << 0 << u"x"_s;
  QTest::newRow("negative field is the first") << u"x,y"_s << u","_s << -3 << u"x"_s;
  // The next field starts one character after the start of the delimiter, whatever its length. In
  // "a::b::c" the delimiter is found at index 1, so field 2 runs from index 2 up to the next one
  // at index 4, giving ":b".
  QTest::newRow("long delimiter keeps its tail") << u"a::b::c"_s << u"::"_s << 2 << u":b"_s;
  QTest::newRow("case-sensitive") << u"aXbxc"_s << u"x"_s << 2 << u"c"_s;
  // An empty delimiter gives an empty result even for field 1, unlike a delimiter that just does
  // not occur in the text.
  QTest::newRow("empty delimiter") << u"a b"_s << QString() << 1 << QString();
}

void TestSpareUtilities::getField() {
  QFETCH(QString, text);
  QFETCH(QString, delimiter);
  QFETCH(int, field);
  QFETCH(QString, result);
  QCOMPARE(GetField(text, delimiter, field), result);
}

// The test starts each row at level 7. A result of 7 thus means the level was left alone, and 0
// means a switch was found with no digit right after it.
void TestSpareUtilities::parseDebugSwitch_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("level");
  QTest::newRow("digit") << QStringList{u"/D3"_s} << 3;
  QTest::newRow("among others") << QStringList{u"-x"_s, u"/D9"_s, u"y"_s} << 9;
  QTest::newRow("at the end") << QStringList{u"file"_s, u"/D"_s} << 0;
  QTest::newRow("followed by a letter") << QStringList{u"/Dx"_s} << 0;
  // The digit has to follow within the same argument; the 4 in the next one is not used.
  QTest::newRow("blank after it") << QStringList{u"/D"_s, u"4"_s} << 0;
  // The search stops at the first /D, so the valid /D5 after it is not reached.
  QTest::newRow("the first one counts") << QStringList{u"/Dx"_s, u"/D5"_s} << 0;
  QTest::newRow("lower case leaves it") << QStringList{u"/d3"_s} << 7;
  QTest::newRow("empty command line leaves it") << QStringList{} << 7;
}

void TestSpareUtilities::parseDebugSwitch() {
  QFETCH(QStringList, arguments);
  QFETCH(int, level);
  DebugSwitch debug;
  QCOMPARE(debug.DebugLevel, 0);
  debug.DebugLevel = 7;
  debug.ParseDebugSwitch(arguments);
  QCOMPARE(debug.DebugLevel, level);
}

void TestSpareUtilities::ensureCRLF_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("result");
  QTest::newRow("no line end") << u"abc"_s << u"abc\r\n"_s;
  // A lone CR or LF at the end is completed to one CR LF, not followed by another.
  QTest::newRow("CR") << u"abc\r"_s << u"abc\r\n"_s;
  QTest::newRow("LF") << u"abc\n"_s << u"abc\r\n"_s;
  QTest::newRow("LF alone") << u"\n"_s << u"\r\n"_s;
  QTest::newRow("empty") << QString() << u"\r\n"_s;
  QTest::newRow("CR LF stays") << u"abc\r\n"_s << u"abc\r\n"_s;
  QTest::newRow("inner LF untouched") << u"a\nb"_s << u"a\nb\r\n"_s;
}

void TestSpareUtilities::ensureCRLF() {
  QFETCH(QString, text);
  QFETCH(QString, result);
  QCOMPARE(EnsureCRLF(text), result);
  // QFETCH makes a local copy, so changing the text does not touch the row's data.
  QCOMPARE(text, result);
}

// "changed" is the argument after the call, and "result" is what the call returns.
void TestSpareUtilities::cleanWhitespace_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("changed");
  QTest::addColumn<QString>("result");
  // Each of the four characters becomes one blank in the argument, so CR LF leaves two between a
  // and b. The returned text loses the blanks at its ends but keeps the inner two.
  QTest::newRow("tab, CR, LF and NUL") << u"\ta\r\nb"_s + QChar(0) << u" a  b "_s << u"a  b"_s;
  // Only blanks come off the ends; other white space stays where it is.
  QTest::newRow("other white space stays") << u" \u00A0a\f\v "_s << u" \u00A0a\f\v "_s << u"\u00A0a\f\v"_s;
  QTest::newRow("white space only") << u"\r\n\t"_s << u"   "_s << QString();
}

void TestSpareUtilities::cleanWhitespace() {
  QFETCH(QString, text);
  QFETCH(QString, changed);
  QFETCH(QString, result);
  QCOMPARE(CleanWhitespace(text), result);
  // Must follow the comparison above, since it is that call which changes the text.
  QCOMPARE(text, changed);
}

void TestSpareUtilities::htmlToText_data() {
  const QString rule = QString(50, u'-');
  QTest::addColumn<QString>("html");
  QTest::addColumn<QString>("text");
  QTest::newRow("paragraph and break") << u"Title<P>Body text<BR>End"_s << u"Title\r\n\r\nBody text\r\nEnd"_s;
  QTest::newRow("tags in any case, with attributes") << u"a<p class=x>b<br >c"_s << u"a\r\n\r\nb\r\nc"_s;
  QTest::newRow("rule") << u"a<HR>b"_s << u"a\r\n"_s + rule + u"\r\nb"_s;
  // It is the closing tag that adds the two line ends; the opening one adds nothing.
  QTest::newRow("headings 1 to 5 end a paragraph") << u"<h1>A</h1><h5>B</H5>C"_s << u"A\r\n\r\nB\r\n\r\nC"_s;
  // Includes forms close to the known tags: h6, a closing p, and br with a slash directly after
  // the name. The "<br >" two rows up does count as a break.
  QTest::newRow("other tags add nothing") << u"<b>x</b><h6>y</h6></p><br/>z"_s << u"xyz"_s;
  QTest::newRow("definition list") << u"<dl>t"_s << u"\r\n\r\nt"_s;
  // The first line keeps its blanks at both ends, while the later lines lose theirs; a bare LF
  // comes out as CR LF.
  QTest::newRow("no tags: line ends and blanks only")
      << u"  first  \r\n   second\n third   "_s << u"  first  \r\nsecond\r\nthird"_s;
  QTest::newRow("no line break keeps the blanks") << u"  one line  "_s << u"  one line  "_s;
  QTest::newRow("lone CR is dropped") << u"a\rb"_s << u"ab"_s;
  // The text between the tags stays. Only what follows the last "<" without a ">" is lost.
  QTest::newRow("unclosed tag drops the rest") << u"kept<b>more<never closed"_s << u"keptmore"_s;
  QTest::newRow("ends in a lone <") << u"text <"_s << u"text "_s;
  QTest::newRow("references stay") << u"a &amp; b&lt;"_s << u"a &amp; b&lt;"_s;
  // The line of three blanks between the breaks becomes empty but is not removed, so two line ends
  // remain.
  QTest::newRow("blank lines lose their blanks") << u"a<br>   <br>  b  "_s << u"a\r\n\r\nb"_s;
  QTest::newRow("character 255 in the text") << u"x"_s + QChar(255) + u"<br> y"_s << u"x"_s + QChar(255) + u"\r\ny"_s;
}

void TestSpareUtilities::htmlToText() {
  QFETCH(QString, html);
  QFETCH(QString, text);
  QCOMPARE(HTMLToText(html), text);
}

// The line-break marker is a character the text does not hold: a text
// using nearly every code keeps all of them, NUL included.
void TestSpareUtilities::htmlToTextWithEveryCharacterInUse() {
  // Holds 250 codes: 1 to 255 without the five that act as markup, line ends or blanks.
  QString all;
  for (int code = 1; code <= 255; ++code)
    if (code != '<' && code != '>' && code != '\r' && code != '\n' && code != ' ') all += QChar(code);
  // The leading break makes a marker necessary. "<>" is an empty tag and vanishes, while the ">"
  // after it stays as text. With that ">", the blank and NUL, the text uses 253 of the codes 0 to
  // 255, leaving only "<", CR and LF unused.
  const QString html = u"<br>"_s + all + u"<>> "_s + QChar(0) + u" end"_s;
  QCOMPARE(HTMLToText(html), u"\r\n"_s + all + u"> "_s + QChar(0) + u" end"_s);
}

}  // namespace scrivane

QTEST_GUILESS_MAIN(scrivane::TestSpareUtilities)
#include "tst_spare_utilities.moc"
