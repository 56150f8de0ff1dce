// The FTP client's pure text rules: reply lines, multi-line replies, the
// quoted path of 257, line ends, addresses, the transcript and the log.

#include "fake_ftp_view.h"
#include "ftp/debug_log.h"
#include "ftp/reply_parser.h"
#include "ftp/status_transcript.h"
#include "ftp/wire_format.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

// Qt Test pairs a slot with the one of the same name plus "_data": the _data slot fills a table,
// and the test slot then runs once per row and picks its columns up by name with QFETCH. A column
// renamed or retyped in one of the two must be changed in the other as well, or the fetch fails at
// run time.
class TestFtpText : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void splitsReplyLine_data();
  void splitsReplyLine();
  void joinsMultiLineReplies();
  void readsLongReplyToItsEnd();
  void joinsPiecesOfLongLine();
  void findsQuotedPath_data();
  void findsQuotedPath();
  void stripsOneLineEnd_data();
  void stripsOneLineEnd();
  void recognisesDottedQuad_data();
  void recognisesDottedQuad();
  void buildsPortCommand_data();
  void buildsPortCommand();
  void cutsTranscript_data();
  void cutsTranscript();
  void masksPasswordInLog_data();
  void masksPasswordInLog();
  void writesDebugLogOnlyWithSwitch_data();
  void writesDebugLogOnlyWithSwitch();
  void appendsToDebugLog();
  void decodesWireText_data();
  void decodesWireText();
};

void TestFtpText::splitsReplyLine_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("text");
  QTest::newRow("code and text") << u"226 Transfer complete\r\n"_s << 226 << u"Transfer complete\r\n"_s;
  // The text starts after the first blank, not after the code. With a hyphen in place of that
  // blank, the first word goes with the code: "220-Welcome here" leaves "here".
  QTest::newRow("multi-line start") << u"220-Welcome here\r\n"_s << 220 << u"here\r\n"_s;
  // Without a blank there is no text at all, so the line end is not handed on as text either.
  QTest::newRow("code alone") << u"226\r\n"_s << 226 << QString();
  QTest::newRow("no code") << u"hello there\r\n"_s << 0 << u"there\r\n"_s;
  // The first blank is at position 0: nothing stands before it, which gives code 0, and the 226
  // behind it is text.
  QTest::newRow("leading blank") << u" 226 x\r\n"_s << 0 << u"226 x\r\n"_s;
  // The code is read from the leading digits and stops at the first other character, so "25x"
  // gives 25 and not 0.
  QTest::newRow("digits then letters") << u"25x ok\r\n"_s << 25 << u"ok\r\n"_s;
  // A number too large becomes 0 instead of being cut down to its low bits, which could look like
  // a real code. The text is split off as usual.
  QTest::newRow("does not fit in 16 bits") << u"99999 big\r\n"_s << 0 << u"big\r\n"_s;
  // 70000 digits without a blank: the conversion must neither overflow nor fail on the length, and
  // the text stays empty.
  QTest::newRow("far too long a number") << QString(70000, u'7') << 0 << QString();
  QTest::newRow("empty") << QString() << 0 << QString();
}

void TestFtpText::splitsReplyLine() {
  QFETCH(QString, line);
  QFETCH(int, code);
  QFETCH(QString, text);
  const ReplyLine split = SplitReplyLine(line);
  QCOMPARE(split.code, code);
  QCOMPARE(split.text, text);
}

void TestFtpText::joinsMultiLineReplies() {
  ReplyAssembler assembler;
  // Add returns nothing while the reply is still open. The hyphen after the first line's code
  // opens it, and 220 is the code its end line must carry.
  QVERIFY(!assembler.Add(u"220-Welcome\r\n"_s));
  QVERIFY(!assembler.Add(u"no code inside\r\n"_s));
  QVERIFY(!assembler.Add(u"220-still going\r\n"_s));
  // This has the shape of an end line, three digits and a blank, but another code. Ending the
  // reply here would leave "220 ready" over as a second reply and put all later answers one step
  // behind their commands.
  QVERIFY(!assembler.Add(u"221 another code inside\r\n"_s));
  const std::optional<Reply> reply = assembler.Add(u"220 ready\r\n"_s);
  // QVERIFY leaves the test when it fails, so the dereferences below are reached only with a reply
  // present.
  QVERIFY(reply);
  QCOMPARE(reply->code, 220);
  QCOMPARE(reply->lines,
           u"220-Welcome\r\nno code inside\r\n220-still going\r\n221 another code inside\r\n220 ready\r\n"_s);
  // The text loses just the "220-" of the first line. The codes at the start of the later lines
  // stay, in the end line too.
  QCOMPARE(reply->text, u"Welcome\r\nno code inside\r\n220-still going\r\n221 another code inside\r\n220 ready\r\n"_s);

  // After it, single lines are replies of their own again.
  const std::optional<Reply> next = assembler.Add(u"331 Password\r\n"_s);
  QVERIFY(next);
  QCOMPARE(next->code, 331);
  QCOMPARE(next->text, u"Password\r\n"_s);
}

// A reply of any length is one reply, ended by its end line only; what it
// keeps for the transcript is bounded.
void TestFtpText::readsLongReplyToItsEnd() {
  ReplyAssembler assembler;
  QVERIFY(!assembler.Add(u"250-start\r\n"_s));
  // One middle line is 4 + 296 + 2 = 302 characters, so 226 of them make 68252, far more than is
  // kept.
  const QString middle = u"250-"_s + QString(296, u'm') + u"\r\n"_s;
  for (int i = 0; i < 226; ++i) QVERIFY(!assembler.Add(middle));
  QVERIFY(!assembler.Add(u"250-short\r\n"_s));
  const std::optional<Reply> reply = assembler.Add(u"250 end\r\n"_s);
  QVERIFY(reply);
  QCOMPARE(reply->code, 250);
  QVERIFY(reply->lines.startsWith(u"250-start\r\n"_s + middle));
  // What is kept is the reply's first lines: a short one after the gap is left out too.
  QVERIFY(!reply->lines.contains(u"250-short"_s));
  // Of the 227 lines between the first and the last, 173 are counted as left out, the short one
  // among them. So 54 middle lines stay, and with the 11 characters of the first line that is 11 +
  // 54 * 302 = 16319. A change to kKeptText or to the length of a middle line changes the 173.
  QVERIFY(reply->lines.endsWith(middle + u"(173 lines of this reply left out)\r\n250 end\r\n"_s));
  // The limit holds for the kept first lines. The note about the gap (36 characters) and the end
  // line (9) come on top of it, which the allowance of 100 covers.
  QVERIFY(reply->lines.size() < ReplyAssembler::kKeptText + 100);
  // The next line is a reply of its own.
  QCOMPARE(assembler.Add(u"226 done\r\n"_s)->code, 226);
}

// The socket hands a long line over in pieces: they make one line again.
void TestFtpText::joinsPiecesOfLongLine() {
  ControlLineJoiner joiner;
  // A line that arrives whole comes back at once and unchanged, with its line end.
  QCOMPARE(joiner.Add("226 short\r\n"), QByteArray("226 short\r\n"));
  // 4 + 65532 = 65536 bytes without a line end: nothing is handed out yet, though the joiner
  // already holds as much as it will keep.
  QVERIFY(!joiner.Add("250 " + QByteArray(65532, 'x')));
  // A piece of the long line that looks like a reply is still that line.
  const std::optional<QByteArray> line = joiner.Add("250 y\r\n");
  QVERIFY(line);
  // The kept bytes are bounded, but the CR LF is added after the cut, hence the 2. Without it the
  // readers of the line would not see where it ends.
  QCOMPARE(line->size(), ControlLineJoiner::kKeptBytes + 2);
  QVERIFY(line->startsWith("250 xxx"));
  // The "250 y" of the second piece is dropped as beyond the bound; only its line end is taken
  // over.
  QVERIFY(line->endsWith("xx\r\n"));
  QVERIFY(!joiner.Add("no end"));
  // Flush hands out what came without a line end and empties the joiner, so a second call has
  // nothing to give.
  QCOMPARE(joiner.Flush(), QByteArray("no end"));
  QVERIFY(!joiner.Flush());
}

void TestFtpText::findsQuotedPath_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("found");
  QTest::addColumn<QString>("path");
  QTest::newRow("pyftpdlib") << u"\"/pub/docs\" is the current directory."_s << true << u"/pub/docs"_s;
  QTest::newRow("doubled quote") << u"\"/pub/we\"\"ird\" is the current directory"_s << true << u"/pub/we\"ird"_s;
  // Some servers do not double a quote inside the path, so a single quote directly followed by
  // more of the name cannot be taken as the closing one.
  QTest::newRow("undoubled quote (pure-ftpd)")
      << u"\"/pub/we\"ird\" is your current location"_s << true << u"/pub/we\"ird"_s;
  // The last quote of the text is not the closing one either: taking it would give the path /pub"
  // is your "current.
  QTest::newRow("quoted words after the path") << u"\"/pub\" is your \"current\" directory."_s << true << u"/pub"_s;
  // Three quotes in a row: the first two stand for one quote in the name, and the third closes the
  // path.
  QTest::newRow("doubled quote at the end") << u"\"/pub/a\"\"\" is \"here\""_s << true << u"/pub/a\""_s;
  QTest::newRow("path alone") << u"\"/pub\""_s << true << u"/pub"_s;
  QTest::newRow("root") << u"\"/\" is your current location"_s << true << u"/"_s;
  // An empty path in quotes counts as found. That differs from the rows below, where no closed
  // pair of quotes exists and the result has no value.
  QTest::newRow("empty quotes") << u"\"\" is odd"_s << true << QString();
  QTest::newRow("no quote") << u"is your current location"_s << false << QString();
  QTest::newRow("one quote") << u"\"/pub is cut"_s << false << QString();
}

void TestFtpText::findsQuotedPath() {
  QFETCH(QString, text);
  QFETCH(bool, found);
  QFETCH(QString, path);
  const std::optional<QString> result = QuotedPath(text);
  QCOMPARE(result.has_value(), found);
  // Without a path the optional is empty and must not be dereferenced.
  if (found) QCOMPARE(*result, path);
}

void TestFtpText::stripsOneLineEnd_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("stripped");
  QTest::newRow("CR LF") << u"abc\r\n"_s << u"abc"_s;
  QTest::newRow("LF") << u"abc\n"_s << u"abc"_s;
  QTest::newRow("CR") << u"abc\r"_s << u"abc"_s;
  // LF CR is not a pair: one line end is taken off the end of the text, here the CR alone, and the
  // LF before it stays.
  QTest::newRow("LF CR: only the CR") << u"abc\n\r"_s << u"abc\n"_s;
  QTest::newRow("two CR LF: one") << u"abc\r\n\r\n"_s << u"abc\r\n"_s;
  QTest::newRow("none") << u"abc"_s << u"abc"_s;
  QTest::newRow("empty") << QString() << QString();
}

void TestFtpText::stripsOneLineEnd() {
  QFETCH(QString, text);
  QFETCH(QString, stripped);
  QCOMPARE(StripCRLF(text), stripped);
}

void TestFtpText::recognisesDottedQuad_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("dotted");
  QTest::newRow("address") << u"192.168.1.5"_s << true;
  QTest::newRow("blanks around") << u"  192.168.1.5 "_s << true;
  QTest::newRow("zeros") << u"0.0.0.0"_s << true;
  // Leading zeros are refused because address readers in the style of inet_aton take them as
  // octal: 010 would mean 8 there and 10 to a person.
  QTest::newRow("leading zero") << u"010.0.0.1"_s << false;
  QTest::newRow("above 255") << u"256.0.0.1"_s << false;
  QTest::newRow("three parts") << u"10.0.0"_s << false;
  QTest::newRow("trailing dot") << u"10.0.0.1."_s << false;
  // General number conversions accept a sign, and some an exponent as in the next row, where 1e2
  // would pass as 100. The parts must therefore be checked as plain digits.
  QTest::newRow("sign") << u"+1.0.0.1"_s << false;
  QTest::newRow("exponent") << u"1e2.0.0.1"_s << false;
  QTest::newRow("empty part") << u"1..0.1"_s << false;
  QTest::newRow("host name") << u"ftp.example.com"_s << false;
  QTest::newRow("host name starting with numbers") << u"10.0.0.example"_s << false;
}

void TestFtpText::recognisesDottedQuad() {
  QFETCH(QString, text);
  QFETCH(bool, dotted);
  QCOMPARE(IsDottedQuad(text), dotted);
}

void TestFtpText::buildsPortCommand_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<int>("port");
  QTest::addColumn<QString>("command");
  // The port goes out as its high and its low byte: 1030 = 4 * 256 + 6, hence "4,6".
  QTest::newRow("example") << u"192.168.1.5"_s << 1030 << u"PORT 192,168,1,5,4,6"_s;
  QTest::newRow("1025") << u"127.0.0.1"_s << 1025 << u"PORT 127,0,0,1,4,1"_s;
  // 40000 = 156 * 256 + 64. The port does not fit in a signed 16-bit number, where the high byte
  // would come out negative.
  QTest::newRow("above 32767") << u"127.0.0.1"_s << 40000 << u"PORT 127,0,0,1,156,64"_s;
  QTest::newRow("highest") << u"10.0.0.1"_s << 65535 << u"PORT 10,0,0,1,255,255"_s;
}

void TestFtpText::buildsPortCommand() {
  QFETCH(QString, address);
  QFETCH(int, port);
  QFETCH(QString, command);
  QCOMPARE(PortCommand(address, port), command);
}

void TestFtpText::cutsTranscript_data() {
  QTest::addColumn<qsizetype>("length");
  QTest::addColumn<qsizetype>("keptLength");
  // The length of the old text alone decides: with the 5002 characters added, this transcript ends
  // at 16001 and is still not cut.
  QTest::newRow("one short of the limit: nothing cut") << qsizetype(10999) << qsizetype(10999);
  QTest::newRow("at the limit: the last 10001 kept") << qsizetype(11000) << qsizetype(10001);
  // The cut takes 999 characters off the front whatever the length: 11000 - 999 = 10001 and 20000
  // - 999 = 19001. It does not bring a long transcript down to a fixed size.
  QTest::newRow("above the limit") << qsizetype(20000) << qsizetype(19001);
}

void TestFtpText::cutsTranscript() {
  QFETCH(qsizetype, length);
  QFETCH(qsizetype, keptLength);
  FakeFtpView view;
  QString old;
  // The running alphabet makes a cut that is off by one visible; a text of one repeated letter
  // would show a wrong length only.
  for (qsizetype i = 0; i < length; ++i) old += QChar(char16_t(u'a' + i % 26));
  view.transcript = old;
  const QString added = QString(5000, u'x') + u"\r\n"_s;
  AddStatus(view, added);
  QCOMPARE(view.transcript, old.right(keptLength) + added);
}

void TestFtpText::masksPasswordInLog_data() {
  QTest::addColumn<QString>("sent");
  QTest::addColumn<QString>("logged");
  // One mask for every password: the log does not tell its length.
  QTest::newRow("PASS") << u"PASS secret\r\n"_s << u"PASS ********\r\n"_s;
  QTest::newRow("long password") << u"PASS a much longer secret\r\n"_s << u"PASS ********\r\n"_s;
  // The command is recognised in any case but logged as it was typed, and no line end is added
  // where none was sent.
  QTest::newRow("lower case") << u"pass x"_s << u"pass ********"_s;
  QTest::newRow("other command") << u"USER secret\r\n"_s << u"USER secret\r\n"_s;
  // Longer text is cut to its first 100 characters, without a mark that something is missing.
  QTest::newRow("first 100 characters") << QString(150, u'a') << QString(100, u'a');
}

void TestFtpText::masksPasswordInLog() {
  QFETCH(QString, sent);
  QFETCH(QString, logged);
  QCOMPARE(SendDataLogText(sent), logged);
}

void TestFtpText::writesDebugLogOnlyWithSwitch_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("written");
  QTest::newRow("/D") << QStringList{u"/D"_s} << true;
  QTest::newRow("lower case") << QStringList{u"file.htm"_s, u"/d"_s} << true;
  // The switch is matched by its beginning, so a longer word that starts with /d turns the log on
  // too.
  QTest::newRow("longer word") << QStringList{u"/debug"_s} << true;
  QTest::newRow("none") << QStringList{u"file.htm"_s} << false;
  QTest::newRow("no arguments") << QStringList{} << false;
}

void TestFtpText::writesDebugLogOnlyWithSwitch() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, written);
  QTemporaryDir folder;
  DebugLog log(ProgramFolder(folder.path()), arguments);
  log.Write(u"dsSocket1_Connect"_s);
  QFile file(folder.filePath(u"ERRORLOG.TXT"_s));
  // Without the switch the file is not even created, and there is nothing further to read.
  QCOMPARE(file.exists(), written);
  if (!written) return;
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  // Only the end of the line is compared: what the log puts before the tab is left open here.
  QVERIFY(content.endsWith("\tdsSocket1_Connect\r\n"));
}

void TestFtpText::appendsToDebugLog() {
  QTemporaryDir folder;
  const QString path = folder.filePath(u"ERRORLOG.TXT"_s);
  {
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier run\r\n");
    // Read permission for others is granted on purpose, so that the last check shows the log
    // narrowing a file that already existed, not just creating a new one with narrow permissions.
    QVERIFY(earlier.setPermissions(earlier.permissions() | QFile::ReadOther));
  }
  {
    // The inner block ends the first log's life before the next one is made, which stands for two
    // runs of the program writing to one file.
    DebugLog log(ProgramFolder(folder.path()), {u"/D"_s});
    log.Write(u"first"_s);
    log.Write(u"second"_s);
  }
  DebugLog again(ProgramFolder(folder.path()), {u"/D"_s});
  again.Write(u"third"_s);
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  QCOMPARE(lines.size(), 5);  // the old line, three new ones and the end
  QCOMPARE(lines[0], QByteArray("an earlier run\r"));
  QVERIFY(lines[1].endsWith("\tfirst\r"));
  QVERIFY(lines[3].endsWith("\tthird\r"));
  QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
           QFile::Permissions());  // the user's only
}

void TestFtpText::decodesWireText_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("ASCII") << QByteArray("250 OK\r\n") << u"250 OK\r\n"_s;
  QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9.html") << u"café.html"_s;
  // The mark has to survive, or the name would go back to the server three bytes shorter. The
  // literal is in two parts because "a" is a hex digit and would otherwise be read as part of the
  // escape before it.
  QTest::newRow("byte order mark kept") << QByteArray(
                                               "\xef\xbb\xbf"
                                               "a")
                                        << QChar(0xFEFF) + u"a"_s;
  // Every other byte stands for itself, so that the name goes back as it came.
  QTest::newRow("not UTF-8: each byte its own") << QByteArray("caf\xe9.html") << u"caf\xdce9.html"_s;
  // A stray byte becomes the character 0xDC00 plus its value, here 0xC3 to U+DCC3. These are lone
  // low surrogates, which valid UTF-8 never yields, so encoding can tell them apart from real
  // characters.
  QTest::newRow("ends in the middle of a character") << QByteArray("caf\xc3") << u"caf\xdcc3"_s;
  QTest::newRow("ends after a stray byte") << QByteArray("caf\xe9") << u"caf\xdce9"_s;
  // Each of the three bytes gets a character of its own. One replacement for the whole broken
  // sequence would lose the bytes.
  QTest::newRow("four-byte character cut after three") << QByteArray("a\xf0\x9f\x98") << u"a\xdcf0\xdc9f\xdc98"_s;
  // Decoding picks up again right after the stray byte; one bad byte does not turn the rest of the
  // text into single bytes.
  QTest::newRow("valid then invalid then valid") << QByteArray("\xc3\xa9\x80\xc3\xa9") << u"é\xdc80é"_s;
  QTest::newRow("long ASCII run, then a stray byte")
      << QByteArray("drwxr-xr-x 2 u g 0 Jan 01 00:00 caf\xe9 x")
      << QString::fromUtf16(u"drwxr-xr-x 2 u g 0 Jan 01 00:00 caf\xdce9 x");
  QTest::newRow("character beyond U+FFFF") << QByteArray("\xf0\x90\x82\x80") << u"\U00010080"_s;
}

void TestFtpText::decodesWireText() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QCOMPARE(DecodeWireText(bytes), text);
  // The way back is checked on the same rows, so a change to the decoder that loses a byte fails
  // here, even if the text looks right.
  QCOMPARE(EncodeWireText(text), bytes);
}

}  // namespace scrivane

// A plain QCoreApplication is enough, so the test runs without a display. The .moc include below
// is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(scrivane::TestFtpText)
#include "tst_ftp_text.moc"
