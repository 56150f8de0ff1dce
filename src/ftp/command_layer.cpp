// The command layer: the operations the rest of the program calls. The
// reply state machine sends their lines and ends them; here they wait.

#include "ftp/ftp_client.h"

#include "ftp/ftp_view.h"
#include "ftp/status_transcript.h"

#include <QFileInfo>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

void FtpClient::SendFTPCommand(const QString& command, bool binary, const QString& localPath) {
  // The sizes a listing gave name files of its own directory: after a
  // change of directory the same names may be other files.
  const QString verb = command.left(4).toUpper();
  if (verb == u"CWD "_s || verb == u"CDUP"_s) listedSizes_.clear();
  replyMachine_.SendFTPCommand(command, binary, localPath);
}

// Waits for the final reply of the operation begun last, which may have
// come already. One whose outcome was taken already ends the wait at once.
int FtpClient::WaitForReply() {
  CommandQueue& queue = replyMachine_.Queue();
  const unsigned operation = queue.Latest();
  {
    WaitingFor waiting(queue, operation);
    WaitUntil([&] { return !queue.IsOpen(operation) || !dsSocket1.IsConnected(); });
  }
  if (!queue.Finished(operation)) {
    if (!dsSocket1.IsConnected()) Fail(u"There is no connection to the server."_s);
    else replyMachine_.FailOperation(operation, u"No command waits for a reply."_s);
  }
  return replyMachine_.TakeOutcome(operation).code;
}

bool FtpClient::Login(const QString& host, const QString& user, const QString& password, int seconds) {
  view_.SetBusyPointer(true);
  dsSocket1.SetLineMode(true);
  dsSocket1.SetEolChar(10);
  listedSizes_.clear();  // nor are an earlier server's sizes this one's
  const unsigned login = replyMachine_.BeginLogin(user, password);
  if (login == 0) {
    view_.SetBusyPointer(false);
    return false;
  }
  CommandQueue& queue = replyMachine_.Queue();
  WaitingFor waiting(queue, login);
  replyMachine_.AwaitGreeting(login);
  const unsigned failures = failures_;
  const int connected = SocketConnect(dsSocket1, kPort, host, seconds);
  WaitEnd end = WaitEnd::Done;
  if (connected == 0) {
    end = WaitUntil(
        [&] {
          view_.RepaintLogo();  // the busy animation goes on showing
          return session_.LoggedIn || queue.Finished(login) || !dsSocket1.IsConnected();
        },
        Clock::now() + std::chrono::seconds(seconds));
  }

  const bool result = session_.LoggedIn && dsSocket1.IsConnected();
  const std::optional<OperationResult> outcome = queue.Take(login);
  if (!result) {
    // Also after a time-out, so that a late connection cannot log in.
    SocketDisconnect(dsSocket1);
    if (outcome && outcome->code > 0) {
      Fail(u"The server refused the login: "_s + StripCRLF(outcome->lines));
    } else if (failures_ == failures) {
      if (connected == 2)
        Fail(u"No connection to "_s + host + u" within "_s + QString::number(seconds) + u" seconds."_s);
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
    replyMachine_.FailOperation(replyMachine_.BeginOperation(), kBadFileName);
  } else {
    SendFTPCommand(u"STOR "_s + remotePath, false, localPath);
    const int code = WaitForReply();
    result = (code == 226 || code == 250) ? 0 : code;
  }
  if (result != 0) {
    errorText = session_.LastErrorText;
    if (!ErrorFlag()) {
      SetErrorFlag(true);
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
