/*
 * Rewrites line ends while carrying undecided CRs from one Convert call to the next, since only
 * the byte after them settles their meaning. Finish must follow the last piece, or trailing CRs
 * are lost.
 */
#include "ftp/line_end_converter.h"

namespace scrivane {

namespace {
constexpr char kCR = '\r';
constexpr char kLF = '\n';

void AppendLineEnds(QByteArray& out, int count) {
  for (; count > 0; --count) out.append("\r\n", 2);
}
}  // namespace

QByteArray LineEndConverter::Convert(QByteArrayView piece) {
  QByteArray out;
  out.reserve(piece.size() + piece.size() / 8 + 4);
  const char* p = piece.data();
  const qsizetype n = piece.size();
  for (qsizetype i = 0; i < n;) {
    const char c = p[i];
    if (c == kCR) {
      if (heldCRs_ == 2) AppendLineEnds(out, 1);  // the first of three CRs stood alone
      else ++heldCRs_;
      ++i;
    } else if (c == kLF) {
      // Zero, one or two held CRs merge with this LF into one line end.
      AppendLineEnds(out, 1);
      heldCRs_ = 0;
      ++i;
    } else {
      // No LF came, so each held CR ends a line.
      AppendLineEnds(out, heldCRs_);
      heldCRs_ = 0;
      qsizetype end = i;
      while (end < n && p[end] != kCR && p[end] != kLF) ++end;
      out.append(p + i, end - i);
      i = end;
    }
  }
  return out;
}

QByteArray LineEndConverter::Finish() {
  QByteArray out;
  AppendLineEnds(out, heldCRs_);
  heldCRs_ = 0;
  return out;
}

}  // namespace scrivane
