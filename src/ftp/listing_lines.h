#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace scrivane {

// Cuts the bytes of a listing's data connection into lines, however the
// pieces fall: a line (or a character) split across two pieces is kept
// until its end has come, so every line is decoded whole. Of a line longer
// than any entry's only its first kKeptBytes are kept, so that a server
// that never ends a line cannot fill our memory.
class ListingLines {
 public:
  static constexpr qsizetype kKeptBytes = 64 * 1024;

  // Calls onLine with each line that `piece` completes, line end included.
  template <typename OnLine>
  void Add(QByteArrayView piece, OnLine&& onLine) {
    qsizetype from = 0;
    for (qsizetype end = piece.indexOf('\n'); end >= 0; end = piece.indexOf('\n', from)) {
      const QByteArrayView line = piece.sliced(from, end + 1 - from);
      from = end + 1;
      if (rest_.isEmpty()) {
        onLine(line);
        continue;
      }
      Keep(line);
      onLine(QByteArrayView(rest_));
      rest_.clear();
    }
    Keep(piece.sliced(from));
  }

  // The last line when the connection ended without a line end after it.
  QByteArray TakeRest();
  void Clear() { rest_.clear(); }

 private:
  void Keep(QByteArrayView bytes);

  QByteArray rest_;
};

}  // namespace scrivane
