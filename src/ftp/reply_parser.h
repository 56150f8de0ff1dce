#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace scrivane {

// One line of the control connection split into reply code and text: the
// code is the number at the start of the text before the first blank (0
// when there is none, or when it does not fit in 16 bits); the text is
// everything after the first blank, line end included.
struct ReplyLine {
  int code = 0;
  QString text;
};
ReplyLine SplitReplyLine(const QString& line);

// A whole reply: its code, its text (for a multi-line reply everything after
// the first line's code and hyphen) and its lines exactly as received.
struct Reply {
  int code = 0;
  QString text;
  QString lines;
};

// Joins the lines of multi-line replies: a first line "nnn-" opens one, and
// it ends with the line that starts with the same code and a blank; every
// line in between belongs to it, however many there are. Any other line is
// a reply by itself. Of a long reply only its first kKeptText characters
// and its end line are kept, with a line saying how many were left out.
class ReplyAssembler {
 public:
  static constexpr qsizetype kKeptText = 16 * 1024;

  // The reply that this line completes; nothing while one is still open.
  std::optional<Reply> Add(const QString& line);
  void Reset();

 private:
  QString openCode_;  // the three digits of the reply being joined
  QString lines_;
  qsizetype linesLeftOut_ = 0;
};

// Joins the pieces of the control connection into whole lines: the socket
// hands a line longer than its largest piece over in several. A line keeps
// its first kKeptBytes bytes and its line end; the rest of it is dropped.
class ControlLineJoiner {
 public:
  static constexpr qsizetype kKeptBytes = 16 * 1024;

  // The line this piece ends; nothing while the line goes on.
  std::optional<QByteArray> Add(const QByteArray& piece);
  // What is left of a line the connection's end cut off.
  std::optional<QByteArray> Flush();
  void Reset();

 private:
  void Keep(QByteArrayView bytes);

  QByteArray line_;
};

}  // namespace scrivane
