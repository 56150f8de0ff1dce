#include "platform/rich_text_box.h"

#include "common/owner_only_file.h"
#include "platform/mouse_buttons.h"
#include "platform/text_box.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

bool Before(const MarkedLineEnd& mark, int at) { return mark.position < at; }

// Windows-1252 as browsers read it: the five bytes it leaves unassigned
// stand for the control characters of the same number, so every byte is a
// character of its own and back.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void FromWindows1252(const QByteArray& bytes, QString& text) {
  text.resize(bytes.size());
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
  }
}

// Characters Windows-1252 cannot hold are written as numeric character
// references, which keeps the file in its encoding and the page showing them.
QByteArray ToWindows1252(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text.at(i).unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      bytes.append(static_cast<char>(u));
      continue;
    }
    const auto* hit = std::find(kWindows1252High.begin(), kWindows1252High.end(), u);
    if (hit != kWindows1252High.end()) {
      bytes.append(static_cast<char>(0x80 + (hit - kWindows1252High.begin())));
      continue;
    }
    char32_t code = u;
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      code = QChar::surrogateToUcs4(u, text.at(++i).unicode());
    bytes.append("&#" + QByteArray::number(static_cast<quint32>(code)) + ';');
  }
  return bytes;
}

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// A file is read in pieces of this size, each decoded straight into the
// text, so that its bytes are never held whole beside it.
constexpr qint64 kReadPiece = 256 * 1024;

// The length of `bytes` without a UTF-8 character that the end splits
// (the next piece completes it).
qsizetype WholeCharacters(QByteArrayView bytes) {
  const qsizetype size = bytes.size();
  for (qsizetype i = size - 1; i >= 0 && i >= size - 4; --i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte
    const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return size - i >= length ? size : i;
  }
  return size;  // not UTF-8: the decoder will say so
}

enum class Read { Done, NotUtf8, Failed };

// Reads the file as UTF-8 and hands its text on piece by piece; NotUtf8 as
// soon as a byte is not (the pieces handed on so far are then of no use).
// A byte order mark at its start is taken off and noted in `bom`. The
// buffers are taken again for each piece: fresh ones would be new memory
// for the system to hand out each time.
Read ReadUtf8(QFile& file, bool& bom, const std::function<void(QStringView, bool)>& take) {
  bom = file.peek(kUtf8Bom.size()) == kUtf8Bom;
  if (bom) file.skip(kUtf8Bom.size());
  // The decoder refuses overlong forms, encoded surrogates and code points
  // beyond U+10FFFF, so what it takes gives the very same bytes back. Each
  // piece ends on a whole character, and a later byte order mark is text.
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QByteArray piece;
  QString text;
  for (;;) {
    const qsizetype carried = piece.size();
    piece.resize(carried + kReadPiece);
    const qint64 read = file.read(piece.data() + carried, kReadPiece);
    if (read < 0) return Read::Failed;
    piece.resize(carried + read);
    const bool atEnd = read == 0;
    const QByteArrayView whole = QByteArrayView(piece).first(atEnd ? piece.size() : WholeCharacters(piece));
    text.resize(utf8.requiredSpace(whole.size()));
    const QChar* const end = utf8.appendToBuffer(text.data(), whole);
    if (utf8.hasError()) return Read::NotUtf8;
    take(QStringView(text.constData(), end), atEnd);
    if (atEnd) return Read::Done;
    piece.remove(0, whole.size());
  }
}

Read ReadWindows1252(QFile& file, const std::function<void(QStringView, bool)>& take) {
  QByteArray piece;
  QString text;
  for (;;) {
    piece.resize(kReadPiece);
    const qint64 read = file.read(piece.data(), kReadPiece);
    if (read < 0) return Read::Failed;
    piece.resize(read);
    FromWindows1252(piece, text);
    take(text, read == 0);
    if (read == 0) return Read::Done;
  }
}

}  // namespace

int KeyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers() & Qt::KeypadModifier && key >= Qt::Key_0 && key <= Qt::Key_9)
    return 96 + (key - Qt::Key_0);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Shifted digits and punctuation give the key they are on.
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
  }
}

RichTextBox::RichTextBox(QWidget* parent, int index) : Twips(parent), index_(index) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!quiet_) Q_EMIT Change();
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::selectionMoved);
  connect(this, &QPlainTextEdit::selectionChanged, this, &RichTextBox::selectionMoved);
  connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::lineEndsMoved);
}

// --- Text and line ends ------------------------------------------------------

// The document holds the text in the form DocumentLines gives it: one
// separator character for each line end, the line ends other than the
// document's usual one marked by position. The marks follow every change
// of the document; a separator that an edit makes (Enter, a paste, an undo)
// stands for the usual line end.

// The load is one edit: the editor lays out nothing until it has ended.
QTextCursor RichTextBox::beginLoad() {
  quiet_ = true;
  tracking_ = false;  // appended text moves no mark
  document()->setUndoRedoEnabled(false);
  document()->clear();
  marked_.clear();
  QTextCursor end(document());
  end.beginEditBlock();
  return end;
}

namespace {

// Fonts have no glyph for control characters: each one shown would have
// the editor search every fallback font for it. Long runs of them get a
// format that shows the editor font's own sign for a missing glyph (the
// sign the search ends with anyway) at once; tabs are spacing, not glyphs.
// Only what a load inserts is formatted; the saved bytes stay as they were.
inline bool IsControl(char16_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F); }
inline bool IsSeparator(char16_t c) { return c == kParagraphSeparator || c == kLineSeparator; }
constexpr qsizetype kShadedRun = 32;

// The end of the control characters and line breaks from `p` on; eight
// characters at a time where the processor can.
const char16_t* SkipControls(const char16_t* p, const char16_t* const end) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; end - p >= 8; p += 8) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Below U+0020 but the tab; U+007F to U+009F; the two separators.
    const __m128i low = _mm_andnot_si128(_mm_cmpeq_epi16(c, _mm_set1_epi16(u'\t')),
                                         _mm_cmpeq_epi16(_mm_subs_epu16(c, _mm_set1_epi16(0x1F)), zero));
    const __m128i high =
        _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(c, _mm_set1_epi16(0x7F)), _mm_set1_epi16(0x20)), zero);
    const __m128i separator =
        _mm_cmpeq_epi16(_mm_or_si128(c, _mm_set1_epi16(1)), _mm_set1_epi16(static_cast<short>(kParagraphSeparator)));
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(low, high), separator)) != 0xFFFF) break;
  }
#endif
  while (p < end && (IsControl(*p) || IsSeparator(*p))) ++p;
  return p;
}

// The next run of at least kShadedRun control characters (line breaks
// inside it belong to it) from `from` on, as [start, end); none: start == size.
std::pair<qsizetype, qsizetype> NextControlRun(QStringView text, qsizetype from) {
  const qsizetype size = text.size();
  // Such a run holds a character at every (kShadedRun / 2)th place.
  constexpr qsizetype step = kShadedRun / 2;
  for (qsizetype at = from + step - 1; at < size; at += step) {
    if (!IsControl(text[at].unicode())) continue;
    qsizetype start = at;
    while (start > from && (IsControl(text[start - 1].unicode()) || IsSeparator(text[start - 1].unicode()))) --start;
    while (IsSeparator(text[start].unicode())) ++start;
    qsizetype end = SkipControls(text.utf16() + at + 1, text.utf16() + size) - text.utf16();
    while (IsSeparator(text[end - 1].unicode())) --end;
    if (end - start >= kShadedRun) return {start, end};
    at = end - 1;
  }
  return {size, size};
}

}  // namespace

// `form` is the buffer for the document form of each piece, kept from one
// piece to the next.
void RichTextBox::appendToDocument(QStringView text, bool last, DocumentLines& lines, QTextCursor& end,
                                   QString& form) {
  form.resize(0);
  lines.Convert(text, last, form, marked_);
  auto [start, stop] = NextControlRun(form, 0);
  if (start == form.size()) {
    if (!form.isEmpty()) end.insertText(form, QTextCharFormat());
    return;
  }
  QTextCharFormat shaded;
  shaded.setFontStyleStrategy(QFont::NoFontMerging);
  qsizetype done = 0;
  while (done < form.size()) {
    if (start > done) end.insertText(form.sliced(done, start - done), QTextCharFormat());
    if (stop > start) end.insertText(form.sliced(start, stop - start), shaded);
    done = stop;
    std::tie(start, stop) = NextControlRun(form, done);
  }
}

// Starts the loaded text afresh: empty when the load failed.
void RichTextBox::endLoad(const DocumentLines& lines, QTextCursor& end, bool loaded) {
  if (!loaded) {
    end.select(QTextCursor::Document);
    end.removeSelectedText();
    marked_.clear();
  }
  end.endEditBlock();
  usualLineEnd_ = lines.Usual().value_or(LineEnd::Lf);
  document()->setUndoRedoEnabled(true);  // undo starts afresh
  setTextCursor(QTextCursor(document()));
  tracking_ = true;
  quiet_ = false;
  Q_EMIT Change();
}

// Marks in the changed stretch go with the text they stood for; the later
// ones move with the text after it. A change that keeps the length may only
// have changed formats: a mark whose separator is still there stays.
void RichTextBox::lineEndsMoved(int position, int removed, int added) {
  if (!tracking_) return;
  ++changesSeen_;
  if (marksSetByUndo_) {
    // An undo or redo of a replacement has put its marks back already.
    marksSetByUndo_ = false;
    return;
  }
  moveMarks(position, removed, added);
  if (pendingTo_ > pendingFrom_) {
    std::vector<MarkedLineEnd> marks;
    marks.swap(pendingMarks_);
    placeMarks(pendingFrom_, pendingTo_, marks);
    pendingFrom_ = pendingTo_ = 0;
  }
}

// The marks of a text just inserted from `from` to `to`, in place of any
// that stood there.
void RichTextBox::placeMarks(int from, int to, const std::vector<MarkedLineEnd>& marks) {
  const auto first = std::lower_bound(marked_.begin(), marked_.end(), from, Before);
  const auto last = std::lower_bound(first, marked_.end(), to, Before);
  marked_.insert(marked_.erase(first, last), marks.begin(), marks.end());
}

void RichTextBox::moveMarks(int position, int removed, int added) {
  auto first = std::lower_bound(marked_.begin(), marked_.end(), position, Before);
  auto last = std::lower_bound(first, marked_.end(), position + removed, Before);
  if (removed == added) {
    const auto gone = std::remove_if(first, last, [&](const MarkedLineEnd& mark) {
      const char16_t c = document()->characterAt(mark.position).unicode();
      return c != kParagraphSeparator && c != kLineSeparator;
    });
    marked_.erase(gone, last);
    return;
  }
  last = marked_.erase(first, last);
  for (; last != marked_.end(); ++last) last->position += added - removed;
}

// Hands on the document's raw text, block by block in stretches of about a
// read piece, each with its position; no copy of the whole text is made.
void RichTextBox::forEachStretch(const std::function<void(QStringView, int)>& take) const {
  QString stretch;
  int position = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    stretch += block.text();
    if (block.next().isValid()) stretch += QChar(kParagraphSeparator);
    if (stretch.size() >= kReadPiece) {
      take(stretch, position);
      position += static_cast<int>(stretch.size());
      stretch.clear();
    }
  }
  take(stretch, position);
}

QString RichTextBox::Text() const {
  QString text;
  text.reserve(document()->characterCount() + document()->characterCount() / 16);
  auto next = marked_.cbegin();
  forEachStretch([&](QStringView raw, int position) {
    AppendWithLineEnds(raw, position, next, marked_.cend(), usualLineEnd_, text);
  });
  return text;
}

void RichTextBox::SetText(const QString& text) {
  QTextCursor end = beginLoad();
  DocumentLines lines(0, std::nullopt);
  QString form;
  for (qsizetype at = 0; at < text.size() || at == 0; at += kReadPiece) {
    const QStringView piece = QStringView(text).sliced(at, std::min<qsizetype>(kReadPiece, text.size() - at));
    appendToDocument(piece, at + kReadPiece >= text.size(), lines, end, form);
  }
  endLoad(lines, end, true);
}

bool RichTextBox::IsEmpty() const { return document()->isEmpty(); }

// --- Selection ------------------------------------------------------------------

namespace {
int LastPosition(const QTextDocument& document) { return document.characterCount() - 1; }
}  // namespace

int RichTextBox::SelStart() const { return textCursor().selectionStart(); }

void RichTextBox::SetSelStart(int position) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::clamp(position, 0, LastPosition(*document())));
  setTextCursor(cursor);
}

int RichTextBox::SelLength() const {
  const QTextCursor cursor = textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::SetSelLength(int length) {
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + std::max(length, 0), start, LastPosition(*document())),
                     QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

QString RichTextBox::SelText() const {
  const QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  auto next = std::lower_bound(marked_.cbegin(), marked_.cend(), start, Before);
  QString text;
  AppendWithLineEnds(cursor.selectedText(), start, next, marked_.cend(), usualLineEnd_, text);
  return text;
}

// The new text keeps its own line ends.
void RichTextBox::SetSelText(const QString& text) {
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  DocumentLines lines(start, usualLineEnd_);
  QString form;
  std::vector<MarkedLineEnd> marks;
  lines.Convert(text, true, form, marks);
  quiet_ = true;
  const unsigned seen = changesSeen_;
  cursor.insertText(form);
  // Inside an edit that someone else began, the document tells of the
  // change only when that edit ends: the new marks wait for it.
  const int end = start + static_cast<int>(form.size());
  if (changesSeen_ != seen) {
    placeMarks(start, end, marks);
  } else {
    pendingFrom_ = pendingTo_ > pendingFrom_ ? std::min(pendingFrom_, start) : start;
    pendingTo_ = std::max(pendingTo_, end);
    pendingMarks_.insert(std::lower_bound(pendingMarks_.begin(), pendingMarks_.end(), start, Before), marks.begin(),
                         marks.end());
  }
  setTextCursor(cursor);
  quiet_ = false;
  Q_EMIT Change();
}

QColor RichTextBox::SelColor() const {
  const QBrush brush = textCursor().charFormat().foreground();
  return brush.style() == Qt::NoBrush ? palette().color(QPalette::Text) : brush.color();
}

void RichTextBox::SetSelColor(const QColor& color) {
  QTextCharFormat format;
  format.setForeground(color);
  QTextCursor cursor = textCursor();
  quiet_ = true;
  cursor.mergeCharFormat(format);  // without a selection: only what is typed next
  setTextCursor(cursor);
  quiet_ = false;
}

void RichTextBox::selectionMoved() {
  const QTextCursor cursor = textCursor();
  if (cursor.anchor() == lastAnchor_ && cursor.position() == lastPosition_) return;
  lastAnchor_ = cursor.anchor();
  lastPosition_ = cursor.position();
  Q_EMIT SelChange();
}

// --- Files ------------------------------------------------------------------------

// The file goes into the document piece by piece, so that neither its
// bytes nor its text are ever held whole beside the document.
bool RichTextBox::LoadFile(const QString& path, int /*type*/) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QTextCursor end = beginLoad();
  auto lines = std::make_unique<DocumentLines>(0, std::nullopt);
  QString form;
  const auto take = [&](QStringView text, bool last) { appendToDocument(text, last, *lines, end, form); };
  bool bom = false;
  Read read = ReadUtf8(file, bom, take);
  encoding_ = Encoding::Utf8;
  byteOrderMark_ = bom;
  if (read == Read::NotUtf8) {
    end.select(QTextCursor::Document);
    end.removeSelectedText();
    marked_.clear();
    lines = std::make_unique<DocumentLines>(0, std::nullopt);
    encoding_ = Encoding::Windows1252;
    byteOrderMark_ = false;
    read = file.seek(0) ? ReadWindows1252(file, take) : Read::Failed;
  }
  endLoad(*lines, end, read == Read::Done);
  return read == Read::Done;
}

bool RichTextBox::SaveFile(const QString& path, int /*type*/) {
  // The files written here are handed on at once (an upload, a preview):
  // they need no flush to the disk, and a failed write leaves none behind.
  QFile file(path);
  if (!OpenOwnerOnly(file, QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  bool written = !byteOrderMark_ || encoding_ != Encoding::Utf8 || file.write(kUtf8Bom) == kUtf8Bom.size();
  auto next = marked_.cbegin();
  QString text;
  forEachStretch([&](QStringView raw, int position) {
    text.clear();
    AppendWithLineEnds(raw, position, next, marked_.cend(), usualLineEnd_, text);
    const QByteArray bytes = encoding_ == Encoding::Utf8 ? text.toUtf8() : ToWindows1252(text);
    written = written && file.write(bytes) == bytes.size();
  });
  if (written && file.flush()) {
    file.close();
    if (file.error() == QFileDevice::NoError) return true;
  }
  file.close();
  file.remove();
  return false;
}

// --- Search, lines, focus, undo ---------------------------------------------------

int RichTextBox::Find(const QString& text, int start, int end, int options) {
  if (text.isEmpty() || start > LastPosition(*document())) return -1;
  QTextDocument::FindFlags flags;
  if (options & rtfWholeWord) flags |= QTextDocument::FindWholeWords;
  if (options & rtfMatchCase) flags |= QTextDocument::FindCaseSensitively;
  const QTextCursor found = document()->find(text, std::max(start, 0), flags);
  if (found.isNull() || (end >= 0 && found.selectionEnd() > end)) return -1;
  // Selecting does not scroll: callers scroll to the hit by lines.
  const int top = verticalScrollBar()->value();
  const int left = horizontalScrollBar()->value();
  setTextCursor(found);
  verticalScrollBar()->setValue(top);
  horizontalScrollBar()->setValue(left);
  return found.selectionStart();
}

// Lines are counted in the text: each block's end and each line separator
// starts one. The view counts the lines of blocks it has not laid out yet as
// one each, so scrolling goes by block and line in block.
int RichTextBox::GetLineFromChar(int position) const {
  position = std::clamp(position, 0, LastPosition(*document()));
  const QTextBlock target = document()->findBlock(position);
  int line = target.blockNumber();
  for (QTextBlock block = document()->begin(); block != target; block = block.next())
    line += block.text().count(QChar(kLineSeparator));
  return line + QStringView(target.text()).left(position - target.position()).count(QChar(kLineSeparator));
}

void RichTextBox::SetFocus() { setFocus(Qt::OtherFocusReason); }

bool RichTextBox::CanUndo() const { return document()->isUndoAvailable(); }

void RichTextBox::Undo() { undo(); }

void RichTextBox::LineScroll(int lines) {
  const QPoint insideTopLine(0, fontMetrics().height() / 2);
  const int wanted = std::max(0, GetLineFromChar(cursorForPosition(insideTopLine).position()) + lines);
  // The block that holds the wanted line, and the line's place in it.
  int first = 0;
  QTextBlock block = document()->begin();
  for (;;) {
    const int count = 1 + block.text().count(QChar(kLineSeparator));
    if (first + count > wanted || !block.next().isValid()) break;
    first += count;
    block = block.next();
  }
  auto* layout = static_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
  layout->ensureBlockLayout(block);
  const int inBlock = std::min(wanted - first, std::max(block.layout()->lineCount() - 1, 0));
  verticalScrollBar()->setValue(block.firstLineNumber() + inBlock);
}

// --- Keys and mouse ---------------------------------------------------------------

void RichTextBox::keyPressEvent(QKeyEvent* event) {
  int keyCode = KeyCodeOf(*event);
  if (keyCode != 0) {
    Q_EMIT KeyDown(keyCode, ShiftCode(event->modifiers()));
    if (keyCode == 0) {
      event->accept();
      return;
    }
  }
  const int typed = KeyAsciiOf(*event);
  if (typed != 0) {
    int keyAscii = typed;
    Q_EMIT KeyPress(keyAscii);
    if (keyAscii != typed) {
      if (keyAscii != 0) typeCharacter(keyAscii);
      event->accept();
      return;
    }
  }
  if (typed == 13) {
    // Every Enter makes a line break of the document's own (never the soft
    // break the editor gives Shift+Enter).
    QKeyEvent plain(event->type(), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// A character a KeyPress handler typed in place of the key's own.
void RichTextBox::typeCharacter(int keyAscii) {
  QTextCursor cursor = textCursor();
  if (keyAscii == 8)
    cursor.deletePreviousChar();
  else if (keyAscii == 13)
    cursor.insertBlock();
  else
    cursor.insertText(QString(QChar(static_cast<char16_t>(keyAscii))));
  setTextCursor(cursor);
  ensureCursorVisible();
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) {
    int keyCode = KeyCodeOf(*event);
    if (keyCode != 0) Q_EMIT KeyUp(keyCode, ShiftCode(event->modifiers()));
  }
  QPlainTextEdit::keyReleaseEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  const QPoint at = viewport()->mapTo(this, event->position().toPoint());
  const int button = MouseButtonCode(event->button());
  Q_EMIT MouseUp(button, ShiftCode(event->modifiers()), PixelsToTwips(at.x()), PixelsToTwips(at.y()));
  if (button == 1) Q_EMIT Click();
}

// A triple click selects the line under the pointer (the editor's own would
// select the whole block, which may hold several lines).
void RichTextBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && !tripleClickUntil_.hasExpired() &&
      (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
    tripleClickUntil_ = QDeadlineTimer(0);
    QTextCursor cursor = cursorForPosition(at);
    cursor.movePosition(QTextCursor::StartOfLine);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    event->accept();
    return;
  }
  QPlainTextEdit::mousePressEvent(event);
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  tripleClickUntil_ = QDeadlineTimer(QApplication::doubleClickInterval());
  tripleClickAt_ = event->position().toPoint();
}

// What is copied or dragged is the selection with the document's line ends.
QMimeData* RichTextBox::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(SelText());
  return data;
}

// The documents have a popup menu of their own, opened on MouseUp.
void RichTextBox::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// Unwrapped lines need no new layout when the width changes; the editor
// would otherwise give every line of the document a layout object of its
// own on each resize, several times the memory of the text itself.
void RichTextBox::resizeEvent(QResizeEvent* event) {
  QResizeEvent sameWidth(event->size(), QSize(event->size().width(), event->oldSize().height()));
  QPlainTextEdit::resizeEvent(&sameWidth);
}

}  // namespace scrivane

// --- Find and replace ---------------------------------------------------------------

namespace scrivane {
namespace {

// The line-end marks of a replacement, as they stood before it and after
// it: its Undo puts back the first, its Redo the second. The document tells
// of the change an undo or redo made only when it has run, so the marks set
// here are kept then, not moved.
class ReplacedMarks : public QAbstractUndoItem {
 public:
  using Apply = std::function<void(const std::vector<MarkedLineEnd>&)>;
  ReplacedMarks(std::vector<MarkedLineEnd> before, std::vector<MarkedLineEnd> after, Apply apply)
      : before_(std::move(before)), after_(std::move(after)), apply_(std::move(apply)) {}
  void undo() override { apply_(before_); }
  void redo() override { apply_(after_); }

 private:
  std::vector<MarkedLineEnd> before_;
  std::vector<MarkedLineEnd> after_;
  Apply apply_;
};

// The marks after each occurrence has been replaced by `added` characters:
// those inside an occurrence go with it, those after one move with it, and
// each replacement brings `inserted` (positions from its start).
std::vector<MarkedLineEnd> MarksAfterReplacing(const std::vector<MarkedLineEnd>& marks,
                                               const std::vector<int>& positions, int length, int added,
                                               const std::vector<MarkedLineEnd>& inserted) {
  std::vector<MarkedLineEnd> after;
  after.reserve(marks.size() + positions.size() * inserted.size());
  size_t hit = 0;
  int moved = 0;
  const auto replace = [&] {
    for (const MarkedLineEnd& mark : inserted) after.push_back({positions[hit] + moved + mark.position, mark.end});
    moved += added - length;
    ++hit;
  };
  for (const MarkedLineEnd& mark : marks) {
    while (hit < positions.size() && positions[hit] + length <= mark.position) replace();
    if (hit < positions.size() && mark.position >= positions[hit]) continue;
    after.push_back({mark.position + moved, mark.end});
  }
  while (hit < positions.size()) replace();
  return after;
}

}  // namespace

QString RichTextBox::PositionText() const { return document()->toRawText(); }

void RichTextBox::SelectFound(int start, int length) {
  const int last = LastPosition(*document());
  QTextCursor cursor(document());
  cursor.setPosition(std::clamp(start, 0, last));
  cursor.setPosition(std::clamp(start + std::max(length, 0), cursor.position(), last), QTextCursor::KeepAnchor);
  const int top = verticalScrollBar()->value();
  const int left = horizontalScrollBar()->value();
  setTextCursor(cursor);
  verticalScrollBar()->setValue(top);
  horizontalScrollBar()->setValue(left);
}

int RichTextBox::TopPosition() const {
  return cursorForPosition(QPoint(0, fontMetrics().height() / 2)).position();
}

void RichTextBox::ScrollLineToTop(int position) {
  position = std::clamp(position, 0, LastPosition(*document()));
  const QTextBlock block = document()->findBlock(position);
  const int inBlock =
      static_cast<int>(QStringView(block.text()).left(position - block.position()).count(QChar(kLineSeparator)));
  auto* layout = static_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
  layout->ensureBlockLayout(block);
  verticalScrollBar()->setValue(block.firstLineNumber() + std::min(inBlock, std::max(block.layout()->lineCount() - 1, 0)));
}

void RichTextBox::ReplaceEach(const std::vector<int>& positions, int length, const QString& text) {
  // Nothing for nothing changes no text: the document would tell of no
  // change when the marks' undo item is undone, and the next change would
  // then move no marks.
  if (positions.empty() || (length <= 0 && text.isEmpty())) return;
  QTextDocument& doc = *document();
  // The replacement as the document holds it; each of its line breaks
  // takes the document's usual line end, so it needs no mark. Its other
  // marks (the cuts of a long line, a separator character) stay.
  DocumentLines lines(0, usualLineEnd_);
  QString form;
  std::vector<MarkedLineEnd> marks;
  lines.Convert(text, true, form, marks);
  std::erase_if(marks, [](const MarkedLineEnd& mark) {
    return mark.end == LineEnd::Lf || mark.end == LineEnd::CrLf || mark.end == LineEnd::Cr ||
           mark.end == LineEnd::CrCrLf;
  });
  const int added = static_cast<int>(form.size());
  std::vector<MarkedLineEnd> after = MarksAfterReplacing(marked_, positions, length, added, marks);
  auto apply = [this](const std::vector<MarkedLineEnd>& marks) {
    marked_ = marks;
    marksSetByUndo_ = true;
  };

  quiet_ = true;
  tracking_ = false;
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  // From the last, so that the positions before stay as they are.
  for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
    cursor.setPosition(*position);
    cursor.setPosition(*position + length, QTextCursor::KeepAnchor);
    cursor.insertText(form);
  }
  doc.appendUndoItem(new ReplacedMarks(marked_, after, apply));
  cursor.endEditBlock();
  marked_ = std::move(after);
  tracking_ = true;
  // Each replacement before the last has moved it by the difference.
  const int end = positions.back() + (static_cast<int>(positions.size()) - 1) * (added - length) + added;
  cursor.setPosition(std::clamp(end, 0, LastPosition(doc)));
  setTextCursor(cursor);
  quiet_ = false;
  Q_EMIT Change();
}

}  // namespace scrivane
