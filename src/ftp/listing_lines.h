#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace scrivane {

// Cuts the bytes of a listing's data connection into lines, however the
// pieces fall: a line (or a character) split across two pieces is kept
// until its end has come, so every line is decoded whole.
class ListingLines {
 public:
  // The lines that `piece` completes, each with its line end.
  QList<QByteArray> Add(QByteArrayView piece);
  // The last line when the connection ended without a line end after it.
  QByteArray TakeRest();
  void Clear() { rest_.clear(); }

 private:
  QByteArray rest_;
};

}  // namespace scrivane
