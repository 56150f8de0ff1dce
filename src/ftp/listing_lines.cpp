/*
 * Buffers an unfinished line up to the cap.
 */
#include "ftp/listing_lines.h"

#include <algorithm>

namespace scrivane {

QByteArray ListingLines::TakeRest() {
  QByteArray rest = std::move(rest_);
  // The move alone does not promise an empty rest_.
  rest_.clear();
  return rest;
}

void ListingLines::Keep(QByteArrayView bytes) {
  rest_.append(bytes.first(std::min(bytes.size(), std::max<qsizetype>(0, kKeptBytes - rest_.size()))));
}

}  // namespace scrivane
