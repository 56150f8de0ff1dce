// The reply state machine: every line of the control connection arrives
// here. A reply (one line, or the lines of a multi-line reply) runs the arm
// of its code once; the codes from 300 to 599 then also record their text,
// drop the data connection and go to the waiter; every reply ends up in the
// transcript as received. The server's replies are the only input.

#include "ftp/ftp_client.h"

#include "ftp/ftp_view.h"
#include "ftp/quoted_path.h"
#include "ftp/status_transcript.h"
#include "ftp/wire_text.h"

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

void FtpClient::HandleReply(const Reply& reply) {
  session_.LastErrorText.clear();
  if (!RunArm(reply)) return;
  if (WaitedFor(reply.code)) CommonSteps(reply);
  AddStatus(reply.lines);
  SetReceiveLamp(false);
}

// The arm of the reply's code; false when it has ended the handling.
bool FtpClient::RunArm(const Reply& reply) {
  switch (reply.code) {
    case 125:
    case 150:
      if (QStringList{u"STOR"_s, u"STOU"_s}.contains(session_.PendingCommand.left(4).toUpper())) {
        Upload(reply);
        return false;
      }
      return true;
    case 200:
      ContinueOn200(reply);
      return true;
    case 202:
      CloseDataConnection();
      session_.ReplyCode = 202;
      return true;
    case 220:
      SendCommandLine(u"USER "_s + session_.LoginUser);
      return true;
    case 221:
      SocketDisconnect(dsSocket1);
      session_.ReplyCode = 221;
      return true;
    case 226:
      if (DownloadWait()) {
        session_.BytesReceived = 0;
        FinishTransfer(226);
      }
      return true;
    case 230:
      session_.LoggedIn = true;
      return true;
    case 250:
      CloseDataConnection();
      FinishTransfer(250);
      return true;
    case 257:
      if (const std::optional<QString> path = QuotedPath(StripCRLF(reply.text))) view_.SetCurrentDirectory(*path);
      return true;
    case 331:
      SendCommandLine(u"PASS "_s + session_.LoginPassword);
      return true;
    case 421:
      TimeOutNotice();
      return true;
    default:
      if (IsErrorCode(reply.code)) errorFlag_ = true;
      return true;
  }
}

void FtpClient::CommonSteps(const Reply& reply) {
  session_.LastErrorText = reply.text;
  CloseDataConnection();
  session_.LocalTransferError.clear();
  session_.ReplyCode = reply.code;
}

// A transfer's final reply: a failure of the local file turns it into one.
void FtpClient::FinishTransfer(int code) {
  if (session_.LocalTransferError.isEmpty()) {
    session_.ReplyCode = code;
    return;
  }
  errorFlag_ = true;
  session_.LastErrorText = session_.LocalTransferError;
  session_.LocalTransferError.clear();
  session_.ReplyCode = kFailedWait;
}

void FtpClient::ContinueOn200(const Reply& reply) {
  if (session_.LastCommandVerb == u"TYPE"_s) {
    const QString upper = reply.lines.toUpper();
    if (upper.contains(u"SET TO A"_s)) session_.BinaryTransfer = false;
    else if (upper.contains(u"SET TO I"_s)) session_.BinaryTransfer = true;
    // Servers word it in many ways ("Switching to Binary mode."): the 200
    // accepted the type that was asked for.
    else session_.BinaryTransfer = session_.CurrentType;
    session_.CurrentType = session_.BinaryTransfer;
    if (!session_.PendingCommand.isEmpty())
      SendFTPCommand(session_.PendingCommand, session_.BinaryTransfer, session_.TransferPath);
  } else if (session_.LastCommandVerb == u"PORT"_s) {
    AddStatus(u"Sending command: "_s + session_.PendingCommand);
    SendCommandLine(session_.PendingCommand);
  }
}

// A download's 226 goes to the waiter only once the data connection has
// closed and with it the transfer file.
bool FtpClient::DownloadWait() {
  if (!IsPendingVerb("RETR"_L1)) return true;
  const bool ended = WaitUntil([this] {
    return session_.BytesReceived == -1 || (!dsSocket2[1].IsConnected() && !dsSocket2[0].IsListening());
  });
  if (!ended) return false;
  if (session_.BytesReceived != -1 && session_.LocalTransferError.isEmpty())
    session_.LocalTransferError = u"The download was cut off before its end."_s;
  return true;
}

void FtpClient::TimeOutNotice() {
  SocketDisconnect(dsSocket1);
  view_.SetConnectionState(u"Connection Timed Out"_s);
  ResetRemoteList();
  view_.CloseDirectoryPanel();
  view_.SetOpenEnabled(true);
  // The operation that waits for this reply has failed.
  if (IsWaiting()) errorFlag_ = true;
}

// The upload on 125 or 150 to a STOR: the file goes over the data
// connection, which is then closed; the server's own final reply to the
// STOR ends the wait.
void FtpClient::Upload(const Reply& reply) {
  AddStatus(reply.lines + u"\r\n"_s);
  const unsigned failures = failures_;
  Socket& data = dsSocket2[1];
  // The server may connect before its reply has been handled, or after.
  if (!WaitUntil([&] { return data.IsConnected() || !dsSocket2[0].IsListening(); })) return;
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
