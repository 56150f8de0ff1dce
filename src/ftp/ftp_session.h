#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace scrivane {

// The FTP client's state: one record for the whole program, everything
// zero or empty at the start.
struct FTPSession {
  // First four characters, upper-cased, of the command last handled by
  // SendFTPCommand; "TYPE" while a TYPE is outstanding, "PORT" once a PORT
  // has been sent.
  QString LastCommandVerb;
  // The command deferred behind TYPE or PORT; a data command stays here
  // until its data connection closes.
  QString PendingCommand;
  QString TransferPath;  // the local file that RETR writes or STOR reads
  QString LoginUser;
  QString LoginPassword;  // in memory only, never logged
  // The text of the last reply with a code from 300 to 599, or what went
  // wrong on our side.
  QString LastErrorText;
  int ChunkSize = 0;  // largest piece of a binary upload
  bool BinaryTransfer = false;
  bool CurrentType = false;             // the type the server was last told: true binary
  std::unique_ptr<QFile> TransferFile;  // the open local transfer file, if any
  QByteArray TransferBuffer;            // received for it, not yet written
  bool LoggedIn = false;
  // An operation's reply code is not kept here: each outcome is kept once,
  // for its own waiter (command_queue.h).
  // Bytes of the current data connection; -1 once it has closed.
  qint64 BytesReceived = 0;
  bool SocketConnected = false;
  bool SendReadyFlag = false;
  // What went wrong with the local file of the current transfer; the
  // server's final reply then fails instead of succeeding.
  QString LocalTransferError;
};

}  // namespace scrivane
