#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace scrivane {

// Turns a text file into what an ASCII upload sends: every line end of the
// file (CR LF, a lone LF or a lone CR) becomes CR LF, and a last line
// without a line end goes out as it stands, so that a file downloaded in
// ASCII mode and sent back arrives as it was. CR CR LF also counts as one
// line end: a server that converts strictly sends a CR LF of its file that
// way. The file may be fed in pieces of any size.
class LineEndConverter {
 public:
  QByteArray Convert(QByteArrayView piece);
  // What is still held back at the end of the file.
  QByteArray Finish();

 private:
  int heldCRs_ = 0;  // CRs at the end of the last piece, not yet decided
};

}  // namespace scrivane
