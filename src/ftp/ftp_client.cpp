/*
 * Wires the control and data sockets to their handlers and does the waiting for the FTP
 * conversation. Bytes from the control socket go to the reply state machine, which calls back into
 * this object for the connections. Waits dispatch events, so handlers run inside them and report
 * through shared state: failures_ ends waits, and lastTraffic_ postpones the idle limit.
 */
#include "ftp/ftp_client.h"

#include "ftp/ftp_view.h"
#include "ftp/status_transcript.h"
#include "ftp/wait_scope.h"

#include <QCoreApplication>
#include <QTimer>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

// The machine keeps working on this object's session, view, lamp and log; the two *this arguments
// give it the control and the data connection.
FtpClient::FtpClient(FtpView& view, const ProgramFolder& folder, const QStringList& arguments)
    : view_(view),
      log_(folder, arguments),
      receiveLamp_(view),
      replyMachine_(session_, view_, receiveLamp_, log_, *this, *this) {
  session_.ChunkSize = 32000;
  dsSocket1.SetLineMode(true);
  dsSocket1.SetEolChar(10);
  // Gives the idle limit a real starting point; a default time point could make the first wait
  // look long overdue.
  lastTraffic_ = std::chrono::steady_clock::now();
  showTimer_.setSingleShot(true);
  QObject::connect(&showTimer_, &QTimer::timeout, &showTimer_, [this] { ShowListedEntries(); });

  QObject::connect(&dsSocket1, &Socket::Connect, &dsSocket1, [this] { dsSocket1_Connect(); });
  QObject::connect(&dsSocket1, &Socket::Receive, &dsSocket1,
                   [this](const QByteArray& data) { dsSocket1_Receive(data); });
  QObject::connect(&dsSocket1, &Socket::SendReady, &dsSocket1, [this] { dsSocket1_SendReady(); });
  QObject::connect(&dsSocket1, &Socket::Close, &dsSocket1, [this] { dsSocket1_Close(); });
  QObject::connect(&dsSocket1, &Socket::Exception, &dsSocket1,
                   [this](int code, const QString& description) { dsSocket1_Exception(code, description); });
  QObject::connect(&dsSocket1, &Socket::Traffic, &dsSocket1, [this] { NoteTraffic(); });
  // The index is captured by value because the handlers run long after the loop variable is gone.
  for (int index = 0; index < 2; ++index) {
    Socket* socket = &dsSocket2[index];
    QObject::connect(socket, &Socket::Accept, socket,
                     [this, index](qintptr socketId) { dsSocket2_Accept(index, socketId); });
    QObject::connect(socket, &Socket::Receive, socket,
                     [this, index](const QByteArray& data) { dsSocket2_Receive(index, data); });
    QObject::connect(socket, &Socket::Close, socket, [this, index] { dsSocket2_Close(index); });
    QObject::connect(socket, &Socket::SendReady, socket, [this, index] { dsSocket2_SendReady(index); });
    QObject::connect(socket, &Socket::Exception, socket, [this, index](int code, const QString& description) {
      dsSocket2_Exception(index, code, description);
    });
    // Data traffic counts as well, so a long download holds off the idle limit while the control
    // connection is silent.
    QObject::connect(socket, &Socket::Traffic, socket, [this] { NoteTraffic(); });
  }
}

void FtpClient::Unload() {
  SocketDisconnect(dsSocket1);
  CloseDataConnection();
}

void FtpClient::AddStatus(const QString& text) { scrivane::AddStatus(view_, text); }

void FtpClient::WriteDebugLog(const QString& text) { log_.Write(text); }

void FtpClient::ResetRemoteList() {
  directoryCount_ = 0;
  listedSizes_.clear();
  // What arrived before the reset belonged to the list it empties.
  showTimer_.stop();
  listedDirectories_.clear();
  listedOthers_.clear();
  view_.ClearRemoteList();
  view_.AppendRemoteEntry(QString(), RemoteEntryKind::Parent);
}

// Events of the control connection.

void FtpClient::dsSocket1_Connect() {
  WriteDebugLog(u"dsSocket1_Connect"_s);
  session_.SocketConnected = true;
}

void FtpClient::dsSocket1_SendReady() {
  WriteDebugLog(u"dsSocket1_SendReady"_s);
  session_.SendReadyFlag = true;
}

void FtpClient::dsSocket1_Receive(const QByteArray& data) { replyMachine_.Receive(data); }

void FtpClient::dsSocket1_Close() {
  WriteDebugLog(u"dsSocket1_Close"_s);
  replyMachine_.ConnectionClosed();
  session_.SocketConnected = false;
  // No reply can come any more for what is being waited for.
  if (IsWaiting()) Fail(u"The server closed the connection."_s);
}

// Only logs and shows the error; it ends no wait by itself.
void FtpClient::dsSocket1_Exception(int errorCode, const QString& errorDescription) {
  WriteDebugLog(u"dsSocket1_Exception"_s);
  AddStatus(u"DSSocket1 Error"_s + QString::number(errorCode) + u": "_s + errorDescription);
}

// Waits and their failures.

void FtpClient::NoteTraffic() { lastTraffic_ = Clock::now(); }

// Checks for failure before done(), so a wait that sees both reports Failed. Reaching a caller's
// deadline leaves the connection open, whereas reaching the idle limit closes it.
FtpClient::WaitEnd FtpClient::WaitUntil(const std::function<bool()>& done, std::optional<Clock::time_point> deadline) {
  WaitScope wait(*this);
  // Taken before the first dispatch, so that a failure raised during that pass is noticed too.
  const unsigned failures = failures_;
  // What is pending runs first, as on every pass.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // No slot is connected: the timeout merely gives the sleeping event loop a reason to return.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);  // a deadline in seconds is kept to the millisecond
  for (;;) {
    if (failures_ != failures) return WaitEnd::Failed;
    if (done()) return WaitEnd::Done;
    const Clock::time_point now = Clock::now();
    // Worked out anew on each pass because traffic moves it: with a limit of 60 s, bytes arriving
    // at 50 s shift the end to 110 s.
    const Clock::time_point end = deadline ? *deadline : lastTraffic_ + idleLimit_;
    if (now >= end) {
      if (deadline) return WaitEnd::Deadline;
      FailIdle();
      return WaitEnd::Failed;
    }
    // Sleeps until a socket or timer event comes, at the latest until the end.
    wake.start(std::chrono::ceil<std::chrono::milliseconds>(end - now));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void FtpClient::FailIdle() {
  // A reply that comes after this would answer the next command instead.
  SocketDisconnect(dsSocket1);
  // Rounded up as well: a limit of 1500 ms is reported as 2 seconds.
  const qint64 seconds = std::chrono::ceil<std::chrono::seconds>(idleLimit_).count();
  Fail(u"The server sent nothing for "_s + QString::number(seconds) + u" seconds; the connection to it was closed."_s);
}

// Counting instead of setting a flag lets one call end all nested waits, each comparing with its
// own snapshot, while a wait begun later starts unaffected and nothing needs resetting.
void FtpClient::Fail(const QString& message) {
  ++failures_;
  replyMachine_.FailOpenOperations(message);
}

}  // namespace scrivane
