#pragma once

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
// line in between belongs to it. Any other line is a reply by itself.
class ReplyAssembler {
 public:
  // The reply that this line completes; nothing while one is still open.
  std::optional<Reply> Add(const QString& line);
  void Reset();

 private:
  QString openCode_;  // the three digits of the reply being joined
  QString lines_;
};

}  // namespace scrivane
