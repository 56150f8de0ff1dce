// The reply state machine: every line of the control connection arrives
// here. A reply (one line, or the lines of a multi-line reply) runs the arm
// of its code once, for the command it answers: each final reply answers
// the oldest command still waiting for one (command_queue.h), and ends that
// command's operation unless its arm goes on with it (USER after the
// greeting, PASS after 331, the command after TYPE or PORT). Every reply
// ends up in the transcript as received. The server's replies are the only
// input.

#include "ftp/ftp_client.h"

#include "ftp/ftp_view.h"
#include "ftp/status_transcript.h"
#include "ftp/wire_format.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::array kErrorCodes{425, 426, 450, 451, 452, 500, 501, 502, 503, 504, 530, 532, 550, 551, 552, 553};

bool IsErrorCode(int code) { return std::find(kErrorCodes.begin(), kErrorCodes.end(), code) != kErrorCodes.end(); }

bool WaitedFor(int code) { return code >= 300 && code <= 599; }

// An ASCII upload is sent in pieces of this size: fewer, larger sends cost
// less than the binary ChunkSize.
constexpr qint64 kTextUploadPiece = 256 * 1024;

}  // namespace

void FtpClient::dsSocket1_Receive(const QByteArray& data) {
  if (const std::optional<QByteArray> line = lines_.Add(data)) HandleLine(*line);
}

void FtpClient::HandleLine(const QByteArray& data) {
  SetReceiveLamp(true);
  const QString line = DecodeWireText(data);
  WriteDebugLog(u"RCV: "_s + line);
  const std::optional<Reply> reply = replies_.Add(line);
  if (!reply) {  // a multi-line reply goes on
    SetReceiveLamp(false);
    return;
  }
  HandleReply(*reply);
}

// A preliminary reply speaks of the oldest command and leaves it waiting;
// a final one answers it; a line without a reply code answers nothing.
void FtpClient::HandleReply(const Reply& reply) {
  session_.LastErrorText.clear();
  if (reply.code >= 100 && reply.code <= 199) {
    if (!RunPreliminaryArm(reply)) return;
  } else if (reply.code >= 200 && reply.code <= 599) {
    RunArm(reply, queue_.Answer());
  }
  AddStatus(reply.lines);
  SetReceiveLamp(false);
}

// False when the upload has ended the handling.
bool FtpClient::RunPreliminaryArm(const Reply& reply) {
  if (reply.code != 125 && reply.code != 150) return true;
  const SentCommand* command = queue_.Oldest();
  if (!command || command->role != CommandRole::Data) return true;
  if (command->verb != u"STOR"_s && command->verb != u"STOU"_s) return true;
  Upload(reply);
  return false;
}

// The arm of the reply's code for the command it answers (none: a reply
// nobody asked for, which only its code's own steps may act on).
void FtpClient::RunArm(const Reply& reply, const std::optional<SentCommand>& answered) {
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
    case 221:
      SocketDisconnect(dsSocket1);
      break;
    case 226:
    case 250:
      if (answered && role == CommandRole::Data) {
        if (reply.code == 250) CloseDataConnection();
        else if (!DownloadWait()) return;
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
    case 421:
      TimeOutNotice();
      break;
    default:
      break;
  }
  Answer(answered, reply);
}

// The common steps of a final reply: it ends the operation of the command
// it answers. Only a reply to the operation that owns the data connection
// may drop it: a late reply to another must not cut a listing short.
void FtpClient::Answer(const std::optional<SentCommand>& answered, const Reply& reply) {
  const bool waitedFor = WaitedFor(reply.code);
  if (waitedFor) session_.LastErrorText = reply.text;
  if (!answered) return;
  if ((waitedFor || reply.code == 202 || reply.code == 250) && answered->operation == dataOperation_) {
    CloseDataConnection();
    session_.LocalTransferError.clear();
  }
  const bool failed = IsErrorCode(reply.code) || reply.code == 421;
  if (answered->operation == queue_.Latest()) session_.ReplyCode = reply.code;
  queue_.Finish(answered->operation, {reply.code, failed, reply.text, reply.lines});
}

// A transfer's final reply: a failure of the local file turns it into one.
void FtpClient::FinishTransfer(const SentCommand& answered, const Reply& reply) {
  if (session_.LocalTransferError.isEmpty()) {
    Answer(answered, reply);
    return;
  }
  const QString error = session_.LocalTransferError;
  session_.LocalTransferError.clear();
  session_.LastErrorText = error;
  queue_.Finish(answered.operation, {kFailedWait, true, error, reply.lines});
}

void FtpClient::ContinueOn200(const Reply& reply, const SentCommand& answered) {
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
    AddStatus(u"Sending command: "_s + session_.PendingCommand);
    SendCommandLine(answered.operation, CommandRole::Data, session_.PendingCommand);
  }
}

// A download's 226 goes to the waiter only once the data connection has
// closed and with it the transfer file.
bool FtpClient::DownloadWait() {
  if (!IsPendingVerb("RETR"_L1)) return true;
  const WaitEnd end = WaitUntil([this] {
    return session_.BytesReceived == -1 || (!dsSocket2[1].IsConnected() && !dsSocket2[0].IsListening());
  });
  if (end != WaitEnd::Done) return false;
  if (session_.BytesReceived != -1 && session_.LocalTransferError.isEmpty())
    session_.LocalTransferError = u"The download was cut off before its end."_s;
  return true;
}

void FtpClient::TimeOutNotice() {
  SocketDisconnect(dsSocket1);
  CloseDataConnection();
  view_.SetConnectionState(u"Connection Timed Out"_s);
  ResetRemoteList();
  view_.CloseDirectoryPanel();
  view_.SetOpenEnabled(true);
}

// The upload on 125 or 150 to a STOR: the file goes over the data
// connection, which is then closed; the server's own final reply to the
// STOR ends the wait.
void FtpClient::Upload(const Reply& reply) {
  AddStatus(reply.lines + u"\r\n"_s);
  const unsigned failures = failures_;
  Socket& data = dsSocket2[1];
  // The server may connect before its reply has been handled, or after.
  if (WaitUntil([&] { return data.IsConnected() || !dsSocket2[0].IsListening(); }) != WaitEnd::Done) return;
  if (!data.IsConnected()) {
    AddStatus(u"The server did not open the data connection."_s + u"\r\n"_s);
    return;
  }
  QFile file(session_.TransferPath);
  if (!file.open(QIODevice::ReadOnly)) {
    AddStatus(kBadFileName + u"\r\n"_s);
    session_.LocalTransferError = kBadFileName;
    CloseDataConnection();
    return;
  }
  AddStatus(u"Sending "_s + SignedText(file.size()) + u" bytes"_s + u"\r\n"_s);
  if (SendUploadFile(file)) {
    AddStatus(u"File Sent"_s + u"\r\n"_s);
  } else if (failures_ == failures && session_.LocalTransferError.isEmpty()) {
    session_.LocalTransferError = u"The upload was cut off before its end."_s;
    AddStatus(session_.LocalTransferError + u"\r\n"_s);
  }
  file.close();
  CloseDataConnection();
}

// The file goes out as it stands, in ASCII as in binary: its line ends are
// those the download brought (the edit box keeps them), which is what the
// server turns back into its own file, converting or not. Never more than
// a piece of the file in memory.
bool FtpClient::SendUploadFile(QFile& file) {
  Socket& data = dsSocket2[1];
  const qint64 pieceSize = session_.BinaryTransfer ? session_.ChunkSize : kTextUploadPiece;
  for (;;) {
    const QByteArray piece = file.read(pieceSize);
    if (piece.isEmpty()) break;
    if (!SendData(data, piece)) return false;
  }
  if (file.error() != QFileDevice::NoError) {
    session_.LocalTransferError = u"The file to upload could not be read: "_s + file.errorString();
    AddStatus(session_.LocalTransferError + u"\r\n"_s);
    return false;
  }
  return true;
}

}  // namespace scrivane
