#include "ftp/reply_state_machine.h"

#include "ftp/control_connection.h"
#include "ftp/data_connection.h"
#include "ftp/debug_log.h"
#include "ftp/ftp_session.h"
#include "ftp/ftp_view.h"
#include "ftp/receive_lamp.h"
#include "ftp/status_transcript.h"
#include "ftp/wire_format.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::array kErrorCodes{425, 426, 450, 451, 452, 500, 501, 502, 503, 504, 530, 532, 550, 551, 552, 553};

bool IsErrorCode(int code) { return std::find(kErrorCodes.begin(), kErrorCodes.end(), code) != kErrorCodes.end(); }

bool WaitedFor(int code) { return code >= 300 && code <= 599; }

bool IsDataCommand(const QString& verb) {
  static const QStringList kDataVerbs{u"RETR"_s, u"APPE"_s, u"LIST"_s, u"NLST"_s, u"STOR"_s, u"STOU"_s};
  return kDataVerbs.contains(verb);
}

QString FlagText(bool flag) { return flag ? u"-1"_s : u" 0"_s; }

}  // namespace

ReplyStateMachine::ReplyStateMachine(FTPSession& session, FtpView& view, ReceiveLamp& receiveLamp, DebugLog& log,
                                     ControlConnection& control, DataConnection& data)
    : session_(session), view_(view), receiveLamp_(receiveLamp), log_(log), control_(control), data_(data) {}

// Sending.

void ReplyStateMachine::SendFTPCommand(const QString& command, bool binary, const QString& localPath) {
  SendCommandOf(BeginOperation(), command, binary, localPath);
}

unsigned ReplyStateMachine::BeginOperation() {
  errorFlag_ = false;
  return queue_.Begin();
}

unsigned ReplyStateMachine::BeginLogin(const QString& user, const QString& password) {
  session_.LoginUser = user;
  session_.LoginPassword = password;
  session_.LoggedIn = false;
  session_.CurrentType = false;  // every new session starts in ASCII
  const unsigned login = BeginOperation();
  if (HoldsControlCharacter(QStringView(user)) || HoldsControlCharacter(QStringView(password))) {
    FailOperation(login, u"The user name or the password holds a control character: nothing was sent."_s);
    return 0;
  }
  return login;
}

void ReplyStateMachine::AwaitGreeting(unsigned login) {
  EndConversation();
  queue_.Sent(login, CommandRole::Greeting, QString());
}

// The steps of SendFTPCommand for an operation under way: the reply to TYPE
// goes on with them.
void ReplyStateMachine::SendCommandOf(unsigned operation, const QString& command, bool binary,
                                      const QString& localPath) {
  view_.SetSendLamp(true);
  log_.Write(u"SendFTPCommand: "_s + MaskPassword(command) + u", "_s + localPath + u","_s + FlagText(binary));
  session_.LastCommandVerb = command.left(4).toUpper();

  // A name must never carry a second command onto the control connection.
  if (HoldsControlCharacter(EncodeWireText(command))) {
    FailOperation(operation, u"The command was not sent: it holds a control character."_s);
    view_.SetSendLamp(false);
    return;
  }

  if (session_.LastCommandVerb != u"TYPE"_s && binary != session_.CurrentType) {
    session_.CurrentType = binary;
    session_.PendingCommand = command;
    session_.LastCommandVerb = u"TYPE"_s;
    session_.TransferPath = localPath;
    // The reply 200 sends the command; the lamp stays on until then.
    if (!SendCommandLine(operation, CommandRole::Type, binary ? u"TYPE I"_s : u"TYPE A"_s)) view_.SetSendLamp(false);
    return;
  }

  session_.TransferPath = localPath;
  if (IsDataCommand(session_.LastCommandVerb)) StartDataCommand(operation, command, binary);
  else SendCommandLine(operation, CommandRole::Plain, command);
  view_.SetSendLamp(false);
}

bool ReplyStateMachine::SendCommandLine(unsigned operation, CommandRole role, const QString& text) {
  return SendCommandLine(operation, role, EncodeWireText(text));
}

// Every line goes out here, so that the check sees the bytes that are sent.
bool ReplyStateMachine::SendCommandLine(unsigned operation, CommandRole role, const QByteArray& line) {
  if (HoldsControlCharacter(line)) {
    FailOperation(operation, u"The command was not sent: it holds a control character."_s);
    return false;
  }
  QString failure;
  if (control_.SendLine(line, failure)) {
    queue_.Sent(operation, role, QString::fromLatin1(line.left(4)).toUpper());
    return true;
  }
  // A failure of every wait while the line waited to go out has ended the
  // operation already.
  if (queue_.IsOpen(operation)) FailOperation(operation, u"The command could not be sent: "_s + failure);
  return false;
}

// Every data connection is opened by the server: listen, tell it where with
// PORT, and send the command itself on the reply 200.
bool ReplyStateMachine::StartDataCommand(unsigned operation, const QString& command, bool binary) {
  session_.BinaryTransfer = binary;
  data_.CloseDataConnection();
  session_.PendingCommand = command;
  session_.BytesReceived = 0;  // a -1 left by an earlier connection must not end this download's wait
  session_.LocalTransferError.clear();
  dataOperation_ = operation;

  const DataListener listener = data_.Listen();
  if (!listener.failure.isEmpty()) {
    FailOperation(operation, u"No data connection could be set up: "_s + listener.failure);
    return false;
  }
  session_.LastCommandVerb = u"PORT"_s;
  return SendCommandLine(operation, CommandRole::Port, PortCommand(listener.address, listener.port));
}

// Outcomes.

OperationResult ReplyStateMachine::TakeOutcome(unsigned operation) {
  const OperationResult result = queue_.Take(operation).value_or(OperationResult{kFailedWait, true, {}, {}});
  errorFlag_ = result.failed;
  if (result.failed || WaitedFor(result.code)) session_.LastErrorText = result.text;
  return result;
}

void ReplyStateMachine::FailOperation(unsigned operation, const QString& message) {
  ReportFailure(message);
  queue_.Finish(operation, {kFailedWait, true, message, QString()});
}

void ReplyStateMachine::FailOpenOperations(const QString& message) {
  ReportFailure(message);
  data_.CloseDataConnection();
  session_.LocalTransferError.clear();
  queue_.FinishOpen({kFailedWait, true, message, QString()});
}

void ReplyStateMachine::ReportFailure(const QString& message) {
  errorFlag_ = true;
  log_.Write(u"Failed: "_s + message);
  AddStatus(view_, message + u"\r\n"_s);
  session_.LastErrorText = message;
}

// Replies: every line of the control connection arrives here.

void ReplyStateMachine::Receive(const QByteArray& piece) {
  if (const std::optional<QByteArray> line = lines_.Add(piece)) HandleLine(*line);
}

void ReplyStateMachine::ConnectionClosed() {
  if (const std::optional<QByteArray> line = lines_.Flush()) HandleLine(*line);
  EndConversation();
}

void ReplyStateMachine::EndConversation() {
  replies_.Reset();
  lines_.Reset();
  queue_.Clear();
}

void ReplyStateMachine::HandleLine(const QByteArray& data) {
  receiveLamp_.Set(true);
  const QString line = DecodeWireText(data);
  log_.Write(u"RCV: "_s + line);
  const std::optional<Reply> reply = replies_.Add(line);
  if (!reply) {  // a multi-line reply goes on
    receiveLamp_.Set(false);
    return;
  }
  HandleReply(*reply);
}

// A preliminary reply speaks of the oldest command and leaves it waiting;
// a final one answers it; a line without a reply code answers nothing.
void ReplyStateMachine::HandleReply(const Reply& reply) {
  session_.LastErrorText.clear();
  if (reply.code >= 100 && reply.code <= 199) {
    if (!RunPreliminaryArm(reply)) return;
  } else if (reply.code >= 200 && reply.code <= 599) {
    RunArm(reply, queue_.Answer());
  }
  AddStatus(view_, reply.lines);
  receiveLamp_.Set(false);
}

// The upload on 125 or 150 to a STOR: the file goes over the data
// connection, which is then closed; the server's own final reply to the
// STOR ends the wait. False when the upload has ended the handling.
bool ReplyStateMachine::RunPreliminaryArm(const Reply& reply) {
  if (reply.code != 125 && reply.code != 150) return true;
  const SentCommand* command = queue_.Oldest();
  if (!command || command->role != CommandRole::Data) return true;
  if (command->verb != u"STOR"_s && command->verb != u"STOU"_s) return true;
  AddStatus(view_, reply.lines + u"\r\n"_s);
  data_.Upload();
  return false;
}

// The arm of the reply's code for the command it answers (none: a reply
// nobody asked for, which only its code's own steps may act on).
void ReplyStateMachine::RunArm(const Reply& reply, const std::optional<SentCommand>& answered) {
  const CommandRole role = answered ? answered->role : CommandRole::Plain;
  switch (reply.code) {
    case 200:
      if (answered && (role == CommandRole::Type || role == CommandRole::Port)) {
        ContinueOn200(reply, *answered);
        return;
      }
      break;
    case 220:
      if (answered && role == CommandRole::Greeting) {
        SendCommandLine(answered->operation, CommandRole::User, u"USER "_s + session_.LoginUser);
        return;
      }
      break;
    case 221: HangUp(); break;
    case 226:
    case 250:
      if (answered && role == CommandRole::Data) {
        if (reply.code == 250) data_.CloseDataConnection();
        else if (!data_.AwaitDownloadEnd()) return;
        session_.BytesReceived = 0;
        FinishTransfer(*answered, reply);
        return;
      }
      break;
    case 230:
      if (answered && (role == CommandRole::Greeting || role == CommandRole::User || role == CommandRole::Password))
        session_.LoggedIn = true;
      break;
    case 257:
      if (answered && (answered->verb == u"PWD"_s || answered->verb == u"XPWD"_s)) {
        if (const std::optional<QString> path = QuotedPath(StripCRLF(reply.text))) view_.SetCurrentDirectory(*path);
      }
      break;
    case 331:
      if (answered && role == CommandRole::User) {
        session_.LastErrorText = reply.text;
        SendCommandLine(answered->operation, CommandRole::Password, u"PASS "_s + session_.LoginPassword);
        return;
      }
      break;
    case 421: TimeOutNotice(); break;
    default: break;
  }
  Answer(answered, reply);
}

// The common steps of a final reply: it ends the operation of the command
// it answers. Only a reply to the operation that owns the data connection
// may drop it: a late reply to another must not cut a listing short.
void ReplyStateMachine::Answer(const std::optional<SentCommand>& answered, const Reply& reply) {
  const bool waitedFor = WaitedFor(reply.code);
  if (waitedFor) session_.LastErrorText = reply.text;
  if (!answered) return;
  if ((waitedFor || reply.code == 202 || reply.code == 250) && answered->operation == dataOperation_) {
    data_.CloseDataConnection();
    session_.LocalTransferError.clear();
  }
  const bool failed = IsErrorCode(reply.code) || reply.code == 421;
  queue_.Finish(answered->operation, {reply.code, failed, reply.text, reply.lines});
}

// A transfer's final reply: a failure of the local file turns it into one.
void ReplyStateMachine::FinishTransfer(const SentCommand& answered, const Reply& reply) {
  if (session_.LocalTransferError.isEmpty()) {
    Answer(answered, reply);
    return;
  }
  const QString error = session_.LocalTransferError;
  session_.LocalTransferError.clear();
  session_.LastErrorText = error;
  queue_.Finish(answered.operation, {kFailedWait, true, error, reply.lines});
}

void ReplyStateMachine::ContinueOn200(const Reply& reply, const SentCommand& answered) {
  if (answered.role == CommandRole::Type) {
    const QString upper = reply.lines.toUpper();
    if (upper.contains(u"SET TO A"_s)) session_.BinaryTransfer = false;
    else if (upper.contains(u"SET TO I"_s)) session_.BinaryTransfer = true;
    // Servers word it in many ways ("Switching to Binary mode."): the 200
    // accepted the type that was asked for.
    else session_.BinaryTransfer = session_.CurrentType;
    session_.CurrentType = session_.BinaryTransfer;
    if (!session_.PendingCommand.isEmpty())
      SendCommandOf(answered.operation, session_.PendingCommand, session_.BinaryTransfer, session_.TransferPath);
    else Answer(answered, reply);  // nothing to go on with: the 200 ends it
  } else {
    AddStatus(view_, u"Sending command: "_s + session_.PendingCommand);
    SendCommandLine(answered.operation, CommandRole::Data, session_.PendingCommand);
  }
}

void ReplyStateMachine::TimeOutNotice() {
  HangUp();
  data_.CloseDataConnection();
  view_.SetConnectionState(u"Connection Timed Out"_s);
  data_.ResetRemoteList();
  view_.CloseDirectoryPanel();
  view_.SetOpenEnabled(true);
}

void ReplyStateMachine::HangUp() {
  control_.Disconnect();
  EndConversation();
}

}  // namespace scrivane
