#include "ftp/ftp_client.h"

#include "ftp/wire_format.h"

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {
enum ConnectResult { kConnected = 0, kTimedOut = 2, kConnectFailed = 4 };
}  // namespace

int FtpClient::SocketConnect(Socket& socket, int port, const QString& host, int seconds) {
  socket.SetAction(SocketAction::Close);
  socket.SetRemotePort(port);
  if (IsDottedQuad(host)) socket.SetRemoteDotAddr(host);
  else socket.SetRemoteHost(host);
  socket.ClearLastError();
  session_.SocketConnected = false;
  if (socket.SetAction(SocketAction::Connect) != 0) return kConnectFailed;

  // Refused or not found: waiting longer cannot help.
  const WaitEnd end = WaitUntil([&] { return session_.SocketConnected || socket.ConnectFailed(); },
                                Clock::now() + std::chrono::seconds(seconds));
  if (session_.SocketConnected) return kConnected;
  return end == WaitEnd::Deadline ? kTimedOut : kConnectFailed;
}

void FtpClient::SocketDisconnect(Socket& socket) {
  WriteDebugLog(u"SocketDisconnect"_s);
  socket.SetAction(SocketAction::Close);
  session_.SocketConnected = false;
  if (&socket == &dsSocket1) EndConversation();
}

bool FtpClient::SendData(Socket& socket, const QByteArray& data) {
  if (log_.Enabled()) WriteDebugLog(u"SendData (100): "_s + SendDataLogText(DecodeWireText(data.left(400))));
  // A text that would block is sent again after SendReady, as often as it
  // takes: none of it may be lost.
  for (;;) {
    session_.SendReadyFlag = false;
    const int result = socket.Send(data);
    if (result == 0) return true;
    if (result != Socket::kWouldBlock) {
      WriteDebugLog(u"SendData Error: "_s + socket.LastErrorDescription());
      return false;
    }
    if (WaitUntil([&] { return session_.SendReadyFlag || !socket.IsConnected(); }) != WaitEnd::Done) return false;
  }
}

}  // namespace scrivane
