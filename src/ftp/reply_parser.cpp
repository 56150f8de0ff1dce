#include "ftp/reply_parser.h"

#include <algorithm>
#include <limits>

namespace scrivane {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool OpensMultiLineReply(const QString& line) {
  return line.size() > 3 && IsDigit(line[0]) && IsDigit(line[1]) && IsDigit(line[2]) && line[3] == u'-';
}

bool EndsReply(const QString& line, const QString& code) {
  if (!line.startsWith(code)) return false;
  // Returning here keeps line[3] below in range.
  if (line.size() == 3) return true;
  const QChar next = line[3];
  return next == u' ' || next == u'\r' || next == u'\n';
}

}  // namespace

ReplyLine SplitReplyLine(const QString& line) {
  ReplyLine result;
  const qsizetype blank = line.indexOf(u' ');
  if (blank >= 0) result.text = line.mid(blank + 1);
  const qsizetype headLength = blank >= 0 ? blank : line.size();
  int code = 0;
  for (qsizetype i = 0; i < headLength && IsDigit(line[i]); ++i) {
    code = code * 10 + (line[i].unicode() - u'0');
    // Stopping at once keeps a long run of digits from overflowing the int: 40000 gives code 0,
    // with the text kept.
    if (code > std::numeric_limits<int16_t>::max()) return {0, result.text};
  }
  result.code = code;
  return result;
}

std::optional<Reply> ReplyAssembler::Add(const QString& line) {
  if (openCode_.isEmpty()) {
    if (OpensMultiLineReply(line)) {
      openCode_ = line.left(3);
      lines_ = line;
      return std::nullopt;
    }
    const ReplyLine split = SplitReplyLine(line);
    return Reply{split.code, split.text, line};
  }
  if (!EndsReply(line, openCode_)) {
    // The first lines only: none after a gap, where it would seem to follow.
    if (linesLeftOut_ == 0 && lines_.size() + line.size() <= kKeptText) lines_ += line;
    else ++linesLeftOut_;
    return std::nullopt;
  }
  if (linesLeftOut_ > 0) lines_ += QStringLiteral("(%1 lines of this reply left out)\r\n").arg(linesLeftOut_);
  lines_ += line;
  Reply reply{openCode_.toInt(), lines_.mid(4), lines_};
  Reset();
  return reply;
}

void ReplyAssembler::Reset() {
  openCode_.clear();
  lines_.clear();
  linesLeftOut_ = 0;
}

std::optional<QByteArray> ControlLineJoiner::Add(const QByteArray& piece) {
  if (!piece.endsWith('\n')) {
    Keep(piece);
    return std::nullopt;
  }
  if (line_.isEmpty() && piece.size() <= kKeptBytes) return piece;
  // The line end is set aside before the cap applies, so even a truncated line still ends
  // properly.
  const qsizetype lineEnd = piece.endsWith("\r\n") ? 2 : 1;
  Keep(QByteArrayView(piece).chopped(lineEnd));
  QByteArray line = line_ + piece.right(lineEnd);
  line_.clear();
  return line;
}

std::optional<QByteArray> ControlLineJoiner::Flush() {
  if (line_.isEmpty()) return std::nullopt;
  QByteArray line = line_;
  line_.clear();
  return line;
}

void ControlLineJoiner::Reset() { line_.clear(); }

void ControlLineJoiner::Keep(QByteArrayView bytes) {
  // line_ never grows past kKeptBytes, so the count cannot be negative; once full, it takes
  // nothing more.
  line_.append(bytes.first(std::min(bytes.size(), kKeptBytes - line_.size())));
}

}  // namespace scrivane
