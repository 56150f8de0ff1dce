// The socket adapter against a plain Qt peer on loopback.

#include "platform/socket.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

namespace {

// A Socket connected to a QTcpSocket peer.
struct Pair {
  QTcpServer server;
  Socket socket;
  // nextPendingConnection returns a child of the server. Declared last, peer is deleted first and
  // takes itself off the server's list of children; the other order would delete it twice.
  std::unique_ptr<QTcpSocket> peer;

  // Returns false at the first step that fails, so callers wrap it in QVERIFY. The server listens
  // on a port the system picks, which keeps tests running side by side from colliding.
  bool Connect(bool lineMode) {
    if (!server.listen(QHostAddress::LocalHost)) return false;
    socket.SetLineMode(lineMode);
    // Character 10 is the line feed. A line ends there, and a CR before it stays part of the
    // delivered line.
    socket.SetEolChar(10);
    socket.SetRemotePort(server.serverPort());
    socket.SetRemoteDotAddr(u"127.0.0.1"_s);
    // Zero means only that the attempt has begun; the connection itself comes about while WaitFor
    // runs events.
    if (socket.SetAction(SocketAction::Connect) != 0) return false;
    // Either side may see the connection first, so both are awaited before the peer is fetched.
    if (!WaitFor([&] { return server.hasPendingConnections() && socket.IsConnected(); })) return false;
    peer.reset(server.nextPendingConnection());
    return true;
  }
};

}  // namespace

class TestSocket : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void deliversOneLinePerReceive();
  void nestedWaitGetsLaterLines();
  void splitsOverlongLine();
  void deliversLastBytesThenClose();
  void ownCloseFiresNothing();
  void refusesSendWhenBacklogFullThenSendReady();
  void acceptedConnectionIsTakenOver();
  void refusedConnectIsReported();
};

void TestSocket::deliversOneLinePerReceive() {
  Pair pair;
  QVERIFY(pair.Connect(true));
  QList<QByteArray> lines;
  connect(&pair.socket, &Socket::Receive, this, [&](const QByteArray& data) { lines.append(data); });
  // Two whole lines and the start of a third in one write. "230 thr" must be held back until "ee"
  // and the line end arrive, or the final comparison finds it as a piece of its own.
  pair.peer->write("220 one\r\n331 two\r\n230 thr");
  QVERIFY(WaitFor([&] { return lines.size() == 2; }));
  pair.peer->write("ee\r\n");
  QVERIFY(WaitFor([&] { return lines.size() == 3; }));
  QCOMPARE(lines, (QList<QByteArray>{"220 one\r\n", "331 two\r\n", "230 three\r\n"}));
}

void TestSocket::nestedWaitGetsLaterLines() {
  Pair pair;
  QVERIFY(pair.Connect(true));
  QList<QByteArray> lines;
  // The outer wait alone would also succeed if the later lines came only after the first handler
  // had returned. This flag shows that they came while it was still running.
  bool nestedWaitEnded = false;
  connect(&pair.socket, &Socket::Receive, this, [&](const QByteArray& data) {
    // Appended before the nested wait, which counts to 3 with the first line included.
    lines.append(data);
    // The first line's handler waits for the third, which arrived with it.
    if (data == "first\n") nestedWaitEnded = WaitFor([&] { return lines.size() == 3; }, 2000);
  });
  pair.peer->write("first\nsecond\nthird\n");
  QVERIFY(WaitFor([&] { return lines.size() == 3; }));
  QVERIFY(nestedWaitEnded);
  QCOMPARE(lines, (QList<QByteArray>{"first\n", "second\n", "third\n"}));
}

void TestSocket::splitsOverlongLine() {
  Pair pair;
  QVERIFY(pair.Connect(true));
  QByteArray received;
  qsizetype longest = 0;
  connect(&pair.socket, &Socket::Receive, this, [&](const QByteArray& data) {
    received += data;
    longest = std::max(longest, data.size());
  });
  // 300001 bytes with the line feed. How many pieces it comes in is left open; joined they must
  // give the same bytes, and none may exceed kMaxPiece.
  const QByteArray line = QByteArray(300000, 'x') + '\n';
  pair.peer->write(line);
  QVERIFY(WaitFor([&] { return received.size() == line.size(); }));
  QCOMPARE(received, line);
  QVERIFY(longest <= Socket::kMaxPiece);
}

void TestSocket::deliversLastBytesThenClose() {
  Pair pair;
  QVERIFY(pair.Connect(true));
  QStringList events;
  connect(&pair.socket, &Socket::Receive, this,
          [&](const QByteArray& data) { events.append(QString::fromLatin1(data)); });
  connect(&pair.socket, &Socket::Close, this, [&] { events.append(u"Close"_s); });
  pair.peer->write("line\r\nno line end");
  // disconnectFromHost first sends what is still to be written, so both texts reach the socket
  // before the end of the connection does.
  pair.peer->disconnectFromHost();
  QVERIFY(WaitFor([&] { return events.contains(u"Close"_s); }));
  // The unfinished line is handed over although no line end ever came, and Close follows only
  // after it.
  QCOMPARE(events, (QStringList{u"line\r\n"_s, u"no line end"_s, u"Close"_s}));
  QVERIFY(!pair.socket.IsConnected());
}

void TestSocket::ownCloseFiresNothing() {
  Pair pair;
  QVERIFY(pair.Connect(true));
  QSignalSpy closes(&pair.socket, &Socket::Close);
  QCOMPARE(pair.socket.SetAction(SocketAction::Close), 0);
  QCOMPARE(pair.socket.SetAction(SocketAction::Close), 0);  // closing what is closed is harmless
  QVERIFY(WaitFor([&] { return pair.peer->state() != QAbstractSocket::ConnectedState; }));
  // Gives a Close signal that is still on its way the chance to arrive before the count is
  // checked.
  DoEvents();
  QCOMPARE(closes.count(), 0);
}

void TestSocket::refusesSendWhenBacklogFullThenSendReady() {
  Pair pair;
  QVERIFY(pair.Connect(false));
  // The limit applies to what is already waiting, not to the size of one block: 4096 bytes are
  // taken while the backlog is empty, and the next block is refused because those 4096 exceed
  // 1024.
  pair.socket.SetSendLimit(1024);
  QSignalSpy ready(&pair.socket, &Socket::SendReady);
  const QByteArray block(4096, 'b');
  QCOMPARE(pair.socket.Send(block), 0);
  QCOMPARE(pair.socket.Send(block), Socket::kWouldBlock);
  QVERIFY(WaitFor([&] { return ready.count() == 1; }));
  // The refused block was not kept, so the caller has to send it again after SendReady. Two
  // accepted blocks make the 8192 bytes the peer waits for.
  QCOMPARE(pair.socket.Send(block), 0);
  QByteArray received;
  QVERIFY(WaitFor([&] {
    received += pair.peer->readAll();
    return received.size() == 2 * block.size();
  }));
  QCOMPARE(pair.socket.Send("x"), 0);
  pair.socket.SetAction(SocketAction::Close);
  // A closed socket answers differently from a full one, so a caller does not wait for a SendReady
  // that will not come.
  QCOMPARE(pair.socket.Send("x"), Socket::kNotConnected);
}

void TestSocket::acceptedConnectionIsTakenOver() {
  Socket listener;
  Socket data;
  data.SetLineMode(true);
  // Port 0 lets the system choose; LocalPort then gives the real number, which the peer needs to
  // connect.
  listener.SetLocalPort(0);
  listener.SetLocalDotAddr(u"127.0.0.1"_s);
  QCOMPARE(listener.SetAction(SocketAction::Listen), 0);
  QVERIFY(listener.IsListening());
  QVERIFY(listener.LocalPort() > 0);
  QCOMPARE(listener.LocalDotAddr(), u"127.0.0.1"_s);
  // Accept hands over only a handle. The second socket takes it and carries the connection, in the
  // line mode set on it beforehand.
  connect(&listener, &Socket::Accept, this, [&](qintptr handle) { data.SetSocketHandle(handle); });
  QList<QByteArray> lines;
  connect(&data, &Socket::Receive, this, [&](const QByteArray& piece) { lines.append(piece); });

  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(listener.LocalPort()));
  QVERIFY(WaitFor([&] { return data.IsConnected(); }));
  peer.write("over the data connection\r\n");
  QVERIFY(WaitFor([&] { return lines.size() == 1; }));
  QCOMPARE(lines[0], QByteArray("over the data connection\r\n"));
  QCOMPARE(data.Send("back\r\n"), 0);
  // "back" with CR and LF is 6 bytes.
  QVERIFY(WaitFor([&] { return peer.bytesAvailable() == 6; }));
  QVERIFY(listener.IsListening());  // it goes on listening
}

void TestSocket::refusedConnectIsReported() {
  // Listening and closing again yields a port number that was free a moment ago, so the connection
  // attempt is refused.
  QTcpServer unused;
  QVERIFY(unused.listen(QHostAddress::LocalHost));
  const quint16 port = unused.serverPort();
  unused.close();
  Socket socket;
  QSignalSpy exceptions(&socket, &Socket::Exception);
  socket.SetRemotePort(port);
  socket.SetRemoteDotAddr(u"127.0.0.1"_s);
  // Starting succeeds even here. The refusal arrives later through events, as one Exception signal
  // and as ConnectFailed.
  QCOMPARE(socket.SetAction(SocketAction::Connect), 0);
  QVERIFY(WaitFor([&] { return socket.ConnectFailed(); }));
  QCOMPARE(exceptions.count(), 1);
  QCOMPARE(exceptions.first().at(0).toInt(), 10061);
  QVERIFY(socket.SetAction(SocketAction::Connect) == 0);  // a new attempt starts clean
  // Checked before any events run, so it is the start of the new attempt that clears the failure.
  QVERIFY(!socket.ConnectFailed());
  // With neither address nor port set, the error comes back from SetAction itself and not through
  // a signal.
  Socket nowhere;
  QCOMPARE(nowhere.SetAction(SocketAction::Connect), Socket::kInvalidArgument);
}

}  // namespace scrivane

// Supplies a QCoreApplication, whose event dispatcher the sockets need; no GUI is involved.
QTEST_GUILESS_MAIN(scrivane::TestSocket)
#include "tst_socket.moc"
