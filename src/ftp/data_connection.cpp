// The data connection: the listener's Accept hands the server's connection
// to dsSocket2(1), whose received pieces go where the command it serves
// wants them, decided at the accept: a download into the transfer file byte
// for byte, in the pieces the socket reads, a listing line by line into the
// remote list, anything else into the transcript. An upload is sent here,
// and a download's final reply waits here for the connection's end.

#include "ftp/ftp_client.h"

#include "common/owner_only_file.h"

#include "ftp/ftp_view.h"
#include "ftp/listing_parser.h"
#include "ftp/status_transcript.h"
#include "ftp/wire_format.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

QString HandlerName(int index, const char16_t* event) {
  return u"dsSocket2("_s + QString::number(index) + u')' + QString::fromUtf16(event);
}

// Pieces of a download gather here up to this size before they go to the
// file: one write per piece would cost more than the piece itself.
constexpr qsizetype kTransferWriteSize = 256 * 1024;

// An ASCII upload is sent in pieces of this size: fewer, larger sends cost
// less than the binary ChunkSize.
constexpr qint64 kTextUploadPiece = 256 * 1024;

}  // namespace

bool FtpClient::IsPendingVerb(QLatin1StringView verb) const {
  return session_.PendingCommand.left(4).toUpper() == verb;
}

DataListener FtpClient::Listen() {
  Socket& listener = dsSocket2[0];
  listener.SetAction(SocketAction::Close);
  // The server reaches us where it sees the control connection come from.
  const QString address = dsSocket1.LocalDotAddr();
  if (!IsDottedQuad(address)) return {{}, 0, u"there is no connection to the server."_s};
  listener.SetLocalPort(0);
  listener.SetLocalDotAddr(address);
  if (listener.SetAction(SocketAction::Listen) != 0) return {{}, 0, listener.LastErrorDescription()};
  return {address, listener.LocalPort(), {}};
}

void FtpClient::dsSocket2_Accept(int index, qintptr socketId) {
  WriteDebugLog(HandlerName(index, u"_Accept"));
  AddStatus(u"Accept request received\r\n"_s);
  if (!AcceptsDataConnection(socketId)) return;
  session_.BytesReceived = 0;
  dataUse_ = IsPendingVerb("RETR"_L1)   ? DataUse::Download
             : IsPendingVerb("LIST"_L1) ? DataUse::Listing
                                        : DataUse::Other;
  Socket& data = dsSocket2[1];
  // A download and a listing are taken in large pieces: a download keeps
  // its line ends as they come, a listing is cut into lines here.
  data.SetLineMode(!session_.BinaryTransfer && dataUse_ == DataUse::Other);
  data.SetEolChar(10);
  data.SetSocketHandle(socketId);
  listingLines_.Clear();
  AddStatus(u"Data connection established: "_s + QString::number(socketId) + u"\r\n"_s);
  // Opened now, so that an empty download still gives an (empty) file.
  if (dataUse_ == DataUse::Download && !session_.TransferFile) OpenTransferFile();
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
  receiveLamp_.Set(true);
  if (log_.Enabled()) {
    WriteDebugLog(u"RD: "_s + SignedText(data.size()) + u" bytes. First 10 = "_s + DecodeWireText(data.left(10)));
  }
  switch (dataUse_) {
    case DataUse::Download:
      if (!session_.TransferFile) OpenTransferFile();
      WriteTransferFile(data);
      break;
    case DataUse::Listing: listingLines_.Add(data, [this](QByteArrayView line) { AddListingLine(line); }); break;
    case DataUse::Other: AddStatus(DecodeWireText(data)); break;
  }
  session_.BytesReceived += data.size();
  // Between the pieces of one arrival the lamp, the counter and the list
  // would only flicker (a listing has lines by the thousand): they show
  // where the arrival ends, the listing's entries in one batch.
  if (dsSocket2[index].HasPendingPiece()) return;
  ShowListedEntriesSoon();
  view_.SetByteCounter(QString::number(session_.BytesReceived));
  receiveLamp_.Set(false);
}

void FtpClient::dsSocket2_Close(int index) {
  WriteDebugLog(HandlerName(index, u"_Close"));
  AddStatus(u"Connection Closed. Total bytes received = "_s + QString::number(session_.BytesReceived) + u"\r\n"_s);
  if (dataUse_ == DataUse::Listing) {
    // A last line without a line end.
    if (const QByteArray rest = listingLines_.TakeRest(); !rest.isEmpty()) AddListingLine(rest);
    ShowListedEntries();
  }
  if (dataUse_ == DataUse::Download) CheckDownloadLength();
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

// A download's 226 goes to the waiter only once the data connection has
// closed and with it the transfer file.
bool FtpClient::AwaitDownloadEnd() {
  if (!IsPendingVerb("RETR"_L1)) return true;
  const WaitEnd end = WaitUntil(
      [this] { return session_.BytesReceived == -1 || (!dsSocket2[1].IsConnected() && !dsSocket2[0].IsListening()); });
  if (end != WaitEnd::Done) return false;
  if (session_.BytesReceived != -1 && session_.LocalTransferError.isEmpty())
    session_.LocalTransferError = u"The download was cut off before its end."_s;
  return true;
}

// The file goes over the data connection, which is then closed; the
// server's own final reply to the STOR ends the wait.
void FtpClient::Upload() {
  const unsigned failures = failures_;
  Socket& data = dsSocket2[1];
  // The server may connect before its reply has been handled, or after.
  if (WaitUntil([&] { return data.IsConnected() || !dsSocket2[0].IsListening(); }) != WaitEnd::Done) return;
  if (!data.IsConnected()) {
    AddStatus(u"The server did not open the data connection."_s + u"\r\n"_s);
    return;
  }
  QFile file(session_.TransferPath);
  if (!file.open(QIODevice::ReadOnly)) {
    AddStatus(kBadFileName + u"\r\n"_s);
    session_.LocalTransferError = kBadFileName;
    CloseDataConnection();
    return;
  }
  AddStatus(u"Sending "_s + SignedText(file.size()) + u" bytes"_s + u"\r\n"_s);
  if (SendUploadFile(file)) {
    AddStatus(u"File Sent"_s + u"\r\n"_s);
  } else if (failures_ == failures && session_.LocalTransferError.isEmpty()) {
    session_.LocalTransferError = u"The upload was cut off before its end."_s;
    AddStatus(session_.LocalTransferError + u"\r\n"_s);
  }
  file.close();
  CloseDataConnection();
}

// The file goes out as it stands, in ASCII as in binary: its line ends are
// those the download brought (the edit box keeps them), which is what the
// server turns back into its own file, converting or not. Never more than
// a piece of the file in memory.
bool FtpClient::SendUploadFile(QFile& file) {
  Socket& data = dsSocket2[1];
  const qint64 pieceSize = session_.BinaryTransfer ? session_.ChunkSize : kTextUploadPiece;
  for (;;) {
    const QByteArray piece = file.read(pieceSize);
    if (piece.isEmpty()) break;
    if (!SendData(data, piece)) return false;
  }
  if (file.error() != QFileDevice::NoError) {
    session_.LocalTransferError = u"The file to upload could not be read: "_s + file.errorString();
    AddStatus(session_.LocalTransferError + u"\r\n"_s);
    return false;
  }
  return true;
}

void FtpClient::AddListingLine(QByteArrayView line) {
  // One CR LF, LF or CR, as StripCRLF takes it from a text.
  if (line.endsWith("\r\n")) line.chop(2);
  else if (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  std::optional<ListedEntry> listed = ParseListingLine(DecodeWireText(line));
  if (!listed) return;
  if (listed->size) listedSizes_.append({listed->entry.text, *listed->size});
  QList<RemoteEntry>& batch = listed->entry.kind == RemoteEntryKind::Directory ? listedDirectories_ : listedOthers_;
  batch.append(std::move(listed->entry));
}

// Each batch makes the list lay out all its entries anew: while a long
// listing streams in, the arrivals of a moment are shown together.
void FtpClient::ShowListedEntriesSoon() {
  if (showTimer_.isActive()) return;
  const qint64 waited = lastShown_.isValid() ? lastShown_.elapsed() : kShowInterval.count();
  if (waited >= kShowInterval.count()) ShowListedEntries();
  else showTimer_.start(kShowInterval - std::chrono::milliseconds(waited));
}

// The n-th directory of a listing goes to position n, ahead of the parent
// placeholder; everything else to the end, all in the listing's order.
void FtpClient::ShowListedEntries() {
  showTimer_.stop();
  if (listedDirectories_.isEmpty() && listedOthers_.isEmpty()) return;
  lastShown_.start();
  const int directories = static_cast<int>(listedDirectories_.size());
  view_.AddRemoteEntries(directoryCount_ + 1, std::exchange(listedDirectories_, {}), std::exchange(listedOthers_, {}));
  directoryCount_ += directories;
}

// A download of a file whose size the listing gave must bring that many
// bytes at least (an ASCII transfer can only add line-end bytes): fewer
// means the connection was cut, and the file is not taken as the whole.
void FtpClient::CheckDownloadLength() {
  if (!session_.LocalTransferError.isEmpty()) return;
  const QString name = session_.PendingCommand.mid(5);
  const auto listed = std::find_if(listedSizes_.cbegin(), listedSizes_.cend(),
                                   [&](const std::pair<QString, qint64>& file) { return file.first == name; });
  if (listed == listedSizes_.cend() || session_.BytesReceived >= listed->second) return;
  session_.LocalTransferError = u"The download of "_s + name + u" ended after "_s +
                                QString::number(session_.BytesReceived) + u" of its "_s +
                                QString::number(listed->second) + u" bytes."_s;
  AddStatus(session_.LocalTransferError + u"\r\n"_s);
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
