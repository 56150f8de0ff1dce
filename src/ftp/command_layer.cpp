#include "ftp/ftp_client.h"

#include "ftp/ftp_view.h"
#include "ftp/is_dotted_quad.h"
#include "ftp/port_command.h"
#include "ftp/wire_text.h"
#include "ftp/wait_scope.h"
#include "platform/events.h"

#include <QDateTime>
#include <QFileInfo>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

bool IsDataCommand(const QString& verb) {
  static const QStringList kDataVerbs{u"RETR"_s, u"APPE"_s, u"LIST"_s, u"NLST"_s, u"STOR"_s, u"STOU"_s};
  return kDataVerbs.contains(verb);
}

QString FlagText(bool flag) { return flag ? u"-1"_s : u" 0"_s; }

}  // namespace

void FtpClient::SendFTPCommand(const QString& command, bool binary, const QString& localPath) {
  view_.SetSendLamp(true);
  WriteDebugLog(u"SendFTPCommand: "_s + command + u", "_s + localPath + u","_s + FlagText(binary));
  session_.LastCommandVerb = command.left(4).toUpper();
  session_.ReplyCode = 0;

  // A name must never carry a second command onto the control connection.
  if (command.contains(u'\r') || command.contains(u'\n')) {
    Fail(u"The command was not sent: it holds a line break."_s);
    view_.SetSendLamp(false);
    return;
  }

  if (session_.LastCommandVerb != u"TYPE"_s && binary != session_.CurrentType) {
    session_.CurrentType = binary;
    session_.PendingCommand = command;
    session_.LastCommandVerb = u"TYPE"_s;
    session_.TransferPath = localPath;
    // The reply 200 sends the command; the lamp stays on until then.
    if (!SendCommandLine(binary ? u"TYPE I"_s : u"TYPE A"_s)) view_.SetSendLamp(false);
    return;
  }

  session_.TransferPath = localPath;
  if (IsDataCommand(session_.LastCommandVerb)) StartDataCommand(command, binary);
  else SendCommandLine(command);
  view_.SetSendLamp(false);
}

bool FtpClient::SendCommandLine(const QString& text) {
  const unsigned failures = failures_;
  if (SendData(dsSocket1, EncodeWireText(text) + "\r\n")) return true;
  if (failures_ == failures) {
    Fail(dsSocket1.IsConnected() ? u"The command could not be sent: "_s + dsSocket1.LastErrorDescription()
                                 : u"The command could not be sent: there is no connection to the server."_s);
  }
  return false;
}

// Every data connection is opened by the server: listen, tell it where with
// PORT, and send the command itself on the reply 200.
bool FtpClient::StartDataCommand(const QString& command, bool binary) {
  session_.BinaryTransfer = binary;
  CloseDataConnection();
  session_.PendingCommand = command;
  session_.BytesReceived = 0;  // a -1 left by an earlier connection must not end this download's wait
  session_.LocalTransferError.clear();

  Socket& listener = dsSocket2[0];
  listener.SetAction(SocketAction::Close);
  // The server reaches us where it sees the control connection come from.
  const QString address = dsSocket1.LocalDotAddr();
  if (!IsDottedQuad(address)) {
    Fail(u"No data connection could be set up: there is no connection to the server."_s);
    return false;
  }
  listener.SetLocalPort(0);
  listener.SetLocalDotAddr(address);
  if (listener.SetAction(SocketAction::Listen) != 0) {
    Fail(u"No data connection could be set up: "_s + listener.LastErrorDescription());
    return false;
  }
  session_.LastCommandVerb = u"PORT"_s;
  return SendCommandLine(PortCommand(address, listener.LocalPort()));
}

int FtpClient::WaitForReply() {
  {
    WaitScope wait(*this);
    const unsigned failures = failures_;
    DoEvents();
    while (session_.ReplyCode == 0 && failures_ == failures) {
      if (!dsSocket1.IsConnected()) {
        Fail(u"There is no connection to the server."_s);
        break;
      }
      if (IdleTooLong()) {
        FailIdle();
        break;
      }
      DoEventsOrSleep(kPollMilliseconds);
    }
  }
  const int code = session_.ReplyCode != 0 ? session_.ReplyCode : kFailedWait;
  session_.ReplyCode = 0;
  return code;
}

bool FtpClient::Login(const QString& host, const QString& user, const QString& password, int seconds) {
  view_.SetBusyPointer(true);
  dsSocket1.SetLineMode(true);
  dsSocket1.SetEolChar(10);
  session_.LoginUser = user;
  session_.LoginPassword = password;
  session_.LoggedIn = false;
  session_.CurrentType = false;  // every new session starts in ASCII
  replies_.Reset();

  const unsigned failures = failures_;
  const int connected = SocketConnect(dsSocket1, kPort, host, seconds);
  if (connected == 0) {
    const qint64 deadline = QDateTime::currentSecsSinceEpoch() + seconds;
    WaitScope wait(*this);
    while (!session_.LoggedIn && QDateTime::currentSecsSinceEpoch() < deadline &&
           dsSocket1.IsConnected() && failures_ == failures) {
      if (IdleTooLong()) {
        FailIdle();
        break;
      }
      view_.RepaintLogo();
      DoEventsOrSleep(kPollMilliseconds);
    }
  }

  const bool result = session_.LoggedIn && dsSocket1.IsConnected();
  if (!result) {
    // Also after a time-out, so that a late connection cannot log in.
    SocketDisconnect(dsSocket1);
    if (failures_ == failures) {
      if (connected == 2) Fail(u"No connection to "_s + host + u" within "_s + QString::number(seconds) + u" seconds."_s);
      else if (connected != 0) Fail(u"Could not connect to "_s + host + u": "_s + dsSocket1.LastErrorDescription());
      else Fail(u"The server did not accept the login within "_s + QString::number(seconds) + u" seconds."_s);
    }
  }
  view_.SetBusyPointer(false);
  return result;
}

int FtpClient::PutFile(const QString& localPath, const QString& remotePath, QString& errorText) {
  view_.SetSendLamp(true);
  int result = kFailedWait;
  // Checked before STOR, which would empty the file on the server.
  if (!QFileInfo(localPath).isFile()) {
    Fail(kBadFileName);
  } else {
    SendFTPCommand(u"STOR "_s + remotePath, false, localPath);
    const int code = WaitForReply();
    result = (code == 226 || code == 250) ? 0 : code;
  }
  if (result != 0) {
    errorText = session_.LastErrorText;
    if (!errorFlag_) {
      errorFlag_ = true;
      AddStatus(u"The server did not confirm the upload."_s + u"\r\n"_s);
    }
  }
  view_.SetSendLamp(false);
  return result;
}

void FtpClient::CloseDataConnection() {
  WriteDebugLog(u"CloseDataConnection"_s);
  CloseTransferFile();
  SocketDisconnect(dsSocket2[1]);
  dsSocket2[0].SetAction(SocketAction::Close);
}

}  // namespace scrivane
