#include "ftp/ftp_client.h"

#include "ftp/ftp_view.h"
#include "ftp/status_transcript.h"
#include "ftp/wire_format.h"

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
  // The sizes a listing gave name files of its own directory: after a
  // change of directory the same names may be other files.
  const QString verb = command.left(4).toUpper();
  if (verb == u"CWD "_s || verb == u"CDUP"_s) listedSizes_.clear();
  SendCommandOf(BeginOperation(), command, binary, localPath);
}

// Each operation ends with ErrorFlag as its own commands leave it: a
// failure left by one nobody waited for (QUIT on a dead connection) does
// not count against this one.
unsigned FtpClient::BeginOperation() {
  errorFlag_ = false;
  return queue_.Begin();
}

// The steps of SendFTPCommand for an operation under way: the reply to TYPE
// goes on with them.
void FtpClient::SendCommandOf(unsigned operation, const QString& command, bool binary, const QString& localPath) {
  view_.SetSendLamp(true);
  WriteDebugLog(u"SendFTPCommand: "_s + MaskPassword(command) + u", "_s + localPath + u","_s + FlagText(binary));
  session_.LastCommandVerb = command.left(4).toUpper();
  session_.ReplyCode = 0;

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
    if (!SendCommandLine(operation, CommandRole::Type, binary ? u"TYPE I"_s : u"TYPE A"_s))
      view_.SetSendLamp(false);
    return;
  }

  session_.TransferPath = localPath;
  if (IsDataCommand(session_.LastCommandVerb)) StartDataCommand(operation, command, binary);
  else SendCommandLine(operation, CommandRole::Plain, command);
  view_.SetSendLamp(false);
}

bool FtpClient::SendCommandLine(unsigned operation, CommandRole role, const QString& text) {
  return SendCommandLine(operation, role, EncodeWireText(text));
}

// Every line goes out here, so that the check sees the bytes that are sent.
bool FtpClient::SendCommandLine(unsigned operation, CommandRole role, const QByteArray& line) {
  if (HoldsControlCharacter(line)) {
    FailOperation(operation, u"The command was not sent: it holds a control character."_s);
    return false;
  }
  const unsigned failures = failures_;
  if (SendData(dsSocket1, line + "\r\n")) {
    queue_.Sent(operation, role, QString::fromLatin1(line.left(4)).toUpper());
    return true;
  }
  if (failures_ == failures) {
    FailOperation(operation, dsSocket1.IsConnected()
                                 ? u"The command could not be sent: "_s + dsSocket1.LastErrorDescription()
                                 : u"The command could not be sent: there is no connection to the server."_s);
  }
  return false;
}

// Every data connection is opened by the server: listen, tell it where with
// PORT, and send the command itself on the reply 200.
bool FtpClient::StartDataCommand(unsigned operation, const QString& command, bool binary) {
  session_.BinaryTransfer = binary;
  CloseDataConnection();
  session_.PendingCommand = command;
  session_.BytesReceived = 0;  // a -1 left by an earlier connection must not end this download's wait
  session_.LocalTransferError.clear();
  dataOperation_ = operation;

  Socket& listener = dsSocket2[0];
  listener.SetAction(SocketAction::Close);
  // The server reaches us where it sees the control connection come from.
  const QString address = dsSocket1.LocalDotAddr();
  if (!IsDottedQuad(address)) {
    FailOperation(operation, u"No data connection could be set up: there is no connection to the server."_s);
    return false;
  }
  listener.SetLocalPort(0);
  listener.SetLocalDotAddr(address);
  if (listener.SetAction(SocketAction::Listen) != 0) {
    FailOperation(operation, u"No data connection could be set up: "_s + listener.LastErrorDescription());
    return false;
  }
  session_.LastCommandVerb = u"PORT"_s;
  return SendCommandLine(operation, CommandRole::Port, PortCommand(address, listener.LocalPort()));
}

// Waits for the final reply of the operation begun last, which may have
// come already. One whose outcome was taken already ends the wait at once.
int FtpClient::WaitForReply() {
  const unsigned operation = queue_.Latest();
  {
    WaitingFor waiting(queue_, operation);
    WaitUntil([&] { return !queue_.IsOpen(operation) || !dsSocket1.IsConnected(); });
  }
  if (!queue_.Finished(operation)) {
    if (!dsSocket1.IsConnected()) Fail(u"There is no connection to the server."_s);
    else FailOperation(operation, u"No command waits for a reply."_s);
  }
  const OperationResult result = queue_.Take(operation).value_or(OperationResult{kFailedWait, true, {}, {}});
  errorFlag_ = result.failed;
  if (result.failed || (result.code >= 300 && result.code <= 599)) session_.LastErrorText = result.text;
  session_.ReplyCode = 0;
  return result.code;
}

bool FtpClient::Login(const QString& host, const QString& user, const QString& password, int seconds) {
  view_.SetBusyPointer(true);
  dsSocket1.SetLineMode(true);
  dsSocket1.SetEolChar(10);
  session_.LoginUser = user;
  session_.LoginPassword = password;
  session_.LoggedIn = false;
  session_.CurrentType = false;  // every new session starts in ASCII
  listedSizes_.clear();            // nor are an earlier server's sizes this one's
  const unsigned login = BeginOperation();
  WaitingFor waiting(queue_, login);

  if (HoldsControlCharacter(QStringView(user)) || HoldsControlCharacter(QStringView(password))) {
    FailOperation(login, u"The user name or the password holds a control character: nothing was sent."_s);
    view_.SetBusyPointer(false);
    return false;
  }

  // The server's greeting answers the connection itself.
  EndConversation();
  queue_.Sent(login, CommandRole::Greeting, QString());
  const unsigned failures = failures_;
  const int connected = SocketConnect(dsSocket1, kPort, host, seconds);
  WaitEnd end = WaitEnd::Done;
  if (connected == 0) {
    end = WaitUntil(
        [&] {
          view_.RepaintLogo();  // the busy animation goes on showing
          return session_.LoggedIn || queue_.Finished(login) || !dsSocket1.IsConnected();
        },
        Clock::now() + std::chrono::seconds(seconds));
  }

  const bool result = session_.LoggedIn && dsSocket1.IsConnected();
  const std::optional<OperationResult> outcome = queue_.Take(login);
  if (!result) {
    // Also after a time-out, so that a late connection cannot log in.
    SocketDisconnect(dsSocket1);
    if (outcome && outcome->code > 0) {
      Fail(u"The server refused the login: "_s + StripCRLF(outcome->lines));
    } else if (failures_ == failures) {
      if (connected == 2) Fail(u"No connection to "_s + host + u" within "_s + QString::number(seconds) + u" seconds."_s);
      else if (connected != 0) Fail(u"Could not connect to "_s + host + u": "_s + dsSocket1.LastErrorDescription());
      else if (end == WaitEnd::Deadline)
        Fail(u"The server did not accept the login within "_s + QString::number(seconds) + u" seconds."_s);
      else Fail(u"The server closed the connection."_s);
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
    FailOperation(BeginOperation(), kBadFileName);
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
