#pragma once

#include "ftp/command_queue.h"
#include "ftp/control_connection.h"
#include "ftp/data_connection.h"
#include "ftp/debug_log.h"
#include "ftp/ftp_session.h"
#include "ftp/listing_lines.h"
#include "ftp/receive_lamp.h"
#include "ftp/remote_entry.h"
#include "ftp/reply_state_machine.h"
#include "platform/program_folder.h"
#include "platform/socket.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace scrivane {

class FtpView;

// The FTP client: the hidden socket window frmFTP with its sockets and
// their events, the FTPSession state, and the operations the rest of the
// program calls. Every data connection is active: the client listens and
// sends PORT, the server connects. The port is always 21.
//
// The conversation on the control connection is the reply state machine's
// (reply_state_machine.h): it keeps the commands sent in order, and each
// final reply answers the oldest one still waiting. Each SendFTPCommand and
// each Login is an operation: WaitForReply waits for the final reply of the
// operation begun last, and ErrorFlag then tells how that operation ended.
// The client around the machine holds the sockets, sends its lines, runs
// the data connection it asks for, and does all the waiting.
//
// The operations wait by dispatching events, so socket events and user
// commands run inside them; every wait goes through WaitUntil, which the
// sockets and timers wake. Every wait ends: on its reply, or with a failure
// (code kFailedWait, ErrorFlag set, a plain line in the transcript) when
// the control connection closes, a send fails, a data connection cannot be
// set up, the upload's file is missing, or neither connection has carried
// anything for IdleLimit(). IsWaiting() tells callers to refuse a second
// operation while one waits.
//
// Texts at this interface are as the user reads them; see wire_format.h for
// what goes over the wire.
class FtpClient : private ControlConnection, private DataConnection {
 public:
  // What a wait returns when it ended without a reply from the server.
  static constexpr int kFailedWait = scrivane::kFailedWait;
  static constexpr int kPort = 21;
  static inline const QString kBadFileName = QStringLiteral("Bad File Name. Transfer Aborted");

  // The socket window's load. folder: where "ERRORLOG.TXT" goes; arguments:
  // the command-line arguments after the program's name (for "/D").
  FtpClient(FtpView& view, const ProgramFolder& folder, const QStringList& arguments);
  FtpClient(const FtpClient&) = delete;
  FtpClient& operator=(const FtpClient&) = delete;

  // The socket window's unload: closes the control and data connections.
  void Unload();

  // The command layer. A command holding a control character is not sent:
  // the operation fails at once.
  void SendFTPCommand(const QString& command, bool binary = false, const QString& localPath = QString());
  int WaitForReply();
  bool Login(const QString& host, const QString& user, const QString& password, int seconds);
  // 0 when the server confirmed the upload; else the code, and errorText
  // gets what the server (or the client) said.
  int PutFile(const QString& localPath, const QString& remotePath, QString& errorText);
  void CloseDataConnection() override;

  bool ErrorFlag() const { return replyMachine_.ErrorFlag(); }
  void SetErrorFlag(bool on) { replyMachine_.SetErrorFlag(on); }
  int DirectoryCount() const { return directoryCount_; }
  void SetDirectoryCount(int count) { directoryCount_ = count; }
  // The remote list reset: DirectoryCount 0, the list emptied, the parent
  // placeholder appended.
  void ResetRemoteList() override;

  void AddStatus(const QString& text);
  void WriteDebugLog(const QString& text);

  // An operation is inside one of the client's waits.
  bool IsWaiting() const { return waitDepth_ > 0; }
  std::chrono::milliseconds IdleLimit() const { return idleLimit_; }
  void SetIdleLimit(std::chrono::milliseconds limit) { idleLimit_ = limit; }

  const FTPSession& Session() const { return session_; }

  // The socket primitives.
  int SocketConnect(Socket& socket, int port, const QString& host, int seconds);
  void SocketDisconnect(Socket& socket);
  // false when the data could not be sent whole (the reason is logged).
  bool SendData(Socket& socket, const QByteArray& data);

  Socket dsSocket1;     // the control connection
  Socket dsSocket2[2];  // 0: the data listener; 1: the data connection

 private:
  // Control socket events.
  void dsSocket1_Connect();
  void dsSocket1_Receive(const QByteArray& data);
  void dsSocket1_SendReady();
  void dsSocket1_Close();
  void dsSocket1_Exception(int errorCode, const QString& errorDescription);

  // The control connection of the reply state machine (socket_primitives.cpp).
  bool SendLine(const QByteArray& line, QString& failure) override;
  void Disconnect() override;

  // The data connection (data_connection.cpp). What it carries is decided
  // once, when the server's connection is accepted, by the command it
  // serves: a download goes into the transfer file, a listing into the
  // remote list, anything else into the transcript.
  enum class DataUse { Download, Listing, Other };
  DataListener Listen() override;
  void Upload() override;
  bool SendUploadFile(QFile& file);
  bool AwaitDownloadEnd() override;
  // The pending command's first four characters, upper-cased, are `verb`.
  bool IsPendingVerb(QLatin1StringView verb) const;
  void dsSocket2_Accept(int index, qintptr socketId);
  bool AcceptsDataConnection(qintptr socketId);
  void dsSocket2_Receive(int index, const QByteArray& data);
  void dsSocket2_Close(int index);
  void dsSocket2_SendReady(int index);
  void dsSocket2_Exception(int index, int errorCode, const QString& errorDescription);
  void OpenTransferFile();
  void WriteTransferFile(const QByteArray& data);
  bool FlushTransferBuffer();
  void CloseTransferFile();
  void FailTransferFile(const QString& what);
  void AddListingLine(QByteArrayView line);
  void ShowListedEntriesSoon();
  void ShowListedEntries();
  void CheckDownloadLength();

  // The one wait: dispatches events until done() holds, woken by the
  // sockets and timers. A wait with a deadline ends there; one without ends
  // at the idle limit.
  using Clock = std::chrono::steady_clock;
  enum class WaitEnd { Done, Failed, Deadline };
  WaitEnd WaitUntil(const std::function<bool()>& done, std::optional<Clock::time_point> deadline = std::nullopt);
  void FailIdle();
  // Ends every wait and every open operation with kFailedWait, ErrorFlag
  // and the message.
  void Fail(const QString& message);
  void NoteTraffic();

  FtpView& view_;
  DebugLog log_;
  FTPSession session_;
  ReceiveLamp receiveLamp_;
  ReplyStateMachine replyMachine_;
  DataUse dataUse_ = DataUse::Other;  // of the open data connection
  int directoryCount_ = 0;
  // The listing's lines so far, its entries not yet shown, and the sizes
  // it gave for the plain files of the listed directory.
  ListingLines listingLines_;
  QList<RemoteEntry> listedDirectories_;
  QList<RemoteEntry> listedOthers_;
  QList<std::pair<QString, qint64>> listedSizes_;  // looked up once per download
  static constexpr std::chrono::milliseconds kShowInterval{100};
  QTimer showTimer_;
  QElapsedTimer lastShown_;

  int waitDepth_ = 0;
  unsigned failures_ = 0;  // counts Fail calls, so that waits see one
  std::chrono::milliseconds idleLimit_{60000};
  Clock::time_point lastTraffic_;

  friend class WaitScope;
};

}  // namespace scrivane
