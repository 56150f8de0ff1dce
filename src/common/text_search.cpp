#include "common/text_search.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace scrivane {
namespace {

bool IsLineEnd(QChar c) {
  const char16_t u = c.unicode();
  return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

// The search text between its line breaks; a CR LF pair is one break.
std::vector<QString> SplitAtLineBreaks(const QString& text) {
  std::vector<QString> pieces;
  if (text.isEmpty()) return pieces;
  QString piece;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece.append(c);
    }
  }
  pieces.push_back(piece);
  return pieces;
}

}  // namespace

TextSearch::TextSearch(QString searchText, int options)
    : pieces_(SplitAtLineBreaks(searchText)),
      caseSensitivity_(options & SearchMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive),
      wholeWord_((options & SearchWholeWord) != 0) {
  for (const QString& piece : pieces_) hitLength_ += piece.size();
  if (!pieces_.empty()) hitLength_ += static_cast<qsizetype>(pieces_.size()) - 1;
  if (caseSensitivity_ == Qt::CaseInsensitive && !pieces_.empty()) chooseAnchor();
}

namespace {

// How often a character of the first piece is likely to stand in a page,
// lower for rarer ones; -1 for one that cannot be an anchor: a letter with
// a form outside ASCII that folds to it (the Kelvin sign to "k", the long s
// to "s", the dotted capital I to "i") or any character beyond ASCII.
int AnchorRank(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 0x80) return -1;
  if (QStringView(u" <>\"=/").contains(c)) return 40;
  if (!c.isLetter()) return 0;
  static constexpr char16_t kByFrequency[] = u"zqjxvbpygfwmucldrhnoate";
  const int at = static_cast<int>(QStringView(kByFrequency).indexOf(c.toLower()));
  return at < 0 ? -1 : 1 + at;
}

}  // namespace

void TextSearch::chooseAnchor() {
  const QString& first = pieces_.front();
  int best = -1;
  for (qsizetype i = 0; i < first.size(); ++i) {
    const int rank = AnchorRank(first.at(i));
    if (rank >= 0 && (best < 0 || rank < best)) {
      best = rank;
      anchorOffset_ = i;
    }
  }
  if (anchorOffset_ < 0) return;
  const QChar c = first.at(anchorOffset_);
  anchorForms_ = {c.toLower(), c.toUpper()};
}

// The next place at or after `from` where a hit may start.
qsizetype TextSearch::nextCandidate(QStringView text, qsizetype from, Candidates& candidates) const {
  const QString& first = pieces_.front();
  if (first.isEmpty()) {
    for (qsizetype i = from; i < text.size(); ++i)
      if (IsLineEnd(text[i])) return i;
    return -1;
  }
  if (anchorOffset_ < 0) return text.indexOf(first, from, caseSensitivity_);
  // Each form of the anchor is searched for exactly, which is many times
  // faster than comparing every character without regard to case.
  const qsizetype anchorFrom = from + anchorOffset_;
  qsizetype nearest = -1;
  for (size_t f = 0; f < anchorForms_.size(); ++f) {
    qsizetype& next = candidates.next[f];
    if (f == 1 && anchorForms_[1] == anchorForms_[0]) break;
    if (next != -1 && next < anchorFrom) next = text.indexOf(anchorForms_[f], anchorFrom, Qt::CaseSensitive);
    if (next >= 0 && (nearest < 0 || next < nearest)) nearest = next;
  }
  return nearest < 0 ? -1 : nearest - anchorOffset_;
}

bool TextSearch::matchesAt(QStringView text, qsizetype at) const {
  if (at + hitLength_ > text.size()) return false;
  qsizetype pos = at;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const QString& piece = pieces_[i];
    if (text.sliced(pos, piece.size()).compare(piece, caseSensitivity_) != 0) return false;
    pos += piece.size();
    if (i + 1 < pieces_.size()) {
      if (!IsLineEnd(text[pos])) return false;
      ++pos;
    }
  }
  return true;
}

bool TextSearch::isWordEdge(std::optional<char32_t> before, std::optional<char32_t> after) const {
  if (!wholeWord_) return true;
  return !(before && QChar::isLetterOrNumber(*before)) && !(after && QChar::isLetterOrNumber(*after));
}

namespace {

// The character that ends just before `end`, a pair of surrogates taken whole.
std::optional<char32_t> Before(QStringView text, qsizetype end) {
  if (end <= 0 || end > text.size()) return std::nullopt;
  const QChar c = text[end - 1];
  if (c.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
    return QChar::surrogateToUcs4(text[end - 2], c);
  return c.unicode();
}

// The character that starts at `start`, a pair of surrogates taken whole.
std::optional<char32_t> From(QStringView text, qsizetype start) {
  if (start < 0 || start >= text.size()) return std::nullopt;
  const QChar c = text[start];
  if (c.isHighSurrogate() && start + 1 < text.size() && text[start + 1].isLowSurrogate())
    return QChar::surrogateToUcs4(c, text[start + 1]);
  return c.unicode();
}

}  // namespace

TextHit TextSearch::Find(QStringView text, qsizetype start) const {
  if (IsEmpty() || start > text.size()) return {};
  Candidates candidates;
  for (qsizetype from = std::max<qsizetype>(start, 0);;) {
    const qsizetype at = nextCandidate(text, from, candidates);
    if (at < 0) return {};
    const qsizetype end = at + hitLength_;
    if (matchesAt(text, at) && isWordEdge(Before(text, at), From(text, end))) return {at, hitLength_};
    from = at + 1;
  }
}

std::vector<qsizetype> TextSearch::ReplaceAllPositions(QStringView text, qsizetype start,
                                                       QStringView replacement) const {
  std::vector<qsizetype> positions;
  if (IsEmpty() || start > text.size()) return positions;
  // What stands just before the next part of the original text once the
  // replacements so far are made: the end of the last replacement, or the
  // character before the occurrence it replaced when it was empty.
  std::optional<char32_t> tail;
  qsizetype previousEnd = -1;
  Candidates candidates;
  for (qsizetype from = std::max<qsizetype>(start, 0);;) {
    const qsizetype at = nextCandidate(text, from, candidates);
    if (at < 0) break;
    const qsizetype end = at + hitLength_;
    bool hit = matchesAt(text, at);
    if (hit && wholeWord_) {
      hit = isWordEdge(at == previousEnd ? tail : Before(text, at), From(text, end));
    }
    if (!hit) {
      from = at + 1;
      continue;
    }
    if (!replacement.isEmpty()) tail = Before(replacement, replacement.size());
    else if (at != previousEnd) tail = Before(text, at);
    positions.push_back(at);
    previousEnd = end;
    // An empty search text cannot come here, so every step moves on.
    from = end;
  }
  return positions;
}

// Each kind of line end is found on its own, which runs through many
// characters at a time, and the four rising lists are merged.
LineIndex::LineIndex(QStringView text) {
  for (const char16_t end : {u'\n', u'\r', char16_t(0x2028), char16_t(0x2029)}) {
    std::vector<qsizetype> kind;
    for (qsizetype at = text.indexOf(QChar(end)); at >= 0; at = text.indexOf(QChar(end), at + 1)) kind.push_back(at);
    if (kind.empty()) continue;
    std::vector<qsizetype> merged;
    merged.reserve(ends_.size() + kind.size());
    std::merge(ends_.begin(), ends_.end(), kind.begin(), kind.end(), std::back_inserter(merged));
    ends_ = std::move(merged);
  }
}

int LineIndex::LineOf(qsizetype position) const {
  return static_cast<int>(std::lower_bound(ends_.begin(), ends_.end(), position) - ends_.begin());
}

qsizetype LineIndex::StartOf(int line) const {
  line = std::clamp(line, 0, LastLine());
  return line == 0 ? 0 : ends_[static_cast<size_t>(line) - 1] + 1;
}

}  // namespace scrivane
