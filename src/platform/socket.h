#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QTcpSocket;

namespace scrivane {

// What writing a socket's Action asks for.
enum class SocketAction { Close = 1, Connect = 2, Listen = 3 };

// One TCP socket as the program's socket control offers it: it connects
// out, listens and reports each incoming connection by a handle, or takes
// over a connection that a listening socket accepted. Everything happens in
// the one event loop: the signals below are its events.
//
// In line mode, Receive delivers one line per event, ending with the
// end-of-line character. The lines of one network read are not delivered
// in one go behind a handler's back: while more lines are waiting, a
// delivery is posted to the event loop, so that a handler that waits and
// dispatches events meanwhile still receives the later lines. A line longer
// than kMaxPiece is delivered in pieces, and the last bytes of a connection
// are delivered when it closes, also without an end-of-line character.
//
// Send never blocks: above a limit of unsent bytes it refuses the text with
// kWouldBlock and fires SendReady once most of the backlog has gone out.
// Only a connection that the other side ends or breaks fires Close; closing
// it ourselves fires nothing.
class Socket : public QObject {
  Q_OBJECT

 public:
  static constexpr int kWouldBlock = 21035;
  static constexpr int kNotConnected = 10057;
  static constexpr int kInvalidArgument = 10022;
  static constexpr qsizetype kMaxPiece = 64 * 1024;

  explicit Socket(QObject* parent = nullptr);
  ~Socket() override;

  // 0, or the error code of an action that could not be started (the
  // description is in LastErrorDescription()). Closing what is not open is
  // harmless.
  int SetAction(SocketAction action);

  void SetRemotePort(int port);
  void SetRemoteDotAddr(const QString& address);  // used by connect
  void SetRemoteHost(const QString& hostName);    // resolved by connect
  void SetLineMode(bool on);
  void SetEolChar(int character);
  void SetLocalPort(int port);                   // before listening; 0: any
  void SetLocalDotAddr(const QString& address);  // before listening; empty: any
  int LocalPort() const;
  QString LocalDotAddr() const;

  // Takes over the connection that a listening socket reported by Accept.
  void SetSocketHandle(qintptr socketId);
  // The address of the other end, in dotted form: of this socket's
  // connection, or of one that Accept reported (empty when unknown).
  QString PeerDotAddr() const;
  static QString PeerDotAddrOf(qintptr socketId);

  // 0 when the data is on its way, kWouldBlock when the backlog is full
  // (nothing was taken), another code when the socket cannot send.
  int Send(const QByteArray& data);
  // How many unsent bytes make Send refuse (tests make it small).
  void SetSendLimit(qint64 bytes);

  QString LastErrorDescription() const { return lastErrorDescription_; }
  void ClearLastError();
  // The last connect attempt failed (refused, host not found, ...).
  bool ConnectFailed() const { return connectFailed_; }

  bool IsConnected() const;
  bool IsListening() const;
  // Another received piece is ready to be delivered.
  bool HasPendingPiece() const;

 Q_SIGNALS:
  void Connect();
  void Receive(const QByteArray& data);
  void SendReady();
  void Accept(qintptr socketId);
  void Close(int errorCode, const QString& errorDescription);
  void Exception(int errorCode, const QString& errorDescription);
  // Bytes went in or out: for idle limits.
  void Traffic();

 private:
  class Listener;

  void CloseAll();
  void Adopt(QTcpSocket* socket);
  void OnReadyRead();
  void OnBytesWritten();
  void OnDisconnected();
  void OnError();
  void DeliverPending();
  void PostDelivery();
  bool TakePiece(QByteArray& piece);
  qsizetype NextPieceLength() const;
  void SetError(int code, const QString& description);

  QTcpSocket* socket_ = nullptr;
  std::unique_ptr<Listener> listener_;
  int remotePort_ = 0;
  QString remoteAddress_;
  int localPort_ = 0;
  QString localAddress_;
  bool lineMode_ = false;
  char eol_ = '\n';
  qint64 sendLimit_ = 256 * 1024;
  bool sendBlocked_ = false;
  bool remoteClosed_ = false;
  bool closeReported_ = false;
  bool connectFailed_ = false;
  bool deliveryPosted_ = false;
  unsigned generation_ = 0;  // changes whenever the connection is replaced or closed
  QByteArray pending_;
  qsizetype offset_ = 0;
  int lastErrorCode_ = 0;
  QString lastErrorDescription_;
};

}  // namespace scrivane
