#include "ftp/listing_lines.h"

namespace scrivane {

QByteArray ListingLines::TakeRest() {
  QByteArray rest = std::move(rest_);
  rest_.clear();
  return rest;
}

}  // namespace scrivane
