#include "platform/rich_text_box.h"

#include "common/owner_only_file.h"
#include "common/text_search.h"
#include "platform/key_codes.h"
#include "platform/mouse_buttons.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

// The document holds the text in the form DocumentLines gives it: one
// separator character for each line end, and one for each cut of a long
// line. A separator whose line end is not the document's usual one carries
// its line end in its character format, so the document itself keeps it
// through every edit, Undo and Redo; a cut is a separator marked as one.
constexpr int kLineEndProperty = QTextFormat::UserProperty + 1;  // the LineEnd + 1

QTextCharFormat Unmarked(QTextCharFormat format) {
  if (format.hasProperty(kLineEndProperty)) format.clearProperty(kLineEndProperty);
  return format;
}

QTextCharFormat Marked(QTextCharFormat format, LineEnd end) {
  format.setProperty(kLineEndProperty, static_cast<int>(end) + 1);
  return format;
}

bool IsCutFormat(const QTextCharFormat& format) {
  return format.intProperty(kLineEndProperty) == static_cast<int>(LineEnd::Cut) + 1;
}

int LastPosition(const QTextDocument& document) { return document.characterCount() - 1; }

bool IsLineBreak(LineEnd end) {
  return end == LineEnd::Lf || end == LineEnd::CrLf || end == LineEnd::Cr || end == LineEnd::CrCrLf;
}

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

// Inserts `run` in `base`; shaded: its long runs of control characters in
// the shaded form of it.
void InsertRun(QTextCursor& cursor, QStringView run, const QTextCharFormat& base, bool shaded) {
  if (run.isEmpty()) return;
  auto [start, stop] = shaded ? NextControlRun(run, 0) : std::pair<qsizetype, qsizetype>{run.size(), run.size()};
  if (start == run.size()) {
    cursor.insertText(run.toString(), base);
    return;
  }
  QTextCharFormat shade = base;
  shade.setFontStyleStrategy(QFont::NoFontMerging);
  qsizetype done = 0;
  while (done < run.size()) {
    if (start > done) cursor.insertText(run.sliced(done, start - done).toString(), base);
    if (stop > start) cursor.insertText(run.sliced(start, stop - start).toString(), shade);
    done = stop;
    std::tie(start, stop) = NextControlRun(run, done);
  }
}

// Whether `text` holds a separator (Qt's forward search runs through many
// characters at a time).
bool HasSeparator(QStringView text) {
  return text.contains(QChar(kParagraphSeparator)) || text.contains(QChar(kLineSeparator));
}

// Inserts the document form `form` at the cursor, its text in `base` and
// each separator that `marks` names (positions from `formStart`) marked.
// Text goes in with a separator next to it, and separators of one kind
// that follow each other go in with their text in one run: a long line
// with its many cuts is one insertion, not one for each part.
void InsertForm(QTextCursor& cursor, QStringView form, int formStart, const std::vector<MarkedLineEnd>& marks,
                const QTextCharFormat& base, bool shaded) {
  qsizetype runStart = 0;
  std::optional<LineEnd> runMark;  // of the marked separators of the run
  bool runPlain = false;           // the run holds an unmarked separator
  // One format for each mark, so that the document finds each at once.
  std::array<std::optional<QTextCharFormat>, static_cast<size_t>(LineEnd::Cut) + 1> marked;
  const auto flush = [&](qsizetype to) {
    if (to == runStart) return;
    const QTextCharFormat* format = &base;
    if (runMark) {
      auto& kept = marked[static_cast<size_t>(*runMark)];
      if (!kept) kept = Marked(base, *runMark);
      format = &*kept;
    }
    InsertRun(cursor, form.sliced(runStart, to - runStart), *format, shaded);
    runStart = to;
  };
  qsizetype gapStart = 0;  // just after the last mark
  const auto unmarkedFrom = [&](qsizetype to) {
    if (!HasSeparator(form.sliced(gapStart, to - gapStart))) return;
    if (runMark) flush(gapStart);  // a marked run ends with its last mark
    runMark.reset();
    runPlain = true;
  };
  for (const MarkedLineEnd& mark : marks) {
    const qsizetype at = mark.position - formStart;
    unmarkedFrom(at);
    if (runMark == mark.end) {
      // The run goes on.
    } else if (runPlain) {
      flush(at);
      runPlain = false;
    } else if (runMark) {
      flush(gapStart);
    }
    runMark = mark.end;
    gapStart = at + 1;
  }
  unmarkedFrom(form.size());
  flush(form.size());
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent, int index) : Twips(parent), index_(index) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!quiet_) Q_EMIT Change();
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::selectionMoved);
  connect(this, &QPlainTextEdit::selectionChanged, this, &RichTextBox::selectionMoved);
  connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::documentChanged);
}

RichTextBox::~RichTextBox() = default;

// --- Text and line ends ------------------------------------------------------

// The load is one edit: the editor lays out nothing until it has ended.
QTextCursor RichTextBox::beginLoad() {
  quiet_ = true;
  tracking_ = false;  // the load notes the cuts it makes
  document()->setUndoRedoEnabled(false);
  document()->clear();
  cuts_.clear();
  QTextCursor end(document());
  end.beginEditBlock();
  return end;
}

// `form` is the buffer for the document form of each piece, kept from one
// piece to the next.
void RichTextBox::appendToDocument(QStringView text, bool last, DocumentLines& lines, QTextCursor& end, QString& form) {
  form.resize(0);
  std::vector<MarkedLineEnd> marks;
  const int formStart = end.position();
  lines.Convert(text, last, form, marks);
  InsertForm(end, form, formStart, marks, QTextCharFormat(), true);
  for (const MarkedLineEnd& mark : marks)
    if (mark.end == LineEnd::Cut) cuts_.push_back(mark.position);
}

// Starts the loaded text afresh: empty when the load failed.
void RichTextBox::endLoad(const DocumentLines& lines, QTextCursor& end, bool loaded) {
  if (!loaded) {
    end.select(QTextCursor::Document);
    end.removeSelectedText();
    cuts_.clear();
  }
  end.endEditBlock();
  usualLineEnd_ = lines.Usual().value_or(LineEnd::Lf);
  document()->setUndoRedoEnabled(true);  // undo starts afresh
  tracking_ = true;
  setTextCursor(QTextCursor(document()));
  quiet_ = false;
  Q_EMIT Change();
}

RichTextBox::LineEnd RichTextBox::lineEndOf(const QTextCharFormat& format) const {
  const int mark = format.intProperty(kLineEndProperty);
  return mark == 0 ? usualLineEnd_ : static_cast<LineEnd>(mark - 1);
}

// Hands on the document from `from` to `to` in stretches of one format
// each, with their positions: the separator that starts a block, as one
// character, and the parts of each block's fragments.
void RichTextBox::forEachStretch(int from, int to, const Take& take) const {
  static constexpr char16_t blockSeparator[] = {kParagraphSeparator};
  for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
    const int separator = block.position() - 1;
    if (separator >= to) break;
    if (separator >= from) take(separator, QStringView(blockSeparator, 1), block.charFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int start = std::max(fragment.position(), from);
      const int stop = std::min(fragment.position() + fragment.length(), to);
      if (start >= stop) continue;
      const QString text = fragment.text();
      take(start, QStringView(text).sliced(start - fragment.position(), stop - start), fragment.charFormat());
    }
  }
}

// Appends the file's text of the document from `from` to `to`: each
// separator as its line end, a cut as nothing.
void RichTextBox::appendFileText(int from, int to, QString& out) const {
  forEachStretch(from, to, [&](int, QStringView text, const QTextCharFormat& format) {
    if (!HasSeparator(text)) {
      out.append(text);
      return;
    }
    const QStringView lineEnd = LineEndText(lineEndOf(format));
    for (const QChar c : text) {
      if (IsSeparator(c.unicode())) out.append(lineEnd);
      else out.append(c);
    }
  });
}

QString RichTextBox::Text() const {
  QString text;
  text.reserve(document()->characterCount() + document()->characterCount() / 16);
  appendFileText(0, LastPosition(*document()), text);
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

// `text` in the document form, its marks counted from its start.
// usualLineBreaks: its line breaks take the document's usual line end (its
// cuts and separator characters stay what they are).
RichTextBox::DocumentForm RichTextBox::formOf(const QString& text, bool usualLineBreaks) const {
  DocumentLines lines(0, usualLineEnd_);
  DocumentForm form;
  lines.Convert(text, true, form.text, form.marks);
  if (usualLineBreaks) std::erase_if(form.marks, [](const MarkedLineEnd& mark) { return IsLineBreak(mark.end); });
  return form;
}

// Puts `form` in place of the cursor's selection, without a mark from the
// format there.
void RichTextBox::replaceRange(QTextCursor& cursor, const DocumentForm& form) {
  const QTextCharFormat base = Unmarked(cursor.charFormat());
  if (form.marks.empty()) {
    cursor.insertText(form.text, base);  // in place of the selection
    return;
  }
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  InsertForm(cursor, form.text, 0, form.marks, base, false);
  cursor.endEditBlock();
}

// The cuts follow every change: those in the changed stretch go, the later
// ones move, and those of the new text (an undo brings back the ones it
// took) are found in it. Every change ends what is kept of the text.
void RichTextBox::documentChanged(int position, int removed, int added) {
  positionText_.reset();
  lines_.reset();
  if (!tracking_) return;
  auto first = std::lower_bound(cuts_.begin(), cuts_.end(), position);
  auto last = std::lower_bound(first, cuts_.end(), position + removed);
  const auto at = cuts_.erase(first, last);
  for (auto later = at; later != cuts_.end(); ++later) *later += added - removed;
  std::vector<int> found;
  appendCuts(position, position + added, found);
  cuts_.insert(at, found.begin(), found.end());
}

// The cuts from `from` to `to`: the separators in the cut format.
void RichTextBox::appendCuts(int from, int to, std::vector<int>& out) const {
  forEachStretch(from, to, [&](int position, QStringView text, const QTextCharFormat& format) {
    if (!IsCutFormat(format)) return;
    for (qsizetype i = 0; i < text.size(); ++i)
      if (IsSeparator(text[i].unicode())) out.push_back(position + static_cast<int>(i));
  });
}

bool RichTextBox::isCut(int position) const { return std::binary_search(cuts_.begin(), cuts_.end(), position); }

// --- Positions ---------------------------------------------------------------

int RichTextBox::textPosition(int position) const {
  return position - static_cast<int>(std::lower_bound(cuts_.begin(), cuts_.end(), position) - cuts_.begin());
}

// Cut i stands at text position cuts_[i] - i, which rises with i. Where a
// cut stands at the position, the document has two: before it, or after it.
int RichTextBox::documentPosition(int position, bool afterCut) const {
  position = std::clamp(position, 0, textLength());
  size_t low = 0;
  size_t high = cuts_.size();
  while (low < high) {
    const size_t middle = (low + high) / 2;
    const int at = cuts_[middle] - static_cast<int>(middle);
    if (at < position || (afterCut && at == position)) low = middle + 1;
    else high = middle;
  }
  return position + static_cast<int>(low);
}

int RichTextBox::textLength() const { return LastPosition(*document()) - static_cast<int>(cuts_.size()); }

QString RichTextBox::PositionText() const {
  if (!positionText_) {
    QString text = document()->toRawText();
    if (cuts_.empty()) return *(positionText_ = std::move(text));
    // Without the cuts, in place.
    QChar* out = text.data();
    const QChar* in = text.constData();
    const QChar* const end = in + text.size();
    for (const int cut : cuts_) {
      const QChar* const at = text.constData() + cut;
      out = std::copy(in, at, out);
      in = at + 1;
    }
    out = std::copy(in, end, out);
    text.truncate(out - text.constData());
    positionText_ = std::move(text);
  }
  return *positionText_;
}

const LineIndex& RichTextBox::lines() const {
  if (!lines_) lines_ = std::make_unique<LineIndex>(PositionText());
  return *lines_;
}

// --- Selection ------------------------------------------------------------------

int RichTextBox::SelStart() const { return textPosition(textCursor().selectionStart()); }

void RichTextBox::SetSelStart(int position) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(documentPosition(position, true));
  setTextCursor(cursor);
}

int RichTextBox::SelLength() const {
  const QTextCursor cursor = textCursor();
  return textPosition(cursor.selectionEnd()) - textPosition(cursor.selectionStart());
}

void RichTextBox::SetSelLength(int length) {
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  cursor.setPosition(start);
  const int end = documentPosition(textPosition(start) + std::max(length, 0), false);
  cursor.setPosition(std::max(start, end), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

QString RichTextBox::SelText() const {
  const QTextCursor cursor = textCursor();
  QString text;
  appendFileText(cursor.selectionStart(), cursor.selectionEnd(), text);
  return text;
}

void RichTextBox::SetSelText(const QString& text) {
  QTextCursor cursor = textCursor();
  quiet_ = true;
  replaceRange(cursor, formOf(text, false));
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

// The selection as the text counts it: moving across a cut moves nothing.
void RichTextBox::selectionMoved() {
  const QTextCursor cursor = textCursor();
  const int anchor = textPosition(cursor.anchor());
  const int position = textPosition(cursor.position());
  if (anchor == lastAnchor_ && position == lastPosition_) return;
  lastAnchor_ = anchor;
  lastPosition_ = position;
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
  encoding_ = DocumentEncoding::Utf8;
  byteOrderMark_ = bom;
  if (read == Read::NotUtf8) {
    end.select(QTextCursor::Document);
    end.removeSelectedText();
    cuts_.clear();
    lines = std::make_unique<DocumentLines>(0, std::nullopt);
    encoding_ = DocumentEncoding::Windows1252;
    byteOrderMark_ = false;
    read = file.seek(0) ? ReadWindows1252(file, take) : Read::Failed;
  }
  endLoad(*lines, end, read == Read::Done);
  return read == Read::Done;
}

// The text goes out in stretches of about a read piece, so that no copy of
// the whole text is made.
bool RichTextBox::SaveFile(const QString& path, int /*type*/) {
  // The files written here are handed on at once (an upload, a preview):
  // they need no flush to the disk, and a failed write leaves none behind.
  QFile file(path);
  if (!OpenOwnerOnly(file, QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  bool written = !byteOrderMark_ || encoding_ != DocumentEncoding::Utf8 ||
                 file.write(kUtf8ByteOrderMark) == kUtf8ByteOrderMark.size();
  const int last = LastPosition(*document());
  QString text;
  for (int from = 0; written && from < last;) {
    const int to = std::min<qint64>(last, from + kReadPiece);
    text.clear();
    appendFileText(from, to, text);
    const QByteArray bytes = Encoded(text, encoding_);
    written = file.write(bytes) == bytes.size();
    from = to;
  }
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
  const TextSearch search(text, (options & rtfWholeWord ? SearchWholeWord : 0) |
                                    (options & rtfMatchCase ? SearchMatchCase : 0));
  const QString searched = PositionText();
  const TextHit hit = search.Find(searched, start);
  if (!hit.found() || (end >= 0 && hit.position + hit.length > end)) return -1;
  SelectFound(static_cast<int>(hit.position), static_cast<int>(hit.length));
  return static_cast<int>(hit.position);
}

int RichTextBox::GetLineFromChar(int position) const { return lines().LineOf(std::clamp(position, 0, textLength())); }

void RichTextBox::SetFocus() { setFocus(Qt::OtherFocusReason); }

bool RichTextBox::CanUndo() const { return document()->isUndoAvailable(); }

void RichTextBox::Undo() { undo(); }

void RichTextBox::LineScroll(int lines) {
  const int top = GetLineFromChar(TopPosition());
  ScrollLineToTop(static_cast<int>(this->lines().StartOf(std::max(0, top + lines))));
}

// --- Keys and mouse ---------------------------------------------------------------

void RichTextBox::keyPressEvent(QKeyEvent* event) {
  int keyCode = KeyDownCodeOf(*event);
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
    breakLine();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
    stepOverCut(event->key() == Qt::Key_Backspace);
  QPlainTextEdit::keyPressEvent(event);
}

// Backspace and Delete next to a cut take the character beyond it: the
// cut is no character of the text.
void RichTextBox::stepOverCut(bool backwards) {
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) return;
  const int at = backwards ? cursor.position() - 1 : cursor.position();
  if (!isCut(at)) return;
  cursor.setPosition(backwards ? at : at + 1);
  setTextCursor(cursor);
}

// Every Enter makes a line break of the document's own (never the soft
// break the editor gives Shift+Enter), whatever line end stands before it.
void RichTextBox::breakLine() {
  QTextCursor cursor = textCursor();
  cursor.insertBlock(cursor.blockFormat(), Unmarked(cursor.charFormat()));
  setTextCursor(cursor);
  ensureCursorVisible();
}

// A character a KeyPress handler typed in place of the key's own.
void RichTextBox::typeCharacter(int keyAscii) {
  if (keyAscii == 13) {
    breakLine();
    return;
  }
  if (keyAscii == 8) stepOverCut(true);
  QTextCursor cursor = textCursor();
  if (keyAscii == 8) cursor.deletePreviousChar();
  else cursor.insertText(QString(QChar(static_cast<char16_t>(keyAscii))));
  setTextCursor(cursor);
  ensureCursorVisible();
}

void RichTextBox::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) {
    int keyCode = KeyDownCodeOf(*event);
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

// A paste or a drop: its line breaks take the document's usual line end.
void RichTextBox::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return;
  QTextCursor cursor = textCursor();
  replaceRange(cursor, formOf(source->text(), true));
  setTextCursor(cursor);
  ensureCursorVisible();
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

// --- Find and replace ---------------------------------------------------------------

void RichTextBox::SelectFound(int start, int length) {
  const int from = documentPosition(start, true);
  const int to = length > 0 ? std::max(from, documentPosition(start + length, false)) : from;
  QTextCursor cursor(document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  const int top = verticalScrollBar()->value();
  const int left = horizontalScrollBar()->value();
  setTextCursor(cursor);
  verticalScrollBar()->setValue(top);
  horizontalScrollBar()->setValue(left);
}

int RichTextBox::TopPosition() const {
  return textPosition(cursorForPosition(QPoint(0, fontMetrics().height() / 2)).position());
}

void RichTextBox::ScrollLineToTop(int position) {
  const int at = documentPosition(position, true);
  const QTextBlock block = document()->findBlock(at);
  const int inBlock =
      static_cast<int>(QStringView(block.text()).left(at - block.position()).count(QChar(kLineSeparator)));
  auto* layout = static_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
  layout->ensureBlockLayout(block);
  verticalScrollBar()->setValue(block.firstLineNumber() +
                                std::min(inBlock, std::max(block.layout()->lineCount() - 1, 0)));
}

void RichTextBox::ReplaceEach(const std::vector<int>& positions, int length, const QString& text) {
  if (positions.empty() || (length <= 0 && text.isEmpty())) return;
  // Where each occurrence stands in the document, taken before any is
  // replaced; a cut at either end of one stays.
  std::vector<std::pair<int, int>> ranges;
  ranges.reserve(positions.size());
  for (const int position : positions) {
    const int from = documentPosition(position, true);
    ranges.emplace_back(from, length > 0 ? std::max(from, documentPosition(position + length, false)) : from);
  }
  const DocumentForm form = formOf(text, true);
  const int added = static_cast<int>(form.text.size());
  // The caret goes after the last replacement, which each one before it
  // has moved by the difference in length.
  int caret = ranges.back().first + added;
  for (auto range = ranges.begin(); range + 1 != ranges.end(); ++range) caret += added - (range->second - range->first);
  quiet_ = true;
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  // From the last, so that the positions before stay as they are.
  for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
    cursor.setPosition(range->first);
    cursor.setPosition(range->second, QTextCursor::KeepAnchor);
    replaceRange(cursor, form);
  }
  cursor.endEditBlock();
  cursor.setPosition(caret);
  setTextCursor(cursor);
  quiet_ = false;
  Q_EMIT Change();
}

}  // namespace scrivane
