/*
 * Turns text that arrives in pieces into text where each line end is a single separator character:
 * U+2029 where a block ends, U+2028 inside a block. Convert scans for line ends, AppendRun copies
 * the characters between them and cuts long lines, and AppendLineEnd writes the separator and
 * marks the line ends that differ from the usual one. Line and block lengths, the document
 * position and unfinished characters carry over between calls, so one object must get a document's
 * pieces in order, the final one with last set.
 */
#include "platform/document_lines.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scrivane {

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kFrameStart = 0xFDD0;
constexpr char16_t kFrameEnd = 0xFDD1;

// Only these characters can start a line end.
inline bool MayEndALine(char16_t c) {
  // Each pair differs only in its lowest bit, so c | 1 takes both 0x2028 and 0x2029 to 0x2029, and
  // both frame marks to 0xFDD1.
  return c <= u'\r' ? c == u'\n' || c == u'\r' : (c | 1) == kParagraphSeparator || (c | 1) == kFrameEnd;
}

// The first character from `p` on that may end a line, or `end`; eight
// characters at a time where the processor can.
const char16_t* NextMayEndALine(const char16_t* p, const char16_t* const end) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi16(static_cast<short>(u'\n'));
  const __m128i cr = _mm_set1_epi16(static_cast<short>(u'\r'));
  const __m128i one = _mm_set1_epi16(1);
  const __m128i separators = _mm_set1_epi16(static_cast<short>(kParagraphSeparator));
  const __m128i frameMarks = _mm_set1_epi16(static_cast<short>(kFrameEnd));
  for (; end - p >= 8; p += 8) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i pairs = _mm_or_si128(c, one);  // as MayEndALine's c | 1
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(c, lf), _mm_cmpeq_epi16(c, cr)),
                     _mm_or_si128(_mm_cmpeq_epi16(pairs, separators), _mm_cmpeq_epi16(pairs, frameMarks)));
    const int mask = _mm_movemask_epi8(hits);
    // The mask has two bits for each character, hence the halving: a hit in the fourth character
    // sets bits 6 and 7, and 6 / 2 gives p + 3.
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
  }
#endif
  while (p < end && !MayEndALine(*p)) ++p;
  return p;
}

// The line end a piece has most of (the first of equals); none when it has none.
std::optional<LineEnd> MostUsed(QStringView piece) {
  std::array<qsizetype, static_cast<size_t>(LineEnd::Cut) + 1> counts{};
  std::optional<LineEnd> first;
  const char16_t* p = piece.utf16();
  const char16_t* const end = p + piece.size();
  while ((p = NextMayEndALine(p, end)) < end) {
    int length = 0;
    const std::optional<LineEnd> lineEnd = LineEndAt(p, end, length);
    if (!lineEnd) {
      ++p;
      continue;
    }
    if (!first) first = lineEnd;
    ++counts[static_cast<size_t>(*lineEnd)];
    p += length;
  }
  // Starting from the first line end and replacing it only on a higher count settles ties: one LF
  // followed by one CR LF stays LF.
  std::optional<LineEnd> most = first;
  for (size_t i = 0; i < counts.size(); ++i)
    if (most && counts[i] > counts[static_cast<size_t>(*most)]) most = static_cast<LineEnd>(i);
  return most;
}

}  // namespace

QStringView LineEndText(LineEnd end) {
  static constexpr char16_t lf[] = u"\n", crLf[] = u"\r\n", cr[] = u"\r", crCrLf[] = u"\r\r\n";
  static constexpr char16_t paragraph[] = {kParagraphSeparator, 0}, line[] = {kLineSeparator, 0},
                            frameStart[] = {kFrameStart, 0}, frameEnd[] = {kFrameEnd, 0};
  switch (end) {
    case LineEnd::Lf: return lf;
    case LineEnd::CrLf: return crLf;
    case LineEnd::Cr: return cr;
    case LineEnd::CrCrLf: return crCrLf;
    case LineEnd::ParagraphSeparator: return paragraph;
    case LineEnd::LineSeparator: return line;
    case LineEnd::FrameStart: return frameStart;
    case LineEnd::FrameEnd: return frameEnd;
    // A cut stands for no character of the source text, so it gives nothing back.
    case LineEnd::Cut: return QStringView();
  }
  return lf;
}

std::optional<LineEnd> LineEndAt(const char16_t* p, const char16_t* end, int& length) {
  length = 1;
  switch (*p) {
    case u'\r':
      if (p + 1 < end && p[1] == u'\n') {
        length = 2;
        return LineEnd::CrLf;
      }
      // Needs all three characters: in CR CR CR LF the first CR is a line end of its own and the
      // other three make one CR CR LF.
      if (p + 2 < end && p[1] == u'\r' && p[2] == u'\n') {
        length = 3;
        return LineEnd::CrCrLf;
      }
      return LineEnd::Cr;
    case u'\n': return LineEnd::Lf;
    case kParagraphSeparator: return LineEnd::ParagraphSeparator;
    case kLineSeparator: return LineEnd::LineSeparator;
    case kFrameStart: return LineEnd::FrameStart;
    case kFrameEnd: return LineEnd::FrameEnd;
    default: length = 0; return std::nullopt;
  }
}

DocumentLines::DocumentLines(int position, std::optional<LineEnd> usual) : position_(position), usual_(usual) {}

void DocumentLines::Convert(QStringView piece, bool last, QString& out, std::vector<MarkedLineEnd>& marked) {
  // Declared out here because piece may go on pointing into it until the end of the call.
  QString joined;
  if (!held_.isEmpty()) {
    joined = held_;
    joined.append(piece);
    held_.clear();
    piece = joined;
  }
  // A pair of surrogates split by the end of a piece waits for its second
  // half, so that no cut can come between them.
  QChar highSurrogate;
  if (!last && !piece.isEmpty() && piece.back().isHighSurrogate()) {
    highSurrogate = piece.back();
    piece.chop(1);
  }
  // Settled once, by the first piece that has a line end, and kept for all later ones.
  if (!usual_) usual_ = MostUsed(piece);
  outStart_ = out.size();
  out.reserve(out.size() + piece.size() + piece.size() / kLongLine + 1);
  const char16_t* p = piece.utf16();
  const char16_t* const end = p + piece.size();
  while (p < end) {
    const char16_t* const run = p;
    p = NextMayEndALine(p, end);
    AppendRun(run, p, out, marked);
    if (p == end) break;
    int length = 0;
    const LineEnd lineEnd = LineEndAt(p, end, length).value_or(LineEnd::Lf);  // one starts at every such p
    // A CR at the end may start a CR LF or CR CR LF.
    if (!last && lineEnd == LineEnd::Cr && (p + 1 == end || (p[1] == u'\r' && p + 2 == end))) {
      // Waits for the next piece, which gets it put in front: "a" CR CR, then LF, ends one line
      // with CR CR LF, not three lines. An empty last piece is enough to release it.
      held_ = piece.sliced(p - piece.utf16()).toString();
      break;
    }
    AppendLineEnd(lineEnd, out, marked);
    p += length;
  }
  // Appended after any CR held above, so that the held characters keep their order.
  if (!highSurrogate.isNull()) held_.append(highSurrogate);
  position_ += static_cast<int>(out.size() - outStart_);
}

// Characters of one line; a line that grows too long is cut.
void DocumentLines::AppendRun(const char16_t* from, const char16_t* to, QString& out,
                              std::vector<MarkedLineEnd>& marked) {
  while (from < to) {
    // lineLength_ counts from earlier pieces too, so n is 0 when the line is already full; the cut
    // below then resets it and the loop goes on. A full line followed by its own line end is not
    // cut.
    qsizetype n = std::min<qsizetype>(to - from, kLongLine - lineLength_);
    if (n < to - from && n > 0 && QChar::isHighSurrogate(from[n - 1])) --n;  // never inside a pair
    out.append(reinterpret_cast<const QChar*>(from), n);
    from += n;
    lineLength_ += n;
    blockLength_ += n;
    if (from < to) AppendLineEnd(LineEnd::Cut, out, marked);
  }
}

void DocumentLines::AppendLineEnd(LineEnd end, QString& out, std::vector<MarkedLineEnd>& marked) {
  // The increment stands on the left of the || so that it happens for every line, cut ones
  // included.
  const bool endsBlock = ++linesInBlock_ >= kLinesPerBlock || blockLength_ >= kBlockLength;
  if (endsBlock) {
    out.append(QChar(kParagraphSeparator));
    linesInBlock_ = 0;
    blockLength_ = 0;
  } else {
    out.append(QChar(kLineSeparator));
    ++blockLength_;
  }
  lineLength_ = 0;
  // The separator is already in out, hence the - 1: with position_ 100, outStart_ 0 and "ab" plus
  // separator in out, the mark is at 102. MostUsed never yields Cut, so a usual line end it chose
  // leaves every cut marked.
  if (end != usual_) marked.push_back({position_ + static_cast<int>(out.size() - outStart_ - 1), end});
}

}  // namespace scrivane
