#include "platform/rich_text_box.h"

#include "platform/mouse_buttons.h"
#include "platform/text_box.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

using LineEnd = RichTextBox::LineEnd;

// The characters the text document starts a new line at; a CR LF pair is one.
constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kFrameStart = 0xFDD0;
constexpr char16_t kFrameEnd = 0xFDD1;

QString LineEndText(LineEnd end) {
  switch (end) {
    case LineEnd::Lf: return u"\n"_s;
    case LineEnd::CrLf: return u"\r\n"_s;
    case LineEnd::Cr: return u"\r"_s;
    case LineEnd::ParagraphSeparator: return QString(QChar(kParagraphSeparator));
    case LineEnd::FrameStart: return QString(QChar(kFrameStart));
    case LineEnd::FrameEnd: return QString(QChar(kFrameEnd));
  }
  return u"\n"_s;
}

// The line ends of a text in order, split exactly as the text document
// splits it into lines.
std::vector<LineEnd> LineEndsOf(const QString& text) {
  std::vector<LineEnd> ends;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    switch (text.at(i).unicode()) {
      case u'\r':
        if (i + 1 < n && text.at(i + 1) == u'\n') {
          ++i;
          ends.push_back(LineEnd::CrLf);
        } else {
          ends.push_back(LineEnd::Cr);
        }
        break;
      case u'\n': ends.push_back(LineEnd::Lf); break;
      case kParagraphSeparator: ends.push_back(LineEnd::ParagraphSeparator); break;
      case kFrameStart: ends.push_back(LineEnd::FrameStart); break;
      case kFrameEnd: ends.push_back(LineEnd::FrameEnd); break;
      default: break;
    }
  }
  return ends;
}

// Windows-1252 as browsers read it: the five bytes it leaves unassigned
// stand for the control characters of the same number, so every byte is a
// character of its own and back.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
  }
  return text;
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
}

// --- Text and line ends ------------------------------------------------------

// The document keeps one separator character between lines; each line
// remembers in its user state which line end the text had there. A line
// made by editing has none and takes the document's usual line end.
QString RichTextBox::withLineEnds(const QString& raw, QTextBlock block) const {
  QString text;
  text.reserve(raw.size() + raw.size() / 32);
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = raw.indexOf(QChar(kParagraphSeparator), from);
    if (at < 0) break;
    text.append(QStringView(raw).sliced(from, at - from));
    const int state = block.isValid() ? block.userState() : -1;
    text.append(LineEndText(state < 0 ? defaultLineEnd_ : static_cast<LineEnd>(state)));
    block = block.next();
    from = at + 1;
  }
  text.append(QStringView(raw).sliced(from));
  return text;
}

// Gives `block` and the lines after it the line ends of `text`, in order;
// the line after the last of them gets `lastState`.
void RichTextBox::markLineEnds(QTextBlock block, const QString& text, int lastState) {
  for (const LineEnd end : LineEndsOf(text)) {
    if (!block.isValid()) return;
    block.setUserState(static_cast<int>(end));
    block = block.next();
  }
  if (block.isValid()) block.setUserState(lastState);
}

void RichTextBox::setDocumentText(const QString& text) {
  const std::vector<LineEnd> ends = LineEndsOf(text);
  defaultLineEnd_ = ends.empty() ? LineEnd::Lf : ends.front();
  quiet_ = true;
  setPlainText(text);
  QTextBlock block = document()->begin();
  for (const LineEnd end : ends) {
    if (!block.isValid()) break;
    block.setUserState(static_cast<int>(end));
    block = block.next();
  }
  quiet_ = false;
  Q_EMIT Change();
}

QString RichTextBox::Text() const { return withLineEnds(document()->toRawText(), document()->begin()); }

void RichTextBox::SetText(const QString& text) { setDocumentText(text); }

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
  return withLineEnds(cursor.selectedText(), document()->findBlock(cursor.selectionStart()));
}

void RichTextBox::SetSelText(const QString& text) {
  QTextCursor cursor = textCursor();
  const QTextBlock first = document()->findBlock(cursor.selectionStart());
  const int firstNumber = first.blockNumber();
  // The line that ends the selection gives its line end to the new last line.
  const int lastState = document()->findBlock(cursor.selectionEnd()).userState();
  quiet_ = true;
  cursor.insertText(text);
  markLineEnds(document()->findBlockByNumber(firstNumber), text, lastState);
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

bool RichTextBox::LoadFile(const QString& path, int /*type*/) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  file.close();

  const bool bom = bytes.startsWith(kUtf8Bom);
  const QByteArrayView body = bom ? QByteArrayView(bytes).sliced(kUtf8Bom.size()) : QByteArrayView(bytes);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                QStringDecoder::Flag::ConvertInitialBom);
  QString text = utf8.decode(body);
  // Only text that gives the very same bytes back counts as UTF-8.
  if (!utf8.hasError() && text.toUtf8() == body) {
    encoding_ = Encoding::Utf8;
    byteOrderMark_ = bom;
  } else {
    text = FromWindows1252(bytes);
    encoding_ = Encoding::Windows1252;
    byteOrderMark_ = false;
  }
  setDocumentText(text);
  return true;
}

bool RichTextBox::SaveFile(const QString& path, int /*type*/) {
  const QString text = Text();
  const QByteArray bytes =
      encoding_ == Encoding::Utf8 ? (byteOrderMark_ ? kUtf8Bom : QByteArray()) + text.toUtf8()
                                  : ToWindows1252(text);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// --- Search, lines, focus, undo ---------------------------------------------------

int RichTextBox::Find(const QString& text, int start, int end, int options) {
  if (text.isEmpty() || start > LastPosition(*document())) return -1;
  QTextDocument::FindFlags flags;
  if (options & rtfWholeWord) flags |= QTextDocument::FindWholeWords;
  if (options & rtfMatchCase) flags |= QTextDocument::FindCaseSensitively;
  const QTextCursor found = document()->find(text, std::max(start, 0), flags);
  if (found.isNull() || (end >= 0 && found.selectionEnd() > end)) return -1;
  setTextCursor(found);
  return found.selectionStart();
}

int RichTextBox::GetLineFromChar(int position) const {
  position = std::clamp(position, 0, LastPosition(*document()));
  const QTextBlock block = document()->findBlock(position);
  int line = block.firstLineNumber();
  if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
    const QTextLine inBlock = layout->lineForTextPosition(position - block.position());
    if (inBlock.isValid()) line += inBlock.lineNumber();
  }
  return line;
}

void RichTextBox::SetFocus() { setFocus(Qt::OtherFocusReason); }

bool RichTextBox::CanUndo() const { return document()->isUndoAvailable(); }

void RichTextBox::Undo() { undo(); }

void RichTextBox::LineScroll(int lines) {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + lines);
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
