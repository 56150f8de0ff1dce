// The FTP client against the scripted server of tests/fixtures, for the
// cases real servers do not produce on demand where real sockets are the
// point: data connections, silence, refusals after the data, a connection
// that drops. The pure reply sequences are tst_reply_state_machine's.

#include "ftp_client_fixture.h"
#include "test_ftp_server.h"
#include "wait_for.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

class TestFtpScripted : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup();

  void multiLineRepliesRunOnce();
  void longReplyIsReadToItsEnd();
  void dataConnectionOnlyFromServer();
  void refusedLoginEndsAtOnce();
  void downloadWaitsForItsData();
  void silenceEndsWaitsByIdleLimit();
  void silentServerFailsLogin();
  void unansweredCommandEndsWait();
  void uploadOutcomeIsTheServers();
  void uploadWaitsForFinalReply();
  void droppedConnectionEndsWait();
  void listingFillsListAndCounter();
  void listingInPiecesKeepsEveryByte();
  void shortDownloadFails();
  void longListingWithLongReply();
  void debugLogHidesPassword();
  void unwritableTransferFileFailsDownload();
  void noServerFailsAtOnce();
  void secondWaitEndsAtOnce();

 private:
  // Starts the scripted server with a scenario and logs a client in.
  bool Start(const QString& scenario, ClientFixture& fixture);
  bool StartServer(const QString& scenario);
  QString Root(const QString& name = QString()) const { return QDir(root_->path()).filePath(name); }

  std::unique_ptr<QTemporaryDir> root_;
  std::unique_ptr<TestFtpServer> server_;
};

void TestFtpScripted::cleanup() {
  server_.reset();
  root_.reset();
}

bool TestFtpScripted::Start(const QString& scenario, ClientFixture& fixture) {
  return StartServer(scenario) && fixture.client.Login(u"127.0.0.1"_s, u"tester"_s, u"secret"_s, 5);
}

bool TestFtpScripted::StartServer(const QString& scenario) {
  root_ = std::make_unique<QTemporaryDir>();
  QDir().mkpath(Root(u"root"_s));
  QString why;
  server_ = TestFtpServer::Start(ServerKind::Scripted, Root(u"root"_s), why, scenario);
  if (!server_) qWarning("%s", qPrintable(why));
  return server_ != nullptr;
}

// A download's final reply in three lines: one reply, and the next command
// gets its own.
void TestFtpScripted::multiLineRepliesRunOnce() {
  ClientFixture fixture;
  QVERIFY(Start(u"multiline"_s, fixture));
  QCOMPARE(fixture.Run(u"RETR page.htm"_s, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), QByteArray("line one\r\nline two\r\n"));
  // The reply's three lines gave one code: the next command gets its own.
  QCOMPARE(fixture.Run(u"CWD /pub"_s), 250);
  QVERIFY(!fixture.client.ErrorFlag());
}

void TestFtpScripted::longReplyIsReadToItsEnd() {
  ClientFixture fixture;
  QVERIFY(Start(u"long-reply"_s, fixture));
  WriteWholeFile(Root(u"root/page.htm"_s), "");
  QCOMPARE(fixture.Run(u"CWD /pub"_s), 250);
  fixture.client.ResetRemoteList();
  QCOMPARE(fixture.Run(u"LIST"_s), 226);
  QVERIFY(WaitFor([&] { return fixture.client.Session().PendingCommand.isEmpty(); }));
  QCOMPARE(fixture.view.EntryNames(), (QStringList{QString(), u"page.htm"_s}));
  QVERIFY(!fixture.client.ErrorFlag());
  QVERIFY(fixture.view.transcript.contains(u"250 End of the notice\r\n"_s));

  // One that never ends ends at the idle limit.
  fixture.client.SetIdleLimit(std::chrono::milliseconds(500));
  QCOMPARE(fixture.Run(u"CWD /pub"_s), FtpClient::kFailedWait);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(fixture.view.transcript.contains(u"The server sent nothing for 1 seconds"_s));
}

// A connection to the data listener from another address is turned away;
// the server's own is the only one, and the listener then closes.
void TestFtpScripted::dataConnectionOnlyFromServer() {
  ClientFixture fixture;
  QVERIFY(Start(u"data-on-signal"_s, fixture));
  fixture.client.ResetRemoteList();
  fixture.client.SendFTPCommand(u"LIST"_s);
  QVERIFY(WaitFor([&] { return fixture.view.transcript.contains(u"150 Here comes"_s); }));
  const quint16 port = static_cast<quint16>(fixture.client.dsSocket2[0].LocalPort());

  QTcpSocket stray;
  QVERIFY(stray.bind(QHostAddress(u"127.0.0.2"_s)));
  stray.connectToHost(u"127.0.0.1"_s, port);
  QVERIFY(WaitFor([&] { return stray.state() == QAbstractSocket::ConnectedState; }));
  stray.write("-rw-r--r--   1 owner group 0 Jan 01 00:00 intruder.htm\r\n");
  QVERIFY(WaitFor([&] { return fixture.view.transcript.contains(u"Data connection from 127.0.0.2 refused"_s); }));
  QVERIFY(WaitFor([&] { return stray.state() == QAbstractSocket::UnconnectedState; }));

  WriteWholeFile(Root(u"root/go"_s), "");
  QCOMPARE(fixture.client.WaitForReply(), 226);
  QVERIFY(WaitFor([&] { return fixture.client.Session().PendingCommand.isEmpty(); }));
  QCOMPARE(fixture.view.EntryNames(), (QStringList{QString(), u"from-the-server.htm"_s}));
  QVERIFY(!fixture.client.ErrorFlag());

  // One connection per data command: nobody else gets in afterwards.
  QVERIFY(!fixture.client.dsSocket2[0].IsListening());
  QTcpSocket late;
  late.connectToHost(u"127.0.0.1"_s, port);
  QVERIFY(!late.waitForConnected(2000));
}

// A refusal ends the login at once, and the transcript says so.
void TestFtpScripted::refusedLoginEndsAtOnce() {
  ClientFixture fixture;
  QVERIFY(StartServer(u"slow-refusal"_s));
  QElapsedTimer clock;
  clock.start();
  // The refusal comes after 3 s; the login's limit is much longer.
  QVERIFY(!fixture.client.Login(u"127.0.0.1"_s, u"tester"_s, u"secret"_s, 60));
  QVERIFY(clock.elapsed() < 30000);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY2(fixture.view.transcript.endsWith(
               u"530 Login incorrect.\r\nThe server refused the login: 530 Login incorrect.\r\n"_s),
           qPrintable(fixture.view.transcript));
  QVERIFY(!fixture.client.dsSocket1.IsConnected());
}

void TestFtpScripted::downloadWaitsForItsData() {
  ClientFixture fixture;
  QVERIFY(Start(u"reply-before-data"_s, fixture));
  QCOMPARE(fixture.Run(u"RETR page.htm"_s, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), QByteArray("late first line\r\nlate second line\r\n"));
  QVERIFY(!fixture.client.ErrorFlag());
}

void TestFtpScripted::silenceEndsWaitsByIdleLimit() {
  ClientFixture fixture;
  QVERIFY(Start(u"silent-after-transfer"_s, fixture));
  fixture.client.SetIdleLimit(std::chrono::milliseconds(700));
  QCOMPARE(fixture.Run(u"RETR page.htm"_s, fixture.TransferFile()), FtpClient::kFailedWait);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(
      fixture.view.transcript.contains(u"The server sent nothing for 1 seconds; the connection to it was closed."_s));
  QVERIFY(!fixture.client.dsSocket1.IsConnected());

  // An upload whose final reply never comes.
  fixture.client.SetErrorFlag(false);
  QVERIFY(fixture.client.Login(u"127.0.0.1"_s, u"tester"_s, u"secret"_s, 5));
  WriteWholeFile(fixture.TransferFile(), "text\n");
  QString errorText;
  QCOMPARE(fixture.client.PutFile(fixture.TransferFile(), u"page.htm"_s, errorText), FtpClient::kFailedWait);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(errorText.startsWith(u"The server sent nothing"_s));
}

void TestFtpScripted::silentServerFailsLogin() {
  ClientFixture fixture;
  QVERIFY(StartServer(u"mute"_s));
  QElapsedTimer clock;
  clock.start();
  QVERIFY(!fixture.client.Login(u"127.0.0.1"_s, u"tester"_s, u"secret"_s, 5));
  // The login's own limit, far below the idle limit of a minute.
  QVERIFY(clock.elapsed() < 30000);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(fixture.view.transcript.contains(u"The server did not accept the login within 5 seconds."_s));
  QVERIFY(!fixture.client.dsSocket1.IsConnected());
  QVERIFY(fixture.view.logoRepaints > 0);
}

void TestFtpScripted::unansweredCommandEndsWait() {
  ClientFixture fixture;
  QVERIFY(Start(u"mute-after-login"_s, fixture));
  fixture.client.SetIdleLimit(std::chrono::milliseconds(500));
  bool waitingInside = false;
  QTimer::singleShot(100, this, [&] { waitingInside = fixture.client.IsWaiting(); });
  QCOMPARE(fixture.Run(u"CWD /pub"_s), FtpClient::kFailedWait);
  QVERIFY(waitingInside);
  QVERIFY(!fixture.client.IsWaiting());
  QVERIFY(fixture.client.ErrorFlag());
}

void TestFtpScripted::uploadOutcomeIsTheServers() {
  ClientFixture fixture;
  QVERIFY(Start(u"refuse-after-data"_s, fixture));
  WriteWholeFile(fixture.TransferFile(), "first line\r\nsecond line\r\n");
  QString errorText;
  QCOMPARE(fixture.client.PutFile(fixture.TransferFile(), u"page.htm"_s, errorText), 552);
  QVERIFY(fixture.client.ErrorFlag());
  QCOMPARE(errorText, u"Exceeded storage allocation.\r\n"_s);
  QVERIFY(fixture.view.transcript.contains(u"Sending  25 bytes\r\nFile Sent\r\n"_s));
}

void TestFtpScripted::uploadWaitsForFinalReply() {
  ClientFixture fixture;
  QVERIFY(Start(u"slow-upload-reply"_s, fixture));
  WriteWholeFile(fixture.TransferFile(), "one\ntwo");
  QElapsedTimer clock;
  clock.start();
  QString errorText;
  QCOMPARE(fixture.client.PutFile(fixture.TransferFile(), u"page.htm"_s, errorText), 0);
  QVERIFY(clock.elapsed() >= 600);
  QCOMPARE(ReadWholeFile(Root(u"root/page.htm"_s)), QByteArray("one\ntwo"));  // sent as it stands
  QCOMPARE(fixture.Run(u"CWD /pub"_s), 250);
  QVERIFY(!fixture.client.ErrorFlag());
}

void TestFtpScripted::droppedConnectionEndsWait() {
  ClientFixture fixture;
  QVERIFY(Start(u"close-on-cwd"_s, fixture));
  QCOMPARE(fixture.Run(u"CWD /pub"_s), FtpClient::kFailedWait);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY2(fixture.view.transcript.endsWith(u"The server closed the connection.\r\n"_s),
           qPrintable(fixture.view.transcript));
  // A command on the closed connection fails at once, too.
  fixture.client.SetErrorFlag(false);
  QCOMPARE(fixture.Run(u"CWD /pub"_s), FtpClient::kFailedWait);
  QVERIFY(fixture.client.ErrorFlag());
}

void TestFtpScripted::listingFillsListAndCounter() {
  ClientFixture fixture;
  QVERIFY(Start(u"plain"_s, fixture));
  QDir().mkpath(Root(u"root/a-dir"_s));
  WriteWholeFile(Root(u"root/b-file.htm"_s), "");
  QDir().mkpath(Root(u"root/c-dir"_s));
  WriteWholeFile(Root(u"root/d-file.txt"_s), "");
  fixture.client.ResetRemoteList();

  QCOMPARE(fixture.Run(u"LIST"_s), 226);
  QVERIFY(WaitFor([&] { return fixture.client.Session().PendingCommand.isEmpty(); }));
  QCOMPARE(fixture.view.entries, (QList<RemoteEntry>{{u"a-dir"_s, RemoteEntryKind::Directory},
                                                     {u"c-dir"_s, RemoteEntryKind::Directory},
                                                     {QString(), RemoteEntryKind::Parent},
                                                     {u"b-file.htm"_s, RemoteEntryKind::Htm},
                                                     {u"d-file.txt"_s, RemoteEntryKind::Txt}}));
  // The counter once per arrival, not per line; the transcript's total at the close.
  const qsizetype line = u"drw-r--r--   1 owner group 0 Jan 01 00:00 a-dir\r\n"_s.size();
  const QString total = QString::number(4 * line + 10);
  QVERIFY(!fixture.view.byteCounter.isEmpty());
  // The list takes the arrivals of a moment in one batch.
  QVERIFY(fixture.view.remoteBatches >= 1 && fixture.view.remoteBatches <= fixture.view.byteCounter.size());
  QCOMPARE(fixture.view.byteCounter.last(), total);
  QVERIFY(fixture.view.transcript.contains(u"Connection Closed. Total bytes received = "_s + total + u"\r\n"_s));
  QCOMPARE(fixture.view.receiveLamp.last(), false);
  QCOMPARE(fixture.view.sendLamp.last(), false);

  // The data connection went to the control connection's own address.
  const QStringList commands = server_->ReceivedCommands();
  QVERIFY(std::any_of(commands.begin(), commands.end(),
                      [](const QString& command) { return command.startsWith(u"PORT 127,0,0,1,"_s); }));
}

void TestFtpScripted::listingInPiecesKeepsEveryByte() {
  ClientFixture fixture;
  QVERIFY(Start(u"listing-in-pieces"_s, fixture));
  fixture.client.ResetRemoteList();
  QCOMPARE(fixture.Run(u"LIST"_s), 226);
  QVERIFY(WaitFor([&] { return fixture.client.Session().PendingCommand.isEmpty(); }));
  // No entry for "total 3"; "é" split between the pieces comes whole; the
  // last line's stray byte E9 stays a character of its own.
  QCOMPARE(fixture.view.entries, (QList<RemoteEntry>{{u"old docs"_s, RemoteEntryKind::Directory},
                                                     {QString(), RemoteEntryKind::Parent},
                                                     {u"short page.htm"_s, RemoteEntryKind::Htm},
                                                     {u"grown.htm"_s, RemoteEntryKind::Htm},
                                                     {u"café menu.htm"_s, RemoteEntryKind::Htm},
                                                     {QString::fromUtf16(u"caf\xdce9"), RemoteEntryKind::OtherFile}}));
  QCOMPARE(fixture.client.DirectoryCount(), 1);
  // A batch and a counter update per arrival (the two pieces, which may
  // come as one, and the last line, which only the close ends), never one
  // per line.
  QVERIFY(fixture.view.remoteBatches >= 1 && fixture.view.remoteBatches <= 3);
  QVERIFY(fixture.view.byteCounter.size() <= 3);  // six lines
}

void TestFtpScripted::shortDownloadFails() {
  ClientFixture fixture;
  QVERIFY(Start(u"listing-in-pieces"_s, fixture));
  fixture.client.ResetRemoteList();
  QCOMPARE(fixture.Run(u"LIST"_s), 226);
  QVERIFY(WaitFor([&] { return fixture.client.Session().PendingCommand.isEmpty(); }));

  // 42 of the listing's 100 bytes, then 226: a failure, not a document.
  QCOMPARE(fixture.Run(u"RETR short page.htm"_s, fixture.TransferFile()), FtpClient::kFailedWait);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(fixture.view.transcript.contains(u"The download of short page.htm ended after 42 of its 100 bytes."_s));
  fixture.client.SetErrorFlag(false);

  // More bytes than listed (ASCII line ends), or a file the listing did not
  // give: the download stands.
  QCOMPARE(fixture.Run(u"RETR grown.htm"_s, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), QByteArray("123456789\r\n"));
  QCOMPARE(fixture.Run(u"RETR other.htm"_s, fixture.TransferFile()), 226);
  QVERIFY(!fixture.client.ErrorFlag());

  // The sizes are the listed directory's: a reset list, a change of
  // directory or a new login leaves them behind.
  const std::function<void()> leaveListing[] = {
      [&] { fixture.client.ResetRemoteList(); },
      [&] { QCOMPARE(fixture.Run(u"CWD /elsewhere"_s), 250); },
      [&] { QVERIFY(fixture.client.Login(u"127.0.0.1"_s, u"tester"_s, u"secret"_s, 5)); },
  };
  for (const std::function<void()>& leave : leaveListing) {
    fixture.client.ResetRemoteList();
    QCOMPARE(fixture.Run(u"LIST"_s), 226);
    QVERIFY(WaitFor([&] { return fixture.client.Session().PendingCommand.isEmpty(); }));
    leave();
    QCOMPARE(fixture.Run(u"RETR short page.htm"_s, fixture.TransferFile()), 226);
    QVERIFY(!fixture.client.ErrorFlag());
  }
}

// A listing far larger than one read, cut inside a line and a character,
// while a long multi-line 150 is still arriving: every line comes whole and
// in order, the last one without a line end too; the conversation stays in
// step; and downloads read in large pieces are counted against the listed
// size to the byte.
void TestFtpScripted::longListingWithLongReply() {
  ClientFixture fixture;
  QVERIFY(Start(u"long-listing"_s, fixture));
  fixture.client.ResetRemoteList();
  QCOMPARE(fixture.Run(u"LIST"_s), 226);
  QVERIFY(WaitFor([&] { return fixture.client.Session().PendingCommand.isEmpty(); }));
  QVERIFY(!fixture.client.ErrorFlag());
  QVERIFY(fixture.view.transcript.contains(u"150 Go\r\n"_s));

  QList<RemoteEntry> directories;
  QList<RemoteEntry> files{{u"whole.htm"_s, RemoteEntryKind::Htm}, {u"cut.htm"_s, RemoteEntryKind::Htm}};
  for (int i = 0; i < 3000; ++i) {
    const QString name = u"pag\u00e9 "_s + QString::number(i).rightJustified(4, u'0') + u".htm"_s;
    if (i % 10 == 0) directories.append({name, RemoteEntryKind::Directory});
    else files.append({name, RemoteEntryKind::Htm});
  }
  const QList<RemoteEntry> parent{{QString(), RemoteEntryKind::Parent}};
  QCOMPARE(fixture.view.entries, directories + parent + files);
  QCOMPARE(fixture.client.DirectoryCount(), 300);

  QCOMPARE(fixture.Run(u"RETR whole.htm"_s, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()).size(), 300000);
  QVERIFY(!fixture.client.ErrorFlag());
  QCOMPARE(fixture.Run(u"RETR cut.htm"_s, fixture.TransferFile()), FtpClient::kFailedWait);
  QVERIFY(fixture.view.transcript.contains(u"The download of cut.htm ended after 299999 of its 300000 bytes."_s));
  fixture.client.SetErrorFlag(false);
  QCOMPARE(fixture.Run(u"CWD /pub"_s), 250);
  QVERIFY(!fixture.client.ErrorFlag());
}

// Neither the debug log nor the transcript shows a password: not after a
// login, nor after a refused one, nor one refused for a control character.
void TestFtpScripted::debugLogHidesPassword() {
  ClientFixture fixture({u"/d"_s});
  QVERIFY(Start(u"plain"_s, fixture));
  QVERIFY(!fixture.client.Login(u"127.0.0.1"_s, u"tester"_s, u"wrong-pass-7731"_s, 5));
  QVERIFY(!fixture.client.Login(u"127.0.0.1"_s, u"tester"_s, u"bad\rpass-9245"_s, 5));
  const QString log = QString::fromUtf8(ReadWholeFile(fixture.folder.filePath(u"ERRORLOG.TXT"_s)));
  QVERIFY(log.contains(u"\tSendData (100): PASS ********\r\n"_s));
  QVERIFY(log.contains(u"\tRCV: 230 Logged in\r\n"_s));
  QVERIFY(log.contains(u"\tdsSocket1_Connect\r\n"_s));
  for (const QString& password : {u"secret"_s, u"7731"_s, u"9245"_s}) {
    QVERIFY2(!log.contains(password), qPrintable(password));
    QVERIFY2(!fixture.view.transcript.contains(password), qPrintable(password));
  }
}

void TestFtpScripted::unwritableTransferFileFailsDownload() {
  ClientFixture fixture;
  QVERIFY(Start(u"plain"_s, fixture));
  WriteWholeFile(Root(u"root/page.htm"_s), "content\r\n");
  const QString unwritable = fixture.folder.filePath(u"no/such/folder/current.tmp"_s);
  QCOMPARE(fixture.Run(u"RETR page.htm"_s, unwritable), FtpClient::kFailedWait);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(fixture.client.Session().LastErrorText.contains(u"could not be opened"_s));
  fixture.client.SetErrorFlag(false);
  QCOMPARE(fixture.Run(u"RETR page.htm"_s, fixture.TransferFile()), 226);
  QCOMPARE(ReadWholeFile(fixture.TransferFile()), QByteArray("content\r\n"));
  QVERIFY(!fixture.client.ErrorFlag());
}

void TestFtpScripted::noServerFailsAtOnce() {
  ClientFixture fixture;
  QCOMPARE(fixture.client.WaitForReply(), FtpClient::kFailedWait);
  QVERIFY(fixture.client.ErrorFlag());
  fixture.client.SetErrorFlag(false);

  QElapsedTimer clock;
  clock.start();
  QVERIFY(!fixture.client.Login(u"127.0.0.1"_s, u"tester"_s, u"secret"_s, 15));
  QVERIFY(clock.elapsed() < 14000);  // refused at once, not the login's limit
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(fixture.view.transcript.contains(u"Could not connect to 127.0.0.1"_s));
}

// The login's outcome has been taken: a wait after it, with no command
// sent, has nothing to wait for and ends at once, not at the idle limit.
void TestFtpScripted::secondWaitEndsAtOnce() {
  ClientFixture fixture;
  QVERIFY(Start(u"multiline"_s, fixture));
  fixture.client.SetIdleLimit(std::chrono::milliseconds(20000));
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(fixture.client.WaitForReply(), FtpClient::kFailedWait);
  QVERIFY(clock.elapsed() < 10000);
  QVERIFY(fixture.client.ErrorFlag());
  QVERIFY(fixture.view.transcript.contains(u"No command waits for a reply."_s));
  QVERIFY(fixture.client.dsSocket1.IsConnected());
}

}  // namespace scrivane

QTEST_GUILESS_MAIN(scrivane::TestFtpScripted)
#include "tst_ftp_scripted.moc"
