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
  // The old error and the old flag go before connecting, so that the wait below judges this
  // attempt alone.
  socket.ClearLastError();
  session_.SocketConnected = false;
  if (socket.SetAction(SocketAction::Connect) != 0) return kConnectFailed;

  // Refused or not found: waiting longer cannot help.
  const WaitEnd end = WaitUntil([&] { return session_.SocketConnected || socket.ConnectFailed(); },
                                Clock::now() + std::chrono::seconds(seconds));
  if (session_.SocketConnected) return kConnected;
  // A wait that ends early without a connection counts as a failure, not a timeout.
  return end == WaitEnd::Deadline ? kTimedOut : kConnectFailed;
}

void FtpClient::SocketDisconnect(Socket& socket) {
  WriteDebugLog(u"SocketDisconnect"_s);
  socket.SetAction(SocketAction::Close);
  session_.SocketConnected = false;
  if (&socket == &dsSocket1) replyMachine_.EndConversation();
}

bool FtpClient::SendData(Socket& socket, const QByteArray& data) {
  if (log_.Enabled()) WriteDebugLog(u"SendData (100): "_s + SendDataLogText(DecodeWireText(data.left(400))));
  // A text that would block is sent again after SendReady, as often as it
  // takes: none of it may be lost.
  for (;;) {
    // Cleared before Send, not after it: a SendReady that came in between would be wiped, and the
    // wait below would miss it.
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

// The reply state machine's lines go out on the control connection here.
bool FtpClient::SendLine(const QByteArray& line, QString& failure) {
  if (SendData(dsSocket1, line + "\r\n")) return true;
  failure = dsSocket1.IsConnected() ? dsSocket1.LastErrorDescription() : u"there is no connection to the server."_s;
  return false;
}

void FtpClient::Disconnect() { SocketDisconnect(dsSocket1); }

}  // namespace scrivane
