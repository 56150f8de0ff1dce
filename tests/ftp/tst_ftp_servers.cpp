// The FTP client against real servers on 127.0.0.1:21, each test function
// once for pyftpdlib, vsftpd (ASCII line-end conversion on), pure-ftpd and
// stock vsftpd (conversion off, as Debian installs it).
// Everything happens below the served folder's "pub".

#include "ftp_client_fixture.h"
#include "raw_files.h"
#include "test_ftp_server.h"
#include "wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

namespace {

// Files and folders the servers' own account may change.
void PlaceFile(const QString& path, const QByteArray& content) {
  // The write comes first because permissions can only be set on a file that exists.
  WriteWholeFile(path, content);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                  QFile::ReadOther | QFile::WriteOther);
}

// mkpath also makes missing parents and accepts a folder that is already there, but the
// permissions go to the last folder alone: for "list/sub1" the folder "list" keeps the default
// ones.
void PlaceFolder(const QString& path) {
  QDir().mkpath(path);
  // In Qt's flags each hex digit stands for one class (owner, user, group, other), and 7 means
  // read, write and enter. This is hexadecimal, not an octal Unix mode.
  QFile::setPermissions(path, QFile::Permissions(0x7777));
}

}  // namespace

// The tests share root_ and server_, which init() sets up before a test body runs. Consecutive
// tests for the same kind work in the same folder, so each test places files under names of its
// own and doesn't count on "pub" being empty.
class TestFtpServers : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase_data();
  void init();
  void cleanupTestCase();

  void logsInListsAndReportsDirectory();
  void longListingComesWhole();
  void namesThatAreNotAscii();
  void namesGoBackAsTheirBytes();
  void quotedDirectoryName();
  // QtTest pairs this slot with the test of the same name by the "_data" suffix; its rows are run
  // for each server kind.
  void roundTripKeepsFile_data();
  void roundTripKeepsFile();
  void downloadStartsTransferFileEmpty();
  void emptyDocumentEmptiesFile();
  void missingLocalFileFailsAtOnce();
  void refusalsSetErrorFlag();
  void wrongLoginFails();
  void controlCharactersNeverReachServer();
  void blockedSendsLoseNothing();
  void binaryTransferSwitchesType();

 private:
  bool LogIn(ClientFixture& fixture);
  // The text the wire carries in ASCII mode for a file with LF line ends.
  static QByteArray WireForm(QByteArray content) {
    // The global row is only available while a test runs. The content is a copy, so the
    // replacement leaves the caller's bytes alone. "a\nb\n" becomes "a\r\nb\r\n" except for the
    // stock server; content that already holds CR LF would get a second CR, so pass LF text only.
    QFETCH_GLOBAL(ServerKind, kind);
    return kind == ServerKind::VsftpdStock ? content : content.replace("\n", "\r\n");
  }
  // Without a name this is the "pub" folder itself. It needs root_, so init() calls it only after
  // making the new folder.
  QString Pub(const QString& name = QString()) const { return QDir(root_->path() + u"/pub"_s).filePath(name); }
  // Lists a folder into a reset remote list, up to the listing's last line
  // (its 226 may come before).
  static bool ListFolder(ClientFixture& fixture, const QString& folder) {
    // The remote list is emptied only once the folder change has worked, and before LIST, so
    // entries of an earlier listing by the same fixture can't mix with the new ones. A false
    // result doesn't tell which step failed.
    if (fixture.Run(u"CWD "_s + folder) != 250) return false;
    fixture.client.ResetRemoteList();
    return fixture.Run(u"LIST"_s) == 226 && WaitFor([&] { return fixture.client.Session().PendingCommand.isEmpty(); });
  }

  // The number of the server kind last started or tried, as text; empty before the first test.
  QString running_;
  QString startFailure_;
  // Declared ahead of server_ so that it is destroyed after it: members go in reverse order, and
  // the server must not outlive the folder it serves.
  std::unique_ptr<QTemporaryDir> root_;
  std::unique_ptr<TestFtpServer> server_;
};

// A global table: QtTest repeats every test function for each of these rows, and the tests read
// the row with QFETCH_GLOBAL.
void TestFtpServers::initTestCase_data() {
  QTest::addColumn<ServerKind>("kind");
  QTest::newRow("pyftpdlib") << ServerKind::Pyftpdlib;
  QTest::newRow("vsftpd") << ServerKind::Vsftpd;
  QTest::newRow("pure-ftpd") << ServerKind::PureFtpd;
  QTest::newRow("vsftpd stock") << ServerKind::VsftpdStock;
}

// One server per row, started for the row's first test.
void TestFtpServers::init() {
  QFETCH_GLOBAL(ServerKind, kind);
  const QString tag = QString::fromLatin1(QTest::currentDataTag());
  const QString row = QString::number(static_cast<int>(kind));
  // init() runs before every test and every data row, so the server is replaced only when the kind
  // differs from the last one. The rows of roundTripKeepsFile, for example, share one server.
  if (row != running_) {
    // The old server goes before its folder is replaced, and the new folder must exist before the
    // new server is started on it.
    server_.reset();
    root_ = std::make_unique<QTemporaryDir>();
    PlaceFolder(Pub());
    server_ = TestFtpServer::Start(kind, root_->path(), startFailure_);
    // Set even when the start failed, so the following tests for this kind report the stored
    // failure and don't try to start the server again.
    running_ = row;
  }
  // A server that did not start fails the rest of its row at once.
  if (!server_) QFAIL(qPrintable(startFailure_ + u" ("_s + tag + u')'));
}

// Ends the last server while its folder still exists; the folder goes later, with the test object.
void TestFtpServers::cleanupTestCase() { server_.reset(); }

// Relies on init() having failed the test when there is no server, since server_ is used here
// unchecked.
bool TestFtpServers::LogIn(ClientFixture& fixture) {
  return fixture.client.Login(u"127.0.0.1"_s, server_->User(), server_->Password(), 10);
}

void TestFtpServers::logsInListsAndReportsDirectory() {
  PlaceFolder(Pub(u"list/sub1"_s));
  PlaceFolder(Pub(u"list/sub2"_s));
  for (const QString& name : {u"a.htm"_s, u"b.html"_s, u"c.txt"_s, u"d.gif"_s})
    PlaceFile(Pub(u"list/"_s + name), "x\n");

  ClientFixture fixture;
  QVERIFY(LogIn(fixture));
  QVERIFY(ListFolder(fixture, u"/pub/list"_s));
  QVERIFY(!fixture.client.ErrorFlag());
  // The transcript is matched as running text: no line end stands between the logged command and
  // the code of the reply that follows it.
  QVERIFY(fixture.view.transcript.contains(u"Sending command: LIST200 "_s));

  // The directories first, then the placeholder, then the files.
  const QList<RemoteEntry>& entries = fixture.view.entries;
  // Two directories, one placeholder and four files.
  QCOMPARE(entries.size(), 7);
  QCOMPARE(fixture.client.DirectoryCount(), 2);
  // Compared as sets because the order within a group is up to the server; only the order of the
  // groups is fixed.
  QCOMPARE((QSet<QString>{entries[0].text, entries[1].text}), (QSet<QString>{u"sub1"_s, u"sub2"_s}));
  QCOMPARE(entries[0].kind, RemoteEntryKind::Directory);
  QCOMPARE(entries[1].kind, RemoteEntryKind::Directory);
  QCOMPARE(entries[2], (RemoteEntry{QString(), RemoteEntryKind::Parent}));
  QSet<RemoteEntry> files(entries.begin() + 3, entries.end());
  QCOMPARE(files, (QSet<RemoteEntry>{{u"a.htm"_s, RemoteEntryKind::Htm},
                                     {u"b.html"_s, RemoteEntryKind::Html},
                                     {u"c.txt"_s, RemoteEntryKind::Txt},
                                     {u"d.gif"_s, RemoteEntryKind::OtherFile}}));

  fixture.client.SendFTPCommand(u"PWD"_s);
  // SendFTPCommand is called directly here, so the test waits for the effect of the reply, the
  // directory shown in the view, and not for a reply code.
  QVERIFY(WaitFor([&] { return fixture.view.currentDirectory == u"/pub/list"_s; }));
  fixture.client.SendFTPCommand(u"QUIT"_s);
  QVERIFY(WaitFor([&] { return !fixture.client.dsSocket1.IsConnected(); }));
}

// A listing several reads long, its names with blanks and "é": every entry
// whole, once, the directories ahead of the placeholder.
void TestFtpServers::longListingComesWhole() {
  QSet<RemoteEntry> directories;
  QSet<RemoteEntry> files;
  for (int i = 0; i < 1200; ++i) {
    // The number is padded to four digits: 40 gives the folder "pagé 0040 of a long listing", 41
    // the file "pagé 0041 of a long listing.htm".
    const QString name = u"pag\u00e9 "_s + QString::number(i).rightJustified(4, u'0') + u" of a long listing"_s;
    if (i % 40 == 0) {
      PlaceFolder(Pub(u"long/"_s + name));
      directories.insert({name, RemoteEntryKind::Directory});
    } else {
      PlaceFile(Pub(u"long/"_s + name + u".htm"_s), "x\n");
      files.insert({name + u".htm"_s, RemoteEntryKind::Htm});
    }
  }
  ClientFixture fixture;
  QVERIFY(LogIn(fixture));
  QVERIFY(ListFolder(fixture, u"/pub/long"_s));
  QVERIFY(!fixture.client.ErrorFlag());
  const QList<RemoteEntry>& entries = fixture.view.entries;
  // Every 40th of the 1200 names, from 0 to 1160, is a folder: 30 folders and 1170 files, with the
  // placeholder 1201 entries.
  QCOMPARE(fixture.client.DirectoryCount(), 30);
  QCOMPARE(entries.size(), 1201);
  // The sets also reveal duplicates: with the total fixed, an entry listed twice would leave its
  // set one short of the expected names.
  QCOMPARE(QSet<RemoteEntry>(entries.begin(), entries.begin() + 30), directories);
  QCOMPARE(entries[30], (RemoteEntry{QString(), RemoteEntryKind::Parent}));
  QCOMPARE(QSet<RemoteEntry>(entries.begin() + 31, entries.end()), files);
}

void TestFtpServers::namesThatAreNotAscii() {
  const QString folder = u"Répertoire"_s;
  const QString page = u"café.html"_s;
  // The "é" is written as its two UTF-8 bytes, so the later comparison also shows that the
  // transfer leaves bytes above 127 alone.
  const QByteArray content = "<p>caf\xc3\xa9</p>\n";
  PlaceFolder(Pub(folder));
  PlaceFile(Pub(folder + u'/' + page), content);

  ClientFixture fixture;
  QVERIFY(LogIn(fixture));
  QVERIFY(ListFolder(fixture, u"/pub"_s));
  // Only looks for the folder, since "pub" may hold files of other tests.
  QVERIFY(fixture.view.entries.contains(RemoteEntry{folder, RemoteEntryKind::Directory}));

  QVERIFY(ListFolder(fixture, u"/pub/"_s + folder));
  QVERIFY(fixture.view.entries.contains(RemoteEntry{page, RemoteEntryKind::Html}));
  fixture.client.SendFTPCommand(u"PWD"_s);
  QVERIFY(WaitFor([&] { return fixture.view.currentDirectory == u"/pub/"_s + folder; }));

  QCOMPARE(fixture.Run(u"RETR "_s + page, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), WireForm(content));
  QVERIFY(!fixture.client.ErrorFlag());
}

// Names with blanks come whole, and a page and a folder named in Latin-1
// bytes are listed, fetched, stored back and entered by those bytes.
void TestFtpServers::namesGoBackAsTheirBytes() {
  PlaceFolder(Pub(u"bytes"_s));
  PlaceFile(Pub(u"bytes/my page.html"_s), "<p>mine</p>\n");
  // What "my page.html" would become if the name were cut at its blank. Its different content
  // makes a RETR of the wrong file show.
  PlaceFile(Pub(u"bytes/page.html"_s), "<p>the other</p>\n");
  const QByteArray bytesFolder = QFile::encodeName(Pub(u"bytes"_s));
  // A lone byte E9 is "é" in Latin-1 but not valid UTF-8, so the name can't go through QString and
  // needs the raw helpers. The escape ends at the "." because that is no hex digit.
  PlaceRawFile(bytesFolder + "/caf\xe9.html", "<p>Latin-1</p>\n");
  PlaceRawFolder(bytesFolder + "/r\xe9p");
  // Qt cannot remove what it cannot name.
  const auto removeRaw = qScopeGuard([&] {
    ::unlink((bytesFolder + "/caf\xe9.html").constData());
    ::rmdir((bytesFolder + "/r\xe9p").constData());
  });
  const QString page = QString::fromUtf16(u"caf\xdce9.html");
  const QString folder = QString::fromUtf16(u"r\xdce9p");

  ClientFixture fixture;
  QVERIFY(LogIn(fixture));
  QVERIFY(ListFolder(fixture, u"/pub/bytes"_s));
  const QList<RemoteEntry>& entries = fixture.view.entries;
  QVERIFY(entries.contains(RemoteEntry{u"my page.html"_s, RemoteEntryKind::Html}));
  QVERIFY(entries.contains(RemoteEntry{u"page.html"_s, RemoteEntryKind::Html}));
  QVERIFY(entries.contains(RemoteEntry{page, RemoteEntryKind::Html}));
  QVERIFY(entries.contains(RemoteEntry{folder, RemoteEntryKind::Directory}));
  QCOMPARE(fixture.Run(u"RETR my page.html"_s, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), WireForm("<p>mine</p>\n"));
  QCOMPARE(fixture.Run(u"RETR "_s + page, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), WireForm("<p>Latin-1</p>\n"));

  // Saved back to the path the document came from.
  WriteWholeFile(fixture.TransferFile(), "<p>saved</p>\n");
  QString errorText;
  QCOMPARE(fixture.client.PutFile(fixture.TransferFile(), u"/pub/bytes/"_s + page, errorText), 0);
  // Stops before the line end, so this check doesn't depend on how the server stores it.
  QVERIFY(ReadRawFile(bytesFolder + "/caf\xe9.html").startsWith("<p>saved</p>"));
  QVERIFY(!fixture.client.ErrorFlag());

  // pyftpdlib cannot name such a folder in its replies to CWD and PWD.
  QFETCH_GLOBAL(ServerKind, kind);
  // Ends the test as passed for this server; the listing, the downloads and the save above have
  // been checked for it by then.
  if (kind == ServerKind::Pyftpdlib) return;
  QVERIFY(ListFolder(fixture, u"/pub/bytes/"_s + folder));
  fixture.client.SendFTPCommand(u"PWD"_s);
  QVERIFY(WaitFor([&] { return fixture.view.currentDirectory == u"/pub/bytes/"_s + folder; }));
}

void TestFtpServers::quotedDirectoryName() {
  // FTP servers put the directory of a PWD reply in quotes and double a quote inside it. The
  // client has to turn we""ird back into we"ird and must not stop at the first inner quote.
  PlaceFolder(Pub(u"we\"ird"_s));
  ClientFixture fixture;
  QVERIFY(LogIn(fixture));
  QCOMPARE(fixture.Run(u"CWD /pub/we\"ird"_s), 250);
  fixture.client.SendFTPCommand(u"PWD"_s);
  QVERIFY(WaitFor([&] { return fixture.view.currentDirectory == u"/pub/we\"ird"_s; }));
}

void TestFtpServers::roundTripKeepsFile_data() {
  // What the server holds after each save of the downloaded bytes: a
  // server that converts sends CR LF and LF files alike, so its first save
  // stores the server's own form, and that stays; pure-ftpd also drops
  // every CR it receives. Stock vsftpd keeps every file as it was.
  QTest::addColumn<QByteArray>("original");
  QTest::addColumn<QByteArray>("converted");  // pyftpdlib, vsftpd
  QTest::addColumn<QByteArray>("pure");       // pure-ftpd
  // For files that come back unchanged from every server, so all three columns hold the same
  // bytes.
  const auto same = [](const char* name, const QByteArray& file) { QTest::newRow(name) << file << file << file; };
  same("LF", "<html>\n<body>\n\n<p>text</p>\n</body>\n</html>\n");
  same("no final line end", "<p>one</p>\n<p>two</p>");
  same("empty", QByteArray());
  // Single lines of 100000 and 70000 bytes, so a line end can't be expected within any one read.
  same("long lines", QByteArray(100000, 'w') + "\n" + QByteArray(70000, 'v') + "\n");
  // Many lines, gathered into several writes of the transfer file.
  same("many lines", QByteArray("<p>a line of a long page</p>\n").repeated(40000));
  QTest::newRow("CR LF") << QByteArray("<p>one</p>\r\n<p>two</p>\r\n") << QByteArray("<p>one</p>\n<p>two</p>\n")
                         << QByteArray("<p>one</p>\n<p>two</p>\n");
  // The converting servers lose only the CR before an LF and keep the lone one between "c" and
  // "d"; pure-ftpd loses both, which leaves "cd".
  QTest::newRow("mixed") << QByteArray("a\nb\r\nc\rd\n") << QByteArray("a\nb\nc\rd\n") << QByteArray("a\nb\ncd\n");
}

void TestFtpServers::roundTripKeepsFile() {
  QFETCH_GLOBAL(ServerKind, kind);
  QFETCH(QByteArray, original);
  QFETCH(QByteArray, converted);
  QFETCH(QByteArray, pure);
  const QByteArray stored = kind == ServerKind::VsftpdStock ? original
                            : kind == ServerKind::PureFtpd  ? pure
                                                            : converted;
  // A file of its own for each row: the tag "CR LF" gives "round-CR-LF.htm".
  const QString name = u"round-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + u".htm"_s;
  PlaceFile(Pub(name), original);

  ClientFixture fixture;
  QVERIFY(LogIn(fixture));
  QCOMPARE(fixture.Run(u"CWD /pub"_s), 250);
  // Each trip downloads what the one before saved. The first shows the conversion, the next two
  // that the stored form no longer changes.
  for (int trip = 1; trip <= 3; ++trip) {
    // With the old copy gone, the exists check below proves that this download made the file, even
    // in the "empty" row where no byte arrives.
    QFile::remove(fixture.TransferFile());
    QCOMPARE(fixture.Run(u"RETR "_s + name, fixture.TransferFile()), 226);
    QVERIFY(QFile::exists(fixture.TransferFile()));
    // The counter ends on every byte received.
    if (!original.isEmpty())
      QCOMPARE(fixture.view.byteCounter.last(), QString::number(QFileInfo(fixture.TransferFile()).size()));
    QString errorText;
    QCOMPARE(fixture.client.PutFile(fixture.TransferFile(), u"/pub/"_s + name, errorText), 0);
    QVERIFY(!fixture.client.ErrorFlag());
    QCOMPARE(ReadWholeFile(Pub(name)), stored);
  }
}

void TestFtpServers::downloadStartsTransferFileEmpty() {
  PlaceFile(Pub(u"short.htm"_s), "short\n");
  ClientFixture fixture;
  // Much longer than the download, so any old bytes left behind the new content would show in the
  // comparison.
  WriteWholeFile(fixture.TransferFile(), QByteArray(10000, 'z'));
  QVERIFY(LogIn(fixture));
  QCOMPARE(fixture.Run(u"RETR /pub/short.htm"_s, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), WireForm("short\n"));
  // The mask leaves only the rights of group and others, and none may be set: the downloaded page
  // is for its owner alone.
  QCOMPARE(QFile::permissions(fixture.TransferFile()) &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
           QFile::Permissions());
}

void TestFtpServers::emptyDocumentEmptiesFile() {
  PlaceFile(Pub(u"was-full.htm"_s), "old content\n");
  ClientFixture fixture;
  WriteWholeFile(fixture.TransferFile(), QByteArray());
  QVERIFY(LogIn(fixture));
  // A marker text: a successful PutFile must leave the caller's error text as it was.
  QString errorText = u"unchanged"_s;
  QCOMPARE(fixture.client.PutFile(fixture.TransferFile(), u"/pub/was-full.htm"_s, errorText), 0);
  QCOMPARE(errorText, u"unchanged"_s);
  QVERIFY(fixture.view.transcript.contains(u"Sending  0 bytes\r\nFile Sent\r\n"_s));
  // The file has to be emptied, not deleted, so its existence is checked apart from its content.
  QVERIFY(QFile::exists(Pub(u"was-full.htm"_s)));
  QCOMPARE(ReadWholeFile(Pub(u"was-full.htm"_s)), QByteArray());
}

void TestFtpServers::missingLocalFileFailsAtOnce() {
  PlaceFile(Pub(u"keep.htm"_s), "keep me\n");
  ClientFixture fixture;
  QVERIFY(LogIn(fixture));
  QString errorText;
  QCOMPARE(fixture.client.PutFile(fixture.folder.filePath(u"missing.tmp"_s), u"/pub/keep.htm"_s, errorText),
           FtpClient::kFailedWait);
  QVERIFY(fixture.client.ErrorFlag());
  QCOMPARE(errorText, u"Bad File Name. Transfer Aborted"_s);
  // The server's copy is untouched, so the failure came before an upload could empty it.
  QCOMPARE(ReadWholeFile(Pub(u"keep.htm"_s)), QByteArray("keep me\n"));
  fixture.client.SetErrorFlag(false);
  QCOMPARE(fixture.Run(u"CWD /pub"_s), 250);  // the connection is still usable
}

void TestFtpServers::refusalsSetErrorFlag() {
  ClientFixture fixture;
  QVERIFY(LogIn(fixture));
  const int cwd = fixture.Run(u"CWD /pub/nowhere"_s);
  QCOMPARE(cwd, 550);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(!fixture.client.Session().LastErrorText.isEmpty());
  fixture.client.SetErrorFlag(false);

  QCOMPARE(fixture.Run(u"RETR /pub/nothing.htm"_s, fixture.TransferFile()), 550);
  QVERIFY(fixture.client.ErrorFlag());
  // After a refused download neither half of the data connection may stay open: not the listening
  // socket, nor the one that carries the data.
  QVERIFY(!fixture.client.dsSocket2[0].IsListening());
  QVERIFY(!fixture.client.dsSocket2[1].IsConnected());
  fixture.client.SetErrorFlag(false);

  WriteWholeFile(fixture.TransferFile(), "page\n");
  QString errorText;
  const int code = fixture.client.PutFile(fixture.TransferFile(), u"/pub/nowhere/page.htm"_s, errorText);
  // The refusal of an upload into a missing folder has no single code across servers, so any 5xx
  // reply counts.
  QVERIFY2(code >= 500 && code <= 599, qPrintable(QString::number(code)));
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(!errorText.isEmpty());
}

void TestFtpServers::wrongLoginFails() {
  ClientFixture fixture;
  // The servers refuse at once or after a pause of their own; the login
  // ends on the refusal, not at its limit.
  QVERIFY(!fixture.client.Login(u"127.0.0.1"_s, u"intruder"_s, u"wrong"_s, 60));
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY2(fixture.view.transcript.contains(u"The server refused the login: 530"_s),
           qPrintable(fixture.view.transcript));
  QVERIFY(!fixture.client.dsSocket1.IsConnected());
  // The busy pointer goes on once and off once, so a failed login doesn't leave it showing.
  QCOMPARE(fixture.view.busyPointer, (QList<bool>{true, false}));
}

// A control character in any command, the login's included, keeps the
// whole command off the wire: nothing after a line break can act.
void TestFtpServers::controlCharactersNeverReachServer() {
  PlaceFile(Pub(u"victim.html"_s), "keep me\n");
  const QString dele = u"DELE /pub/victim.html"_s;
  ClientFixture fixture;
  // Sent as it stands, this password would end its line early and the server would read the DELETE
  // command after it as a command of its own. The next login tries the same through the user name
  // with a bare LF.
  QVERIFY(!fixture.client.Login(u"127.0.0.1"_s, server_->User(), server_->Password() + u"\r\n"_s + dele, 10));
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(!fixture.client.dsSocket1.IsConnected());
  QVERIFY(!fixture.client.Login(u"127.0.0.1"_s, server_->User() + u"\n"_s + dele, server_->Password(), 10));

  QVERIFY(LogIn(fixture));
  // The _s literals take their length from the compiler, so the NUL stays inside the string and
  // doesn't cut it short.
  for (const QString& command :
       {u"RETR /pub/victim.html\r\n"_s + dele, u"RETR victim\u0000.html"_s, u"RETR victim\u001b.html"_s,
        u"RETR victim\u0007.html"_s, u"RETR victim\u007f.html"_s, u"CWD /pub\t"_s, dele + u"\r"_s}) {
    // kFailedWait and not a reply code: the command ends within the client.
    QCOMPARE(fixture.Run(command, fixture.TransferFile()), FtpClient::kFailedWait);
    QVERIFY(fixture.client.ErrorFlag());
  }
  QVERIFY(fixture.view.transcript.contains(u"The command was not sent: it holds a control character."_s));
  QCOMPARE(fixture.Run(u"CWD /pub"_s), 250);
  // The loop leaves the error flag set, so this also shows that a command that succeeds afterwards
  // ends with the flag clear.
  QVERIFY(!fixture.client.ErrorFlag());
  QCOMPARE(ReadWholeFile(Pub(u"victim.html"_s)), QByteArray("keep me\n"));
}

void TestFtpServers::blockedSendsLoseNothing() {
  QByteArray content;
  // Numbered lines up to at least 3 MiB, so a block that is lost, repeated or out of place changes
  // the content and can't go unnoticed.
  for (int i = 0; content.size() < 3 * 1024 * 1024; ++i) content += "<p>line " + QByteArray::number(i) + "</p>\n";
  ClientFixture fixture;
  // The local file has the line ends of the wire, and the server's conversion takes them back to
  // LF. The stored file therefore equals the LF content for every server kind.
  WriteWholeFile(fixture.TransferFile(), WireForm(content));
  // A small limit on the data socket, set before the login so that it is in place when the upload
  // starts.
  fixture.client.dsSocket2[1].SetSendLimit(4096);
  QVERIFY(LogIn(fixture));
  QString errorText;
  QCOMPARE(fixture.client.PutFile(fixture.TransferFile(), u"/pub/big.htm"_s, errorText), 0);
  QCOMPARE(ReadWholeFile(Pub(u"big.htm"_s)), content);
}

void TestFtpServers::binaryTransferSwitchesType() {
  // The explicit length is needed because of the NUL: measured as a C string the data would end
  // after 8 bytes. The mixed CR and LF bytes would not survive a line-end conversion.
  const QByteArray bytes("\x89PNG\r\n\x1a\n\0\r\r\n\n end", 16);
  PlaceFile(Pub(u"picture.png"_s), bytes);
  ClientFixture fixture;
  QVERIFY(LogIn(fixture));
  // The second argument asks for a binary transfer. The result is compared with the raw bytes,
  // without WireForm, as no server may convert here.
  fixture.client.SendFTPCommand(u"RETR /pub/picture.png"_s, true, fixture.TransferFile());
  QCOMPARE(fixture.client.WaitForReply(), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), bytes);
  // True after a binary transfer and false again after the text one below, whose converted line
  // ends confirm the switch on the converting servers.
  QVERIFY(fixture.client.Session().CurrentType);
  // Back to ASCII for the next text transfer.
  PlaceFile(Pub(u"text.htm"_s), "a\nb\n");
  QCOMPARE(fixture.Run(u"RETR /pub/text.htm"_s, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), WireForm("a\nb\n"));
  QVERIFY(!fixture.client.Session().CurrentType);
}

}  // namespace scrivane

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(scrivane::TestFtpServers)
#include "tst_ftp_servers.moc"
