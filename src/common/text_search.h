#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace scrivane {

// The search options of the find window; they add up. 0 finds any letter
// case and does not look at what stands around a hit.
inline constexpr int SearchWholeWord = 2;
inline constexpr int SearchMatchCase = 4;

// An occurrence of a search text: its position and its length in the
// searched text, or position -1 when there is none.
struct TextHit {
  qsizetype position = -1;
  qsizetype length = 0;
  bool found() const { return position >= 0; }
};

// Find and replace over a plain text, without widgets: the find window and
// the edit box's own Find run it over a document's text as the edit box
// counts positions, so both judge whole words alike.
//
// A line break in the search text (CR LF, CR or LF) stands for one line end
// of the searched text, whatever its kind: any of LF, CR, U+2028 and U+2029
// counts as one. A whole word is a hit with no letter or digit directly
// before or after it, judged by whole characters (a pair of surrogates is
// one).
class TextSearch {
 public:
  TextSearch(QString searchText, int options);

  bool IsEmpty() const { return pieces_.empty(); }

  // The first occurrence at or after `start`; a start beyond the end of the
  // text finds nothing.
  TextHit Find(QStringView text, qsizetype start) const;

  // Where a Replace All from `start` replaces, in rising order: each
  // occurrence once, searching on behind the replacement just made, so that
  // a replacement is never searched again. A whole word is judged by the
  // text as it stands after the replacements before it.
  std::vector<qsizetype> ReplaceAllPositions(QStringView text, qsizetype start, QStringView replacement) const;

  // The length of every hit in the searched text.
  qsizetype HitLength() const { return hitLength_; }

 private:
  // Where the next occurrence of each form of the anchor character lies;
  // kept through one search so that no part of the text is read twice.
  struct Candidates {
    std::array<qsizetype, 2> next{-2, -2};
  };
  void chooseAnchor();
  qsizetype nextCandidate(QStringView text, qsizetype from, Candidates& candidates) const;
  bool matchesAt(QStringView text, qsizetype at) const;
  bool isWordEdge(std::optional<char32_t> before, std::optional<char32_t> after) const;

  std::vector<QString> pieces_;  // the search text between its line breaks
  // Without regard to letter case a hit is looked for by one character of
  // the first piece, found in either of its forms, then compared whole.
  qsizetype anchorOffset_ = -1;
  std::array<QChar, 2> anchorForms_{};
  qsizetype hitLength_ = 0;
  Qt::CaseSensitivity caseSensitivity_;
  bool wholeWord_;
};

// The lines of a text, counted from 0, each ended by one line end
// character of any kind (as the edit box counts them): which line a
// position is on and where a line starts.
class LineIndex {
 public:
  explicit LineIndex(QStringView text);
  int LineOf(qsizetype position) const;
  // The start of `line`; the last line's for a line beyond it.
  qsizetype StartOf(int line) const;
  int LastLine() const { return static_cast<int>(ends_.size()); }

 private:
  std::vector<qsizetype> ends_;  // the positions of the line ends, rising
};

}  // namespace scrivane
