#include "ftp/listing_lines.h"

namespace scrivane {

QList<QByteArray> ListingLines::Add(QByteArrayView piece) {
  QList<QByteArray> lines;
  qsizetype from = 0;
  for (qsizetype end = piece.indexOf('\n'); end >= 0; end = piece.indexOf('\n', from)) {
    if (rest_.isEmpty()) {
      lines.append(piece.sliced(from, end + 1 - from).toByteArray());
    } else {
      rest_.append(piece.sliced(from, end + 1 - from));
      lines.append(std::move(rest_));
      rest_.clear();
    }
    from = end + 1;
  }
  rest_.append(piece.sliced(from));
  return lines;
}

QByteArray ListingLines::TakeRest() {
  QByteArray rest = std::move(rest_);
  rest_.clear();
  return rest;
}

}  // namespace scrivane
