// The reply state machine on its own, without a socket: the replies the
// scripted server plays for the odd cases, fed line by line, and what the
// machine sends, ends and shows for them.

#include "fake_ftp_view.h"
#include "ftp/control_connection.h"
#include "ftp/data_connection.h"
#include "ftp/debug_log.h"
#include "ftp/ftp_client.h"
#include "ftp/ftp_session.h"
#include "ftp/receive_lamp.h"
#include "ftp/reply_state_machine.h"
#include "ftp/wire_format.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

namespace {

// What the machine did besides sending lines and writing the transcript,
// in order; "logged in" last when the login has succeeded.
using Effects = QStringList;

// Passes each call on to FakeFtpView, then appends a line to the effects list. RecordingControl
// and RecordingData write to the same list, so a row's expected effects also fix the order of
// calls across view, control and data.
class RecordingView : public FakeFtpView {
 public:
  explicit RecordingView(Effects& effects) : effects_(effects) {}

  void SetCurrentDirectory(const QString& path) override {
    FakeFtpView::SetCurrentDirectory(path);
    effects_ << u"directory "_s + path;
  }
  void SetConnectionState(const QString& text) override {
    FakeFtpView::SetConnectionState(text);
    effects_ << u"state "_s + text;
  }
  void CloseDirectoryPanel() override {
    FakeFtpView::CloseDirectoryPanel();
    effects_ << u"directory panel closed"_s;
  }
  void SetOpenEnabled(bool enabled) override {
    FakeFtpView::SetOpenEnabled(enabled);
    effects_ << (enabled ? u"Open enabled"_s : u"Open disabled"_s);
  }

 private:
  Effects& effects_;
};

// The lines that reach the server, until the connection is lost.
class RecordingControl : public ControlConnection {
 public:
  explicit RecordingControl(Effects& effects) : effects_(effects) {}

  // Adds to wire only while connected, so a refused line leaves no trace there. The failure text
  // reaches the transcript: the row for QUIT on a dropped connection expects it after "The command
  // could not be sent: ".
  bool SendLine(const QByteArray& line, QString& failure) override {
    if (!connected) {
      failure = u"there is no connection to the server."_s;
      return false;
    }
    wire << DecodeWireText(line);
    return true;
  }
  void Disconnect() override {
    connected = false;
    effects_ << u"control closed"_s;
  }

  // A "drop" step clears this directly and records no effect, while Disconnect also logs "control
  // closed". That tells a lost connection from one the machine ended itself.
  bool connected = true;
  // Never cleared, unlike the transcript, so a row's expected lines cover the whole conversation,
  // including what was sent before a new login.
  QStringList wire;

 private:
  Effects& effects_;
};

// A data connection that listens at 127.0.0.1:1025 and carries nothing.
class RecordingData : public DataConnection {
 public:
  explicit RecordingData(Effects& effects) : effects_(effects) {}

  // Port 1025 is 4 * 256 + 1, which is why the rows expect "PORT 127,0,0,1,4,1". A different port
  // here changes the last two numbers in those rows.
  DataListener Listen() override {
    effects_ << u"listen"_s;
    return {u"127.0.0.1"_s, 1025, {}};
  }
  void CloseDataConnection() override { effects_ << u"data closed"_s; }
  void Upload() override { effects_ << u"upload"_s; }
  // Answers at once and records nothing, so a download never holds up a scripted conversation.
  bool AwaitDownloadEnd() override { return true; }
  void ResetRemoteList() override { effects_ << u"remote list reset"_s; }

 private:
  Effects& effects_;
};

// One conversation. Its steps: "> " sends a command, as the program's
// callers do (the transcript cleared first, the caller then waiting for
// it); "< " is a line from the server; "login USER PASSWORD" logs in on a
// new connection; "drop" loses the connection without a word.
struct Conversation {
  // Assigned to the field, not through SetCurrentDirectory, so the starting directory does not
  // show up among the effects.
  Conversation() { view.currentDirectory = u"/before"_s; }

  // Plays the steps in order on one thread with no event loop: each call into the machine has
  // returned before the next step starts. The steps leave the last operation's outcome in the
  // machine for replySequences to take.
  void Play(const QStringList& steps) {
    for (const QString& step : steps) {
      if (step.startsWith(u"> "_s)) {
        // The previous wait ends before the new command goes out. Two "> " steps in a row
        // therefore leave the first command unanswered and without a caller, which is the
        // situation the late and stale rows need.
        waiting.reset();
        view.transcript.clear();
        machine.SendFTPCommand(step.mid(2), false, QString());
        // Made after the send, because only then does Latest() name the operation this command
        // opened.
        waiting.emplace(machine.Queue(), machine.Queue().Latest());
      } else if (step.startsWith(u"< "_s)) {
        // The steps are written without a line end, so it is added here; a row can thus not play a
        // line that is cut short.
        machine.Receive(EncodeWireText(step.mid(2) + u"\r\n"_s));
      } else if (step.startsWith(u"login "_s)) {
        const QStringList words = step.split(u' ');
        waiting.reset();
        view.transcript.clear();
        // A login stands for a new connection, so lines can be sent again after an earlier "drop".
        control.connected = true;
        const unsigned login = machine.BeginLogin(words.value(1), words.value(2));
        // The wait is in place before AwaitGreeting, so the login already has its caller when the
        // "< 220" step arrives.
        waiting.emplace(machine.Queue(), login);
        machine.AwaitGreeting(login);
      } else if (step == u"drop"_s) {
        control.connected = false;
      } else {
        // QFAIL marks the row as failed and returns from Play, so the steps after an unknown one
        // are not played.
        QFAIL(qPrintable(u"no such step: "_s + step));
      }
    }
  }

  // Members are built in the order they are declared and destroyed in reverse. The folder comes
  // first so that it outlives the log, which is given its path; QTemporaryDir removes the folder
  // when it is destroyed.
  QTemporaryDir folder;
  FTPSession session;
  // Must stay above view, control and data, which keep references to it.
  Effects effects;
  RecordingView view{effects};
  ReceiveLamp lamp{view};
  DebugLog log{ProgramFolder(folder.path()), {}};
  RecordingControl control{effects};
  RecordingData data{effects};
  // Declared after the six objects it is built from, so they exist before it and are still there
  // when it is destroyed.
  ReplyStateMachine machine{session, view, lamp, log, control, data};
  // Comes after machine, so a wait still open at the end is destroyed before the queue it was made
  // with.
  std::optional<WaitingFor> waiting;
};

}  // namespace

class TestReplyStateMachine : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void replySequences_data();
  void replySequences();
  void remoteListResetLeavesParent();
};

// Each row gives the steps and then five expectations in column order. Code, error flag and
// transcript belong to the last operation only; wire and effects cover all the steps.
void TestReplyStateMachine::replySequences_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("wire");  // the lines sent, in order
  QTest::addColumn<int>("code");          // what the caller's wait returns
  QTest::addColumn<bool>("errorFlag");    // and ErrorFlag after it
  QTest::addColumn<QString>("transcript");
  QTest::addColumn<Effects>("effects");
  // What a wait gives when no reply code ended it, as in the rows where the command was never
  // sent.
  const int failed = FtpClient::kFailedWait;
  const QString listing200 = u"< 200 PORT command successful"_s;
  const QString listing150 = u"< 150 Here comes the directory listing"_s;
  const QString listing226 = u"< 226 Directory send OK"_s;
  // Only LIST is announced here. The PORT sent ahead of it appears in the wire column but not in
  // the transcript.
  const QString listingTranscript =
      u"Sending command: LIST200 PORT command successful\r\n"
      u"150 Here comes the directory listing\r\n226 Directory send OK\r\n"_s;
  // Both commands are out before the first reply, so the replies must be matched in sending order:
  // 550 to PWD, 250 to CWD.
  const QStringList lateRefusal{u"> PWD"_s, u"> CWD /pub"_s, u"< 550 Cannot tell the current directory."_s,
                                u"< 250 Directory changed"_s};
  // The QUIT fails on the dropped connection and leaves a failure behind; the login after it must
  // not inherit that. Two rows share these steps, one ending at the login and one going on to a
  // listing.
  const QStringList newLogin{u"drop"_s,
                             u"> QUIT"_s,
                             u"login tester secret"_s,
                             u"< 220 Scripted server ready"_s,
                             u"< 331 Password required for tester"_s,
                             u"< 230 Logged in"_s};
  // If the first were sent as it stands, the server would read DELE page.htm as a command of its
  // own. The second holds a lone line feed in a command that needs a data connection.
  const QStringList lineBreaks{u"> CWD /pub/x\r\nDELE page.htm"_s, u"> RETR page\n.htm"_s};
  const QString notSent = u"The command was not sent: it holds a control character.\r\n"_s;

  // The "220-" lines are shown but do not end the reply; "220 ready", with a blank after the code,
  // does. Taking each 220 as a greeting would put USER on the wire three times.
  QTest::newRow("multi-line greeting: USER once")
      << QStringList{u"login tester secret"_s, u"< 220-Welcome to the scripted server"_s, u"< 220-a second line"_s,
                     u"< 220 ready"_s,         u"< 331 Password required for tester"_s,   u"< 230 Logged in"_s}
      << QStringList{u"USER tester"_s, u"PASS secret"_s} << 230 << false
      << u"220-Welcome to the scripted server\r\n220-a second line\r\n220 ready\r\n"
         u"331 Password required for tester\r\n230 Logged in\r\n"_s
      << Effects{u"logged in"_s};
  // If a "250-" line ended the reply, a later 250 line would be left over to answer CWD /next. The
  // expected 550 shows that it does not.
  QTest::newRow("multi-line reply: the next command gets its own")
      << QStringList{u"> CWD /pub"_s,          u"< 250-Directory changed"_s,
                     u"< 250-a second line"_s, u"< 250 End of the notice"_s,
                     u"> CWD /next"_s,         u"< 550 No such directory."_s}
      << QStringList{u"CWD /pub"_s, u"CWD /next"_s} << 550 << true << u"550 No such directory.\r\n"_s << Effects{};

  // Inside the quotes a doubled quote stands for one, so the reply's /pub/we""ird is shown as
  // /pub/we"ird, while the transcript keeps the line as it came.
  QTest::newRow("257 with a doubled quote")
      << QStringList{u"> PWD"_s, u"< 257 \"/pub/we\"\"ird\" is the current directory."_s} << QStringList{u"PWD"_s}
      << 257 << false << u"257 \"/pub/we\"\"ird\" is the current directory.\r\n"_s
      << Effects{u"directory /pub/we\"ird"_s};
  // The reply still counts as success, 257 with no error flag; only the directory call is missing.
  QTest::newRow("257 without quotes: directory unchanged")
      << QStringList{u"> PWD"_s, u"< 257 is your current location"_s} << QStringList{u"PWD"_s} << 257 << false
      << u"257 is your current location\r\n"_s << Effects{};
  // The path ends at the first quote that is not doubled, so the second quoted word is not taken
  // as part of it.
  QTest::newRow("257 with quoted words after the path")
      << QStringList{u"> PWD"_s, u"< 257 \"/pub\" is your \"current\" directory."_s} << QStringList{u"PWD"_s} << 257
      << false << u"257 \"/pub\" is your \"current\" directory.\r\n"_s << Effects{u"directory /pub"_s};

  // The refusal of the unwaited PWD comes while the CWD after it waits: it
  // answers the PWD, and the CWD and LIST get their own replies.
  QTest::newRow("late PWD refusal answers the PWD")
      << lateRefusal << QStringList{u"PWD"_s, u"CWD /pub"_s} << 250 << false
      << u"550 Cannot tell the current directory.\r\n250 Directory changed\r\n"_s << Effects{};
  // After the mix-up the listing still closes the old data connection, listens anew and sends PORT
  // before LIST, and its own 226 ends it.
  QTest::newRow("late PWD refusal: the listing after it")
      << lateRefusal + QStringList{u"> LIST"_s, listing200, listing150, listing226}
      << QStringList{u"PWD"_s, u"CWD /pub"_s, u"PORT 127,0,0,1,4,1"_s, u"LIST"_s} << 226 << false << listingTranscript
      << Effects{u"data closed"_s, u"listen"_s};

  // A failure of a command nobody waited for is the transcript's, not the
  // next operation's.
  QTest::newRow("stale failures do not blame the next operation")
      << QStringList{u"> PWD"_s,
                     u"> NOOP"_s,
                     u"< 550 Cannot tell the current directory."_s,
                     u"< 502 Command not implemented"_s,
                     u"> CWD /pub"_s,
                     u"< 250 Directory changed"_s}
      << QStringList{u"PWD"_s, u"NOOP"_s, u"CWD /pub"_s} << 250 << false << u"250 Directory changed\r\n"_s << Effects{};
  // Nothing reaches the wire, yet the operation ends at once as failed instead of waiting for a
  // reply that cannot come.
  QTest::newRow("QUIT on a dropped connection fails")
      << QStringList{u"drop"_s, u"> QUIT"_s} << QStringList{} << failed << true
      << u"The command could not be sent: there is no connection to the server.\r\n"_s << Effects{};
  QTest::newRow("the next login starts clean")
      << newLogin << QStringList{u"USER tester"_s, u"PASS secret"_s} << 230 << false
      << u"220 Scripted server ready\r\n331 Password required for tester\r\n230 Logged in\r\n"_s
      << Effects{u"logged in"_s};
  // "logged in" stands last although the login came before the listing, because replySequences
  // adds it after all the steps.
  QTest::newRow("the next login starts clean: its listing")
      << newLogin + QStringList{u"> LIST"_s, listing200, listing150, listing226}
      << QStringList{u"USER tester"_s, u"PASS secret"_s, u"PORT 127,0,0,1,4,1"_s, u"LIST"_s} << 226 << false
      << listingTranscript << Effects{u"data closed"_s, u"listen"_s, u"logged in"_s};

  // The listing that waited has failed.
  QTest::newRow("421 ends the connection")
      << QStringList{u"> LIST"_s, listing200, u"< 421 Timeout."_s} << QStringList{u"PORT 127,0,0,1,4,1"_s, u"LIST"_s}
      << 421 << true << u"Sending command: LIST200 PORT command successful\r\n421 Timeout.\r\n"_s
      << Effects{u"data closed"_s,
                 u"listen"_s,
                 u"control closed"_s,
                 u"data closed"_s,
                 u"state Connection Timed Out"_s,
                 u"remote list reset"_s,
                 u"directory panel closed"_s,
                 u"Open enabled"_s,
                 u"data closed"_s};

  // Six lines without a usable reply code come while PWD is open: no number, one beyond 32 bits, a
  // negative one, a single digit and two very long lines. None may answer the PWD, so the 257
  // after them still sets the directory.
  QTest::newRow("garbage does not stop the client") << QStringList{u"> PWD"_s,
                                                                   u"< no code on this line"_s,
                                                                   u"< 99999999999 a number far too big"_s,
                                                                   u"< -12 a minus sign"_s,
                                                                   u"< 2"_s,
                                                                   u"< "_s + QString(70000, u'7'),
                                                                   u"< "_s + QString(200000, u'x'),
                                                                   u"< 257 \"/pub\" is the current directory."_s,
                                                                   u"> CWD /pub"_s,
                                                                   u"< 250 Directory changed"_s}
                                                    << QStringList{u"PWD"_s, u"CWD /pub"_s} << 250 << false
                                                    << u"250 Directory changed\r\n"_s << Effects{u"directory /pub"_s};

  QTest::newRow("line break in a command: nothing sent")
      << lineBreaks.mid(0, 1) << QStringList{} << failed << true << notSent << Effects{};
  // The empty effects matter as well: the command is refused before the data connection is closed
  // or told to listen.
  QTest::newRow("line feed in a data command: not even its PORT")
      << lineBreaks.mid(1) << QStringList{} << failed << true << notSent << Effects{};
  // Two refusals in a row leave neither an open operation nor an error flag behind; the CWD gets
  // its own 250.
  QTest::newRow("line breaks: the next command goes out")
      << lineBreaks + QStringList{u"> CWD /pub"_s, u"< 250 Directory changed"_s} << QStringList{u"CWD /pub"_s} << 250
      << false << u"250 Directory changed\r\n"_s << Effects{};
}

void TestReplyStateMachine::replySequences() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, wire);
  QFETCH(int, code);
  QFETCH(bool, errorFlag);
  QFETCH(QString, transcript);
  QFETCH(Effects, effects);
  Conversation conversation;
  conversation.Play(steps);
  ReplyStateMachine& machine = conversation.machine;
  const unsigned latest = machine.Queue().Latest();
  // Checked before the outcome is taken, so a row whose script lacks a reply fails with this
  // message and not with a puzzling code.
  QVERIFY2(!machine.Queue().IsOpen(latest), "the last operation still waits for its reply");
  QCOMPARE(machine.TakeOutcome(latest).code, code);
  // Read after TakeOutcome, as the column means the flag once the wait is over.
  QCOMPARE(machine.ErrorFlag(), errorFlag);
  QCOMPARE(conversation.control.wire, wire);
  QCOMPARE(conversation.view.transcript, transcript);
  // The login state is a field of the session, not a call that could be recorded, so it is added
  // once at the end.
  if (conversation.session.LoggedIn) conversation.effects << u"logged in"_s;
  QCOMPARE(conversation.effects, effects);
}

// What the 421 has reset: the list holds only the parent placeholder.
void TestReplyStateMachine::remoteListResetLeavesParent() {
  QTemporaryDir folder;
  FakeFtpView view;
  FtpClient client(view, ProgramFolder(folder.path()), {});
  // One entry and a count of 1 give the reset something to clear. The two are set separately, so
  // the test shows that it handles both.
  view.AppendRemoteEntry(u"old.htm"_s, RemoteEntryKind::Htm);
  client.SetDirectoryCount(1);
  client.ResetRemoteList();
  // The inner parentheses keep the commas in the braces from splitting the macro's arguments.
  QCOMPARE(view.entries, (QList<RemoteEntry>{{QString(), RemoteEntryKind::Parent}}));
  QCOMPARE(client.DirectoryCount(), 0);
}

}  // namespace scrivane

QTEST_GUILESS_MAIN(scrivane::TestReplyStateMachine)
#include "tst_reply_state_machine.moc"
