/*
 * Runs ParseKeystrokes over a table of key notations and checks the strokes it returns, then feeds
 * it the output of LiteralKeys to show that the parser gives back the plain text. Char and Enter
 * build the expected strokes. A parse gives an optional list: malformed notation must give no list
 * at all, which is not the same as an empty one.
 */
#include "platform/keystrokes.h"

#include <QtTest>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

using Strokes = std::vector<KeyStroke>;
Q_DECLARE_METATYPE(Strokes)
Q_DECLARE_METATYPE(std::optional<Strokes>)

namespace {

KeyStroke Char(char32_t c, bool ctrl = false) { return {KeyStroke::Kind::Character, c, ctrl}; }
KeyStroke Enter(bool ctrl = false) { return {KeyStroke::Kind::Enter, 0, ctrl}; }

}  // namespace

class KeystrokesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void notation_data();
  void notation();
  void literalKeysTypeTheTextAsItIs_data();
  void literalKeysTypeTheTextAsItIs();
};

void KeystrokesTest::notation_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<std::optional<Strokes>>("strokes");
  QTest::newRow("Ctrl and a letter") << u"^L"_s << std::optional(Strokes{Char(U'L', true)});
  // The caret binds to the one key after it: "^ox" gives Ctrl+o, then a plain x.
  QTest::newRow("Ctrl holds for one key only") << u"^ox"_s << std::optional(Strokes{Char(U'o', true), Char(U'x')});
  QTest::newRow("Enter in any case") << u"{ENTER}{enter}"_s << std::optional(Strokes{Enter(), Enter()});
  QTest::newRow("Ctrl and Enter") << u"^{ENTER}"_s << std::optional(Strokes{Enter(true)});
  // Braces around a single notation character make it literal, even a brace itself: "{{}" is an
  // opening brace and "{}}" a closing one.
  QTest::newRow("braced characters") << u"{^}{{}{}}"_s << std::optional(Strokes{Char(U'^'), Char(U'{'), Char(U'}')});
  QTest::newRow("other characters as they stand")
      << u"a +%~()[] é😀"_s
      << std::optional(Strokes{Char(U'a'), Char(U' '), Char(U'+'), Char(U'%'), Char(U'~'), Char(U'('), Char(U')'),
                               Char(U'['), Char(U']'), Char(U' '), Char(U'é'), Char(U'😀')});
  // Empty notation is valid and gives a list with no strokes; the malformed rows below expect
  // std::nullopt.
  QTest::newRow("nothing") << QString() << std::optional(Strokes{});
  QTest::newRow("unknown name") << u"{TAB}"_s << std::optional<Strokes>();
  QTest::newRow("unclosed brace") << u"{ENTER"_s << std::optional<Strokes>();
  QTest::newRow("lone closing brace") << u"a}"_s << std::optional<Strokes>();
  QTest::newRow("Ctrl with no key") << u"a^"_s << std::optional<Strokes>();
  QTest::newRow("Ctrl twice") << u"^^a"_s << std::optional<Strokes>();
}

void KeystrokesTest::notation() {
  QFETCH(QString, keys);
  QFETCH(std::optional<Strokes>, strokes);
  QVERIFY(ParseKeystrokes(keys) == strokes);
}

void KeystrokesTest::literalKeysTypeTheTextAsItIs_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("an address") << u"http://example.com/a b/?q=1&r=2"_s;
  QTest::newRow("notation characters") << u"^L{ENTER}}{^{}~+%"_s;
  QTest::newRow("beyond the basic plane") << u"/😀/é"_s;
}

void KeystrokesTest::literalKeysTypeTheTextAsItIs() {
  QFETCH(QString, text);
  const std::optional<Strokes> strokes = ParseKeystrokes(LiteralKeys(text));
  QVERIFY(strokes);
  Strokes expected;
  // toStdU32String joins surrogate pairs, so a character beyond the basic plane counts as one
  // expected stroke, not two.
  for (char32_t c : text.toStdU32String()) expected.push_back(Char(c));
  QVERIFY(*strokes == expected);
}

QTEST_GUILESS_MAIN(KeystrokesTest)
#include "tst_keystrokes.moc"
