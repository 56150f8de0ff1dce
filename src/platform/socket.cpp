#include "platform/socket.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>
#include <unistd.h>

#include <functional>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

// Error numbers in the style of the socket control's own, for the few
// errors a user may meet; the rest are numbered after Qt's.
int ErrorCode(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::RemoteHostClosedError: return 10054;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::NetworkError: return 10050;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    // The offset keeps Qt's small numbers clear of the codes above: SocketAccessError, which is 3,
    // becomes 20003.
    default: return 20000 + static_cast<int>(error);
  }
}

// Unsent bytes below which a refused sender hears SendReady again.
qint64 ResumeLevel(qint64 limit) { return limit / 4; }

}  // namespace

// A listening socket that hands each incoming connection on as a handle.
class Socket::Listener : public QTcpServer {
 public:
  std::function<void(qintptr)> onIncoming;

 protected:
  // The base class is not called, so no QTcpSocket is made and nothing queues up in the server.
  // The handle is valid only while onIncoming runs: a receiver of Accept has to take it over
  // before returning, not in a later event.
  void incomingConnection(qintptr handle) override {
    onIncoming(handle);
    // Whoever takes the connection over holds its own duplicate.
    ::close(static_cast<int>(handle));
  }
};

Socket::Socket(QObject* parent) : QObject(parent) {}

Socket::~Socket() { CloseAll(); }

// These setters only store values. Addresses and ports count at the next Connect or Listen; line
// mode, end character and send limit already at the next piece or Send.
void Socket::SetRemotePort(int port) { remotePort_ = port; }
void Socket::SetRemoteDotAddr(const QString& address) { remoteAddress_ = address.trimmed(); }
void Socket::SetRemoteHost(const QString& hostName) { remoteAddress_ = hostName.trimmed(); }
void Socket::SetLineMode(bool on) { lineMode_ = on; }
void Socket::SetEolChar(int character) { eol_ = static_cast<char>(character); }
void Socket::SetLocalPort(int port) { localPort_ = port; }
void Socket::SetLocalDotAddr(const QString& address) { localAddress_ = address.trimmed(); }
void Socket::SetSendLimit(qint64 bytes) { sendLimit_ = bytes; }

int Socket::LocalPort() const {
  // After listening on port 0 this gives the port the system picked.
  if (listener_) return listener_->serverPort();
  return socket_ ? socket_->localPort() : 0;
}

QString Socket::LocalDotAddr() const {
  if (listener_) return listener_->serverAddress().toString();
  if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return QString();
  return socket_->localAddress().toString();
}

bool Socket::IsConnected() const { return socket_ && socket_->state() == QAbstractSocket::ConnectedState; }

bool Socket::IsListening() const { return listener_ && listener_->isListening(); }

void Socket::ClearLastError() {
  lastErrorCode_ = 0;
  lastErrorDescription_.clear();
}

void Socket::SetError(int code, const QString& description) {
  lastErrorCode_ = code;
  lastErrorDescription_ = description;
}

// Raising generation_ stops a DeliverPending loop further up the stack, and cutting the signals
// first keeps our own closing from being reported as Close or Exception. The last error and
// connectFailed_ survive, so they can still be asked for afterwards.
void Socket::CloseAll() {
  ++generation_;
  if (socket_) {
    socket_->disconnect(this);
    // Handed to the system now: the program may end before the event loop
    // runs again (the "QUIT" of the exit).
    if (socket_->state() == QAbstractSocket::ConnectedState) socket_->flush();
    if (socket_->state() == QAbstractSocket::ConnectedState && socket_->bytesToWrite() > 0) {
      // What was sent still goes out before the connection ends.
      connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
      connect(socket_, &QTcpSocket::errorOccurred, socket_, &QObject::deleteLater);
      socket_->disconnectFromHost();
    } else {
      socket_->abort();
      socket_->deleteLater();  // we may be inside one of its signals
    }
    socket_ = nullptr;
  }
  if (listener_) {
    listener_->close();
    listener_.release()->deleteLater();  // we may be inside its Accept
  }
  pending_.clear();
  offset_ = 0;
  sendBlocked_ = false;
  remoteClosed_ = false;
  closeReported_ = false;
}

int Socket::SetAction(SocketAction action) {
  switch (action) {
    case SocketAction::Close: CloseAll(); return 0;
    case SocketAction::Connect: {
      CloseAll();
      connectFailed_ = false;
      if (remoteAddress_.isEmpty() || remotePort_ <= 0 || remotePort_ > 65535) {
        SetError(kInvalidArgument, u"No remote address or port to connect to"_s);
        return kInvalidArgument;
      }
      auto* socket = new QTcpSocket(this);
      Adopt(socket);
      connect(socket, &QTcpSocket::connected, this, [this] { Q_EMIT Connect(); });
      socket->connectToHost(remoteAddress_, static_cast<quint16>(remotePort_), QIODevice::ReadWrite,
                            QAbstractSocket::IPv4Protocol);
      return 0;
    }
    case SocketAction::Listen: {
      CloseAll();
      listener_ = std::make_unique<Listener>();
      listener_->onIncoming = [this](qintptr handle) {
        Q_EMIT Traffic();
        Q_EMIT Accept(handle);
      };
      const QHostAddress address =
          localAddress_.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(localAddress_);
      if (address.isNull() || !listener_->listen(address, static_cast<quint16>(localPort_))) {
        const QString why = listener_->errorString();
        const int code = ErrorCode(listener_->serverError());
        CloseAll();
        SetError(code, why.isEmpty() ? u"Cannot listen on "_s + localAddress_ : why);
        return code;
      }
      return 0;
    }
  }
  return kInvalidArgument;
}

void Socket::SetSocketHandle(qintptr socketId) {
  CloseAll();
  // The duplicate is needed because the listener closes its own handle as soon as Accept returns.
  const int own = ::dup(static_cast<int>(socketId));
  auto* socket = new QTcpSocket(this);
  Adopt(socket);
  if (own < 0 || !socket->setSocketDescriptor(own)) {
    if (own >= 0) ::close(own);
    SetError(kInvalidArgument, u"Cannot take over the connection"_s);
  }
}

QString Socket::PeerDotAddr() const {
  if (!IsConnected()) return QString();
  return socket_->peerAddress().toString();
}

QString Socket::PeerDotAddrOf(qintptr socketId) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(static_cast<int>(socketId), reinterpret_cast<sockaddr*>(&address), &length) != 0) return QString();
  QHostAddress peer(reinterpret_cast<const sockaddr*>(&address));
  bool mapped = false;
  const quint32 ipv4 = peer.toIPv4Address(&mapped);
  return mapped ? QHostAddress(ipv4).toString() : peer.toString();
}

void Socket::Adopt(QTcpSocket* socket) {
  socket_ = socket;
  // Bounded, so that a fast sender cannot fill our memory while we handle
  // what has arrived; the rest waits in the system's buffers.
  socket->setReadBufferSize(4 * kMaxPiece);
  connect(socket, &QTcpSocket::readyRead, this, &Socket::OnReadyRead);
  connect(socket, &QTcpSocket::bytesWritten, this, &Socket::OnBytesWritten);
  connect(socket, &QTcpSocket::disconnected, this, &Socket::OnDisconnected);
  connect(socket, &QTcpSocket::errorOccurred, this, &Socket::OnError);
}

int Socket::Send(const QByteArray& data) {
  if (!IsConnected()) {
    SetError(kNotConnected, u"Socket is not connected"_s);
    return kNotConnected;
  }
  // The backlog is tested before the new data is added, so one Send may overshoot: with the
  // default limit of 262144, a backlog of 262143 still accepts data of whatever size.
  if (socket_->bytesToWrite() >= sendLimit_) {
    sendBlocked_ = true;
    SetError(kWouldBlock, u"Operation would block"_s);
    return kWouldBlock;
  }
  if (socket_->write(data) != data.size()) {
    const int code = ErrorCode(socket_->error());
    SetError(code, socket_->errorString());
    return code;
  }
  return 0;
}

void Socket::OnBytesWritten() {
  Q_EMIT Traffic();
  // With the default limit SendReady waits until 65536 bytes or fewer are unsent, and fires once
  // per blocked spell. socket_ is tested because a Traffic handler may have closed it.
  if (sendBlocked_ && socket_ && socket_->bytesToWrite() <= ResumeLevel(sendLimit_)) {
    sendBlocked_ = false;
    Q_EMIT SendReady();
  }
}

void Socket::OnReadyRead() {
  if (!socket_) return;
  pending_.append(socket_->readAll());
  Q_EMIT Traffic();
  DeliverPending();
}

void Socket::OnDisconnected() {
  if (!socket_) return;
  // Picks up bytes still in Qt's buffer; remoteClosed_ then lets an unfinished last line through.
  pending_.append(socket_->readAll());
  remoteClosed_ = true;
  DeliverPending();
}

void Socket::OnError() {
  if (!socket_) return;
  const QAbstractSocket::SocketError error = socket_->error();
  if (error == QAbstractSocket::RemoteHostClosedError) return;  // Close follows
  const int code = ErrorCode(error);
  const QString description = socket_->errorString();
  SetError(code, description);
  if (socket_->state() != QAbstractSocket::ConnectedState) connectFailed_ = true;
  Q_EMIT Exception(code, description);
}

// Returns 0 when nothing can be delivered yet. Line mode with "ab\ncd" waiting gives 3, then 0 for
// "cd" until the other side closes, then 2. Without line mode, 150000 bytes go out as 65536, 65536
// and 18928.
qsizetype Socket::NextPieceLength() const {
  const qsizetype available = pending_.size() - offset_;
  if (available <= 0) return 0;
  if (!lineMode_) return std::min(available, kMaxPiece);
  const qsizetype end = pending_.indexOf(eol_, offset_);
  if (end >= 0) return std::min(end - offset_ + 1, kMaxPiece);
  if (available >= kMaxPiece) return kMaxPiece;
  return remoteClosed_ ? available : 0;
}

bool Socket::HasPendingPiece() const { return NextPieceLength() > 0; }

bool Socket::TakePiece(QByteArray& piece) {
  const qsizetype length = NextPieceLength();
  if (length == 0) return false;
  piece = pending_.mid(offset_, length);
  // Moving an offset spares shifting the buffer for each short line; the used front is cut off
  // only once it exceeds kMaxPiece.
  offset_ += length;
  if (offset_ == pending_.size()) {
    pending_.clear();
    offset_ = 0;
  } else if (offset_ > kMaxPiece) {
    pending_.remove(0, offset_);
    offset_ = 0;
  }
  return true;
}

void Socket::PostDelivery() {
  if (deliveryPosted_) return;
  deliveryPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before delivering, so that the delivery can post the next one.
        deliveryPosted_ = false;
        DeliverPending();
      },
      Qt::QueuedConnection);
}

void Socket::DeliverPending() {
  const unsigned generation = generation_;
  QByteArray piece;
  while (generation == generation_ && TakePiece(piece)) {
    // Posted before the emit: a handler that runs its own event loop gets the next pieces through
    // the posted call, and this loop later finds them already taken.
    if (HasPendingPiece()) PostDelivery();
    Q_EMIT Receive(piece);
  }
  // A nested delivery may have reported the end already, so closeReported_ keeps Close to one per
  // connection.
  if (generation == generation_ && remoteClosed_ && !closeReported_ && !HasPendingPiece()) {
    closeReported_ = true;
    Q_EMIT Close(0, QString());
  }
}

}  // namespace scrivane
