#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace scrivane {

// The kinds of line end a text can have, as its file gave it. CrCrLf is one
// line end: a server that converts every LF sends a CR LF that way. A file's
// own paragraph and line separators, and the two frame marks, break a line
// in the edit box too, so they count as line ends of their own. Cut is no
// line end: a very long line is shown in parts, joined again in the text.
enum class LineEnd : unsigned char {
  Lf,
  CrLf,
  Cr,
  CrCrLf,
  ParagraphSeparator,
  LineSeparator,
  FrameStart,
  FrameEnd,
  Cut
};

QStringView LineEndText(LineEnd end);

// A line end other than the document's usual one: the document position of
// the separator that stands for it.
struct MarkedLineEnd {
  int position;
  LineEnd end;
};

// The document form of a text: every line end is one separator character,
// the paragraph separator (a block of the document) or, between the lines
// of a block, the line separator. A block holds a few lines at most, and a
// line too long to lay out at once is cut into parts; fewer, smaller blocks
// load fast and keep a keystroke's new layout small, whatever the text.
// The separators whose line end is not the usual one are marked.
//
// The text may come in pieces of any size; a CR at the end of a piece waits
// for the next, which may complete a CR LF, and so does the first half of a
// pair of surrogates.
class DocumentLines {
 public:
  static constexpr int kLinesPerBlock = 16;
  static constexpr qsizetype kBlockLength = 4096;  // characters
  // The longest line shown whole: every character of a line on screen is
  // laid out, however far to the right it lies.
  static constexpr qsizetype kLongLine = 1024;

  // position: where the text goes in the document. usual: the document's
  // line end; when none is given, the first piece with line ends gives the
  // one it has most of.
  DocumentLines(int position, std::optional<LineEnd> usual);

  // Appends the next piece's document form to `out` and its marked line
  // ends to `marked`. last: nothing follows.
  void Convert(QStringView piece, bool last, QString& out, std::vector<MarkedLineEnd>& marked);
  std::optional<LineEnd> Usual() const { return usual_; }

 private:
  void AppendRun(const char16_t* from, const char16_t* to, QString& out, std::vector<MarkedLineEnd>& marked);
  void AppendLineEnd(LineEnd end, QString& out, std::vector<MarkedLineEnd>& marked);

  int position_;  // of out's start
  qsizetype outStart_ = 0;
  std::optional<LineEnd> usual_;
  QString held_;  // CRs at the end of the last piece
  int linesInBlock_ = 0;
  qsizetype blockLength_ = 0;
  qsizetype lineLength_ = 0;
};

// The line end that starts at `p`, split exactly as DocumentLines splits a
// text, and its length in characters; none when no line end starts there.
std::optional<LineEnd> LineEndAt(const char16_t* p, const char16_t* end, int& length);

}  // namespace scrivane
