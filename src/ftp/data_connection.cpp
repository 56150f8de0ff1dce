// The data connection: the listener's Accept hands the server's connection
// to dsSocket2(1), whose received pieces go where the pending command wants
// them: a download into the transfer file byte for byte, in the pieces the
// socket reads, a listing line by line into the remote list, anything else
// into the transcript.

#include "ftp/ftp_client.h"

#include "common/owner_only_file.h"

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

// Pieces of a download gather here up to this size before they go to the
// file: one write per piece would cost more than the piece itself.
constexpr qsizetype kTransferWriteSize = 256 * 1024;

}  // namespace

void FtpClient::dsSocket2_Accept(int index, qintptr socketId) {
  WriteDebugLog(HandlerName(index, u"_Accept"));
  AddStatus(u"Accept request received\r\n"_s);
  if (!AcceptsDataConnection(socketId)) return;
  session_.BytesReceived = 0;
  Socket& data = dsSocket2[1];
  // A download is taken in large pieces, its line ends as they come; only
  // what is read line by line (a listing) needs the lines cut apart.
  data.SetLineMode(!session_.BinaryTransfer && !IsPendingVerb("RETR"_L1));
  data.SetEolChar(10);
  data.SetSocketHandle(socketId);
  AddStatus(u"Data connection established: "_s + QString::number(socketId) + u"\r\n"_s);
  // Opened now, so that an empty download still gives an (empty) file.
  if (IsPendingVerb("RETR"_L1) && !session_.TransferFile) OpenTransferFile();
}

// Only the server may connect, and once per data command: a connection from
// elsewhere could replace its data. The listener closes once it has taken one.
bool FtpClient::AcceptsDataConnection(qintptr socketId) {
  const QString peer = Socket::PeerDotAddrOf(socketId);
  const QString server = dsSocket1.PeerDotAddr();
  if (peer.isEmpty() || peer != server) {
    AddStatus(u"Data connection from "_s + (peer.isEmpty() ? u"an unknown address"_s : peer) +
              u" refused: only the server may connect.\r\n"_s);
    return false;
  }
  dsSocket2[0].SetAction(SocketAction::Close);
  return true;
}

void FtpClient::dsSocket2_Receive(int index, const QByteArray& data) {
  SetReceiveLamp(true);
  if (log_.Enabled()) {
    WriteDebugLog(u"RD: "_s + SignedText(data.size()) + u" bytes. First 10 = "_s + DecodeWireText(data.left(10)));
  }
  const bool download = IsPendingVerb("RETR"_L1);
  if (download) {
    if (!session_.TransferFile) OpenTransferFile();
    WriteTransferFile(data);
  } else if (IsPendingVerb("LIST"_L1)) {
    AddListingLine(DecodeWireText(data));
  } else {
    AddStatus(DecodeWireText(data));
  }
  session_.BytesReceived += data.size();
  // Between the lines of one arrival the lamp and a download's counter
  // would only flicker (a document has lines by the thousand); both show
  // where the arrival ends.
  const bool arrivalEnds = !dsSocket2[index].HasPendingPiece();
  if (!download || arrivalEnds) view_.SetByteCounter(QString::number(session_.BytesReceived));
  if (arrivalEnds) SetReceiveLamp(false);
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
  session_.TransferBuffer.clear();
  // Unbuffered: the pieces are gathered in TransferBuffer instead.
  if (!OpenOwnerOnly(*file, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    FailTransferFile(u"opened: "_s + file->errorString());
    return;
  }
  session_.TransferFile = std::move(file);
}

void FtpClient::WriteTransferFile(const QByteArray& data) {
  if (!session_.TransferFile) return;
  session_.TransferBuffer.append(data);
  if (session_.TransferBuffer.size() >= kTransferWriteSize) FlushTransferBuffer();
}

// False when the file could not take the gathered pieces (it has failed).
bool FtpClient::FlushTransferBuffer() {
  QFile* file = session_.TransferFile.get();
  const QByteArray& buffer = session_.TransferBuffer;
  const bool written = buffer.isEmpty() || file->write(buffer) == buffer.size();
  session_.TransferBuffer.clear();
  if (!written) FailTransferFile(u"written: "_s + file->errorString());
  return written;
}

void FtpClient::CloseTransferFile() {
  if (!session_.TransferFile) return;
  if (!FlushTransferBuffer()) return;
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
  session_.TransferBuffer.clear();
  session_.LocalTransferError = u"The transfer file "_s + session_.TransferPath + u" could not be "_s + what;
  AddStatus(session_.LocalTransferError + u"\r\n"_s);
}

}  // namespace scrivane
