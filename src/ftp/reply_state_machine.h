#pragma once

#include "ftp/command_queue.h"
#include "ftp/reply_parser.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace scrivane {

class ControlConnection;
class DataConnection;
class DebugLog;
class FtpView;
class ReceiveLamp;
struct FTPSession;

// The reply state machine: the FTP client's conversation on the control
// connection. It sends the lines of each operation (one SendFTPCommand, or
// one login) and keeps them in order in its CommandQueue; every line the
// server sends comes in through Receive, is joined into a reply, and runs
// the arm of its code once, for the command it answers: each final reply
// answers the oldest command still waiting for one. A final reply ends its
// command's operation unless its arm goes on with it (USER after the
// greeting, PASS after 331, the command after TYPE or PORT); the outcome is
// stored once, in the queue, and the waiter takes it with TakeOutcome. A
// reply to a command nobody waits for does what its arm says and goes to
// the transcript, but neither ends nor fails another operation. Every reply
// ends up in the transcript as received; the server's replies are the only
// input.
//
// The machine never waits and holds no socket: its lines go out through
// the ControlConnection, and the data connection (listening, the upload,
// the end of a download) is the DataConnection's. It runs the same on the
// client's sockets as on lines a test feeds it.
class ReplyStateMachine {
 public:
  ReplyStateMachine(FTPSession& session, FtpView& view, ReceiveLamp& receiveLamp, DebugLog& log,
                    ControlConnection& control, DataConnection& data);
  ReplyStateMachine(const ReplyStateMachine&) = delete;
  ReplyStateMachine& operator=(const ReplyStateMachine&) = delete;

  // The command layer's sending, for a new operation. A command holding a
  // control character is not sent: the operation fails at once.
  void SendFTPCommand(const QString& command, bool binary, const QString& localPath);
  // A new operation, with ErrorFlag clear: a failure left by one nobody
  // waited for (QUIT on a dead connection) does not count against it.
  unsigned BeginOperation();
  // The first step of a login: 0 when the user name or the password holds
  // a control character, and the login has failed with nothing sent.
  unsigned BeginLogin(const QString& user, const QString& password);
  // The second, once the caller waits for it: the greeting of the
  // connection about to be opened answers the login.
  void AwaitGreeting(unsigned login);

  // A piece the control connection received.
  void Receive(const QByteArray& piece);
  // The server closed the control connection: a last line it did not end
  // still counts, and nothing sent will be answered.
  void ConnectionClosed();
  // The control connection is gone: nothing sent will be answered.
  void EndConversation();

  // For the waiters: which operation is open or finished, and the marks of
  // a wait.
  CommandQueue& Queue() { return queue_; }
  // The outcome of an operation, taken for its waiter (one that never ended
  // counts as failed); ErrorFlag and LastErrorText then tell how it ended.
  OperationResult TakeOutcome(unsigned operation);
  // Ends one operation with kFailedWait and the message, at once (nothing
  // of it reached the server, or no more of it will).
  void FailOperation(unsigned operation, const QString& message);
  // Ends every open operation so, and drops the data connection.
  void FailOpenOperations(const QString& message);

  bool ErrorFlag() const { return errorFlag_; }
  void SetErrorFlag(bool on) { errorFlag_ = on; }

 private:
  // Sending.
  void SendCommandOf(unsigned operation, const QString& command, bool binary, const QString& localPath);
  bool SendCommandLine(unsigned operation, CommandRole role, const QString& text);
  bool SendCommandLine(unsigned operation, CommandRole role, const QByteArray& line);
  bool StartDataCommand(unsigned operation, const QString& command, bool binary);

  // ErrorFlag, the debug log, the transcript and LastErrorText for a
  // failure of the client's own.
  void ReportFailure(const QString& message);

  // Replies.
  void HandleLine(const QByteArray& data);
  void HandleReply(const Reply& reply);
  bool RunPreliminaryArm(const Reply& reply);
  void RunArm(const Reply& reply, const std::optional<SentCommand>& answered);
  void Answer(const std::optional<SentCommand>& answered, const Reply& reply);
  void ContinueOn200(const Reply& reply, const SentCommand& answered);
  void FinishTransfer(const SentCommand& answered, const Reply& reply);
  void TimeOutNotice();
  // The server is done with this connection (221, 421).
  void HangUp();

  FTPSession& session_;
  FtpView& view_;
  ReceiveLamp& receiveLamp_;
  DebugLog& log_;
  ControlConnection& control_;
  DataConnection& data_;
  ControlLineJoiner lines_;
  ReplyAssembler replies_;
  CommandQueue queue_;
  unsigned dataOperation_ = 0;  // the operation whose data connection is open
  bool errorFlag_ = false;
};

}  // namespace scrivane
