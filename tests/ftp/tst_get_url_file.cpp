// GetURLFile against a real anonymous server (pyftpdlib) and, for the ends
// of its waits, against the scripted server.

#include "fake_ftp_view.h"
#include "ftp/spare/url_file.h"
#include "ftp_client_fixture.h"
#include "platform/settings_store.h"
#include "test_ftp_server.h"
#include "wait_for.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

namespace {

// The CR LF ends are part of the check: a transfer that converted line ends would change the bytes
// and fail the comparison.
const QByteArray kPage = "<html>\r\n<p>the page</p>\r\n</html>\r\n";

// What the caller passes in, and what each argument holds afterwards.
struct Call {
  // Comes back without the scheme and what stood before it, even from a call that is refused later
  // on.
  QString url;
  // Comes back ending in "/", whether or not it was passed in that way.
  QString folder;
  // Passed in empty, it comes back holding the password used for the login: the stored setting if
  // there is one, else "tulip".
  QString password;
};

}  // namespace

// A test calls one of the two Start methods first: they make the temporary folder with root/ for
// the server and local/ for the client. Root, Local and Settings dereference pointers that are
// null until then.
class TestGetUrlFile : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup();
  void fetchesIntoTheFolder_data();
  void fetchesIntoTheFolder();
  void neverWritesThroughALink();
  void refusedWithoutTraffic_data();
  void refusedWithoutTraffic();
  void failsAfterTheLogin_data();
  void failsAfterTheLogin();
  void waitsEndOnTheClientsOwnEnds_data();
  void waitsEndOnTheClientsOwnEnds();
  void refusedInsideAnotherWait();

 private:
  // pyftpdlib with an anonymous user that needs "tulip"; its log of commands.
  bool StartAnonymousServer();
  bool StartScripted(const QString& scenario);
  // Without a name the result keeps its "/" at the end, which the tests of the folder argument
  // rely on.
  QString Root(const QString& name = QString()) const { return QDir(work_->path()).filePath(u"root/"_s + name); }
  QString Local(const QString& name = QString()) const { return QDir(work_->path()).filePath(u"local/"_s + name); }
  QStringList ServerLog() const;
  // The server's log lines from `from` on, once "QUIT" has arrived (or not).
  QStringList CommandsSince(qsizetype from, bool quitExpected) const;
  // Valid only between a successful start and cleanup, since cleanup destroys the store.
  SettingsStore& Settings() { return *settings_; }

  std::unique_ptr<QTemporaryDir> work_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<TestFtpServer> server_;
  // Set for the anonymous server only. The scripted one is asked for its commands directly with
  // ReceivedCommands.
  QString logPath_;
};

void TestGetUrlFile::cleanup() {
  // Qt Test calls this after every test row, passed or failed. The server goes first because it
  // serves from the work folder, then the settings, whose file lies in it, and the folder last.
  server_.reset();
  settings_.reset();
  work_.reset();
}

bool TestGetUrlFile::StartAnonymousServer() {
  work_ = std::make_unique<QTemporaryDir>();
  QDir().mkpath(Root(u"pub/docs"_s));
  QDir().mkpath(Local());
  WriteWholeFile(Root(u"pub/docs/index.html"_s), kPage);
  WriteWholeFile(Root(u"top.html"_s), "top\r\n");
  settings_ = std::make_unique<SettingsStore>(QDir(work_->path()).filePath(u"settings.ini"_s));
  logPath_ = QDir(work_->path()).filePath(u"commands.log"_s);
  QString why;
  server_ = TestFtpServer::Start(ServerKind::Pyftpdlib, Root(), why, QString(),
                                 {u"--anonymous"_s, u"--anonymous-password"_s, u"tulip"_s, u"--log"_s, logPath_});
  // The reason goes to the test output, as the caller's QVERIFY sees no more than false.
  if (!server_) qWarning("%s", qPrintable(why));
  return server_ != nullptr;
}

bool TestGetUrlFile::StartScripted(const QString& scenario) {
  work_ = std::make_unique<QTemporaryDir>();
  QDir().mkpath(Root());
  QDir().mkpath(Local());
  WriteWholeFile(Root(u"page.html"_s), kPage);
  settings_ = std::make_unique<SettingsStore>(QDir(work_->path()).filePath(u"settings.ini"_s));
  QString why;
  server_ = TestFtpServer::Start(ServerKind::Scripted, Root(), why, scenario);
  if (!server_) qWarning("%s", qPrintable(why));
  return server_ != nullptr;
}

QStringList TestGetUrlFile::ServerLog() const {
  QStringList lines = QString::fromUtf8(ReadWholeFile(logPath_)).split(u'\n');
  // The line end after the last command leaves an empty piece in the split; with it gone, the list
  // has one element per command.
  lines.removeAll(QString());
  return lines;
}

QStringList TestGetUrlFile::CommandsSince(qsizetype from, bool quitExpected) const {
  // The client can be back before the server has written its last command to the log, so reading
  // at once would miss the QUIT. If it never comes, the wait gives up and the caller's comparison
  // fails on the missing line.
  if (quitExpected) WaitFor([&] { return ServerLog().contains(u"QUIT"_s); });
  else QTest::qWait(300);  // time for a stray command to arrive
  QStringList lines = ServerLog().mid(from);
  for (QString& line : lines)
    if (line.startsWith(u"PORT "_s)) line = u"PORT"_s;
  return lines;
}

void TestGetUrlFile::fetchesIntoTheFolder_data() {
  QTest::addColumn<QString>("url");
  QTest::addColumn<QString>("urlAfter");
  QTest::addColumn<QString>("cwd");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("content");
  QTest::newRow("text in front, any case")
      << u"see file://127.0.0.1/pub/docs/index.html"_s << u"127.0.0.1/pub/docs/index.html"_s << u"CWD /pub/docs"_s
      << u"index.html"_s << kPage;
  QTest::newRow("text in front grows when upper-cased")
      << u"Straße: File://127.0.0.1/pub/docs/index.html"_s << u"127.0.0.1/pub/docs/index.html"_s << u"CWD /pub/docs"_s
      << u"index.html"_s << kPage;
  // The port stays in the address handed back, yet the commands still arrive at the test server,
  // which was not told of 2121.
  QTest::newRow("a port is not used") << u"FILE://127.0.0.1:2121/pub/docs/index.html"_s
                                      << u"127.0.0.1:2121/pub/docs/index.html"_s << u"CWD /pub/docs"_s
                                      << u"index.html"_s << kPage;
  // The path before the file name is empty here, but the command is sent all the same, with its
  // blank.
  QTest::newRow("file under the root: CWD with nothing after it")
      << u"FILE://127.0.0.1/top.html"_s << u"127.0.0.1/top.html"_s << u"CWD "_s << u"top.html"_s
      << QByteArray("top\r\n");
  // Only the file name sent to the server ends at the blank. The address handed back keeps the
  // words after it.
  QTest::newRow("the address ends at its first blank")
      << u"FILE://127.0.0.1/pub/docs/index.html is the page"_s << u"127.0.0.1/pub/docs/index.html is the page"_s
      << u"CWD /pub/docs"_s << u"index.html"_s << kPage;
}

// An anonymous login with the default password, the file fetched whole in
// binary over a stale longer copy, QUIT; the main window's state untouched.
void TestGetUrlFile::fetchesIntoTheFolder() {
  QFETCH(QString, url);
  QFETCH(QString, urlAfter);
  QFETCH(QString, cwd);
  QFETCH(QString, file);
  QFETCH(QByteArray, content);
  QVERIFY(StartAnonymousServer());
  ClientFixture fixture;
  FakeFtpView& view = fixture.view;
  view.connectionState = u"Connected"_s;
  view.currentDirectory = u"/site"_s;
  view.entries = {{QString(), RemoteEntryKind::Parent}, {u"mine.html"_s, RemoteEntryKind::Html}};
  // The page has 34 bytes and the old copy 4096: writing over it without cutting it off would
  // leave 4062 old bytes behind the page.
  WriteWholeFile(Local(file), QByteArray(4096, 'x'));

  // Local() ends in "/", and chopped(1) takes it off, so the comparison of call.folder below shows
  // that the call adds it.
  Call call{url, Local().chopped(1), QString()};
  QVERIFY(GetURLFile(fixture.client, Settings(), call.url, call.folder, call.password, 10));
  QCOMPARE(ReadWholeFile(Local(file)), content);
  QCOMPARE(call.url, urlAfter);
  QCOMPARE(call.folder, Local());
  QCOMPARE(call.password, u"tulip"_s);
  // The whole sequence is compared, so an extra command fails the test as well as a missing one.
  // The asterisks are how the server's log shows the password.
  QCOMPARE(CommandsSince(0, true), (QStringList{u"USER anonymous"_s, u"PASS ******"_s, cwd, u"TYPE I"_s, u"PORT"_s,
                                                u"RETR "_s + file, u"QUIT"_s}));
  // The fetched file is the only one in the folder: no temporary file of the transfer stays
  // behind.
  QCOMPARE(QDir(Local()).entryList(QDir::Files), QStringList{file});

  // These values were set before the call. The fetch logs in through the same client and view, so
  // an update meant for the main window would show up here.
  QCOMPARE(view.connectionState, u"Connected"_s);
  QCOMPARE(view.currentDirectory, u"/site"_s);
  QCOMPARE(view.EntryNames(), (QStringList{QString(), u"mine.html"_s}));
}

void TestGetUrlFile::neverWritesThroughALink() {
  QVERIFY(StartAnonymousServer());
  ClientFixture fixture;
  const QString outside = QDir(work_->path()).filePath(u"outside.html"_s);
  // The target does not exist, so the link dangles. Opening it for writing would create
  // outside.html beyond the folder, which is what the check after the fetch looks for.
  QVERIFY(QFile::link(outside, Local(u"index.html"_s)));
  Call call{u"FILE://127.0.0.1/pub/docs/index.html"_s, Local(), QString()};
  QVERIFY(GetURLFile(fixture.client, Settings(), call.url, call.folder, call.password, 10));
  QVERIFY(!QFile::exists(outside));
  // The link itself is replaced by a regular file holding the page.
  QVERIFY(!QFileInfo(Local(u"index.html"_s)).isSymLink());
  QCOMPARE(ReadWholeFile(Local(u"index.html"_s)), kPage);
}

void TestGetUrlFile::refusedWithoutTraffic_data() {
  QTest::addColumn<QString>("url");
  QTest::newRow("web address") << u"HTTP://127.0.0.1/pub/docs/index.html"_s;
  QTest::newRow("no scheme") << u"ftp://127.0.0.1/pub/docs/index.html"_s;
  QTest::newRow("no / after the host") << u"FILE://127.0.0.1"_s;
  QTest::newRow("no file name") << u"FILE://127.0.0.1/pub/docs/"_s;
  // Joined to the local folder, ".." would name the folder above it, so such a name is refused
  // like an empty one.
  QTest::newRow("the folder's parent") << u"FILE://127.0.0.1/pub/.."_s;
  QTest::newRow("the folder itself") << u"FILE://127.0.0.1/pub/."_s;
  // After the last "/" the name is "pub\..", which is not ".." itself. It is refused because a
  // backslash also separates folders on Windows.
  QTest::newRow("parent after a backslash") << u"FILE://127.0.0.1/pub\\.."_s;
}

// Refused before any traffic: nothing reaches the server, nothing is
// written, and the arguments still change as far as the steps went.
void TestGetUrlFile::refusedWithoutTraffic() {
  QFETCH(QString, url);
  QVERIFY(StartAnonymousServer());
  ClientFixture fixture;
  const QString parentFile = QDir(work_->path()).filePath(u"outside"_s);
  Call call{url, Local(), QString()};
  QVERIFY(!GetURLFile(fixture.client, Settings(), call.url, call.folder, call.password, 10));
  // No QUIT is expected, so this waits a short fixed time; a comparison at once would pass even if
  // a command were still on its way.
  QCOMPARE(CommandsSince(0, false), QStringList());
  QVERIFY(!fixture.client.dsSocket1.IsConnected());
  QCOMPARE(QDir(Local()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  QVERIFY(!QFile::exists(parentFile));
  if (url.startsWith(u"HTTP"_s)) {
    // The refusal comes after the address has been cut and the password filled in, so both changes
    // are visible although the call failed.
    QCOMPARE(call.url, u"127.0.0.1/pub/docs/index.html"_s);
    QCOMPARE(call.password, u"tulip"_s);
  }
}

void TestGetUrlFile::failsAfterTheLogin_data() {
  QTest::addColumn<QString>("url");
  QTest::addColumn<QString>("storedPassword");
  QTest::addColumn<QStringList>("commands");
  QTest::newRow("missing directory: no RETR, QUIT after TYPE I")
      << u"FILE://127.0.0.1/nowhere/index.html"_s << QString()
      << QStringList{u"USER anonymous"_s, u"PASS ******"_s, u"CWD /nowhere"_s, u"TYPE I"_s, u"QUIT"_s};
  QTest::newRow("missing file: QUIT")
      << u"FILE://127.0.0.1/pub/docs/missing.html"_s << QString()
      << QStringList{u"USER anonymous"_s, u"PASS ******"_s,       u"CWD /pub/docs"_s, u"TYPE I"_s,
                     u"PORT"_s,           u"RETR missing.html"_s, u"QUIT"_s};
  // A refused login ends the sequence without QUIT, unlike the two rows above.
  QTest::newRow("the setting's password refused: nothing after it")
      << u"FILE://127.0.0.1/pub/docs/index.html"_s << u"not the site's"_s
      << QStringList{u"USER anonymous"_s, u"PASS ******"_s};
}

void TestGetUrlFile::failsAfterTheLogin() {
  QFETCH(QString, url);
  QFETCH(QString, storedPassword);
  QFETCH(QStringList, commands);
  QVERIFY(StartAnonymousServer());
  // Has to be stored before the call, which looks the password up itself. A stored one takes the
  // place of the default "tulip".
  if (!storedPassword.isEmpty()) Settings().SaveSetting(u"Startup"_s, u"AnonymousPassword"_s, storedPassword);
  ClientFixture fixture;
  Call call{url, Local(), QString()};
  QVERIFY(!GetURLFile(fixture.client, Settings(), call.url, call.folder, call.password, 10));
  QCOMPARE(call.password, storedPassword.isEmpty() ? u"tulip"_s : storedPassword);
  // Whether to wait for QUIT follows from the expected list, so a new row needs no column for it.
  QCOMPARE(CommandsSince(0, commands.contains(u"QUIT"_s)), commands);
  QCOMPARE(QDir(Local()).entryList(QDir::Files), QStringList());
}

void TestGetUrlFile::waitsEndOnTheClientsOwnEnds_data() {
  QTest::addColumn<QString>("scenario");
  QTest::newRow("CWD never answered: the idle limit") << u"mute-after-login"_s;
  QTest::newRow("connection closed at CWD") << u"close-on-cwd"_s;
  QTest::newRow("RETR's final reply never comes: the idle limit") << u"silent-after-transfer"_s;
}

void TestGetUrlFile::waitsEndOnTheClientsOwnEnds() {
  QFETCH(QString, scenario);
  QVERIFY(StartScripted(scenario));
  ClientFixture fixture;
  // Two of the rows end by this limit alone, so it is set short to keep the test quick.
  fixture.client.SetIdleLimit(std::chrono::milliseconds(1500));
  Call call{u"FILE://127.0.0.1/pub/page.html"_s, Local(), u"secret"_s};
  QVERIFY(!GetURLFile(fixture.client, Settings(), call.url, call.folder, call.password, 10));
  // A failed fetch must leave the client out of its wait, or it would refuse the next operation as
  // one nested inside another.
  QVERIFY(!fixture.client.IsWaiting());
  // Nothing half fetched is left.
  QCOMPARE(QDir(Local()).entryList(QDir::Files), QStringList());
}

// Inside another operation's wait the login would take that operation's
// connection: refused, and nothing more goes to the server.
void TestGetUrlFile::refusedInsideAnotherWait() {
  QVERIFY(StartScripted(u"mute-after-login"_s));
  ClientFixture fixture;
  // Ends the outer wait, long after the inner call.
  fixture.client.SetIdleLimit(std::chrono::milliseconds(4000));
  QVERIFY(fixture.client.Login(u"127.0.0.1"_s, u"tester"_s, u"secret"_s, 10));
  // The start values are the failing ones: if the timer never fires, ranInside stays false and
  // fetched stays true, and both checks below fail.
  bool ranInside = false, fetched = true;
  // WaitForReply runs the event loop, so this fires inside it, 200 ms into a wait of 4000 ms. The
  // lambda takes the local variables by reference, which holds because the test has not returned
  // by then.
  QTimer::singleShot(200, this, [&] {
    ranInside = fixture.client.IsWaiting();
    Call call{u"FILE://127.0.0.1/page.html"_s, Local(), u"secret"_s};
    fetched = GetURLFile(fixture.client, Settings(), call.url, call.folder, call.password, 10);
  });
  fixture.client.SendFTPCommand(u"CWD /pub"_s);
  // The outer wait fails by its idle limit, since CWD gets no answer in this scenario.
  QCOMPARE(fixture.client.WaitForReply(), FtpClient::kFailedWait);
  QVERIFY(ranInside);
  QVERIFY(!fetched);
  // One USER and one PASS, both of the outer login: the inner call sent neither a login nor a QUIT
  // of its own.
  QCOMPARE(server_->ReceivedCommands(), (QStringList{u"USER tester"_s, u"PASS secret"_s, u"CWD /pub"_s}));
}

}  // namespace scrivane

QTEST_GUILESS_MAIN(scrivane::TestGetUrlFile)
#include "tst_get_url_file.moc"
