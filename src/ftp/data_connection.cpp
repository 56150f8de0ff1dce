// The data connection: the listener's Accept hands each connection to
// dsSocket2(1), whose received pieces go where the pending command wants
// them: a download into the transfer file byte for byte, a listing into the
// remote list, anything else into the transcript.

#include "ftp/ftp_client.h"

#include "ftp/ftp_view.h"
#include "ftp/listing_parser.h"
#include "ftp/status_transcript.h"
#include "ftp/wire_text.h"

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

QString HandlerName(int index, const char16_t* event) {
  return u"dsSocket2("_s + QString::number(index) + u')' + QString::fromUtf16(event);
}

}  // namespace

void FtpClient::dsSocket2_Accept(int index, qintptr socketId) {
  WriteDebugLog(HandlerName(index, u"_Accept"));
  AddStatus(u"Accept request received\r\n"_s);
  session_.BytesReceived = 0;
  Socket& data = dsSocket2[1];
  data.SetLineMode(!session_.BinaryTransfer);
  data.SetEolChar(10);
  data.SetSocketHandle(socketId);
  AddStatus(u"Data connection established: "_s + QString::number(socketId) + u"\r\n"_s);
  // Opened now, so that an empty download still gives an (empty) file.
  if (session_.PendingCommand.left(4).toUpper() == u"RETR"_s && !session_.TransferFile) OpenTransferFile();
}

void FtpClient::dsSocket2_Receive(int index, const QByteArray& data) {
  SetReceiveLamp(true);
  if (log_.Enabled()) {
    WriteDebugLog(u"RD: "_s + SignedText(data.size()) + u" bytes. First 10 = "_s + DecodeWireText(data.left(10)));
  }
  const QString verb = session_.PendingCommand.left(4).toUpper();
  if (verb == u"RETR"_s) {
    if (!session_.TransferFile) OpenTransferFile();
    WriteTransferFile(data);
  } else if (verb == u"LIST"_s) {
    AddListingLine(DecodeWireText(data));
  } else {
    AddStatus(DecodeWireText(data));
  }
  session_.BytesReceived += data.size();
  view_.SetByteCounter(QString::number(session_.BytesReceived));
  // Between the lines of one arrival the lamp would only flicker.
  if (!dsSocket2[index].HasPendingPiece()) SetReceiveLamp(false);
}

void FtpClient::dsSocket2_Close(int index) {
  WriteDebugLog(HandlerName(index, u"_Close"));
  AddStatus(u"Connection Closed. Total bytes received = "_s + QString::number(session_.BytesReceived) + u"\r\n"_s);
  CloseTransferFile();
  session_.PendingCommand.clear();
  session_.BytesReceived = -1;  // ends the download wait
}

void FtpClient::dsSocket2_SendReady(int index) {
  WriteDebugLog(HandlerName(index, u"_SendReady"));
  session_.SendReadyFlag = true;
}

void FtpClient::dsSocket2_Exception(int index, int errorCode, const QString& errorDescription) {
  WriteDebugLog(HandlerName(index, u"_Exception"));
  AddStatus(u"DSSocket2"_s + QString::number(index) + u") Error"_s + QString::number(errorCode) + u": "_s +
            errorDescription);
}

void FtpClient::AddListingLine(const QString& line) {
  const RemoteEntry entry = ParseListingLine(StripCRLF(line));
  if (entry.kind == RemoteEntryKind::Directory) {
    ++directoryCount_;
    view_.InsertRemoteEntry(directoryCount_, entry.text, entry.kind);
  } else {
    view_.AppendRemoteEntry(entry.text, entry.kind);
  }
}

// The transfer file is written from empty, so that nothing of an earlier,
// longer file can remain. When it cannot be written, the download goes on
// to its end unstored and then fails.
void FtpClient::OpenTransferFile() {
  if (session_.TransferPath.isEmpty() || !session_.LocalTransferError.isEmpty()) return;
  auto file = std::make_unique<QFile>(session_.TransferPath);
  if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    FailTransferFile(u"opened: "_s + file->errorString());
    return;
  }
  session_.TransferFile = std::move(file);
}

void FtpClient::WriteTransferFile(const QByteArray& data) {
  QFile* file = session_.TransferFile.get();
  if (file && file->write(data) != data.size()) FailTransferFile(u"written: "_s + file->errorString());
}

void FtpClient::CloseTransferFile() {
  if (!session_.TransferFile) return;
  QFile* file = session_.TransferFile.get();
  if (!file->flush()) {
    FailTransferFile(u"written: "_s + file->errorString());
    return;
  }
  file->close();
  session_.TransferFile.reset();
}

void FtpClient::FailTransferFile(const QString& what) {
  session_.TransferFile.reset();
  session_.LocalTransferError = u"The transfer file "_s + session_.TransferPath + u" could not be "_s + what;
  AddStatus(session_.LocalTransferError + u"\r\n"_s);
}

}  // namespace scrivane
