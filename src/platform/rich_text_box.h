#pragma once

#include "platform/document_encoding.h"
#include "platform/document_lines.h"
#include "platform/twips.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QTextCharFormat;

namespace scrivane {

class LineIndex;

// The document edit control: a plain-text editor whose text keeps the
// document's bytes. Line ends (CR LF, LF, CR, CR CR LF, mixed, none at the
// end) are kept one by one, through every edit, Undo and Redo; a line end
// that an edit makes (Enter, with any modifier, or a paste) is the one the
// document uses most. A loaded file is read as UTF-8 when it is valid UTF-8
// and otherwise as Windows-1252, and saved in the same encoding, so a file
// loaded and saved unchanged keeps every byte.
//
// Positions (SelStart, Find, GetLineFromChar) are those of the file's text
// with each line end counted as one character; Text() and SelText() give
// line ends as they are in the file. Lines are not wrapped. A line of more
// than a thousand characters is shown in parts, which only the screen
// sees: to every reader of the text it is one line. Find selects without
// scrolling.
class RichTextBox : public Twips<QPlainTextEdit> {
  Q_OBJECT

 public:
  // The one load and save form: plain text.
  static constexpr int rtfText = 1;
  // Find options; they add up. 0: neither, letter case ignored.
  static constexpr int rtfWholeWord = 2;
  static constexpr int rtfMatchCase = 4;

  explicit RichTextBox(QWidget* parent = nullptr, int index = 0);
  ~RichTextBox() override;

  // The box's place in its control array.
  int Index() const { return index_; }

  QString Text() const;
  // Replaces the whole text; raises Change. Undo starts afresh.
  void SetText(const QString& text);
  bool IsEmpty() const;

  int SelStart() const;
  // Puts the caret there; nothing is selected afterwards.
  void SetSelStart(int position);
  int SelLength() const;
  // Selects that many characters from SelStart.
  void SetSelLength(int length);
  QString SelText() const;
  // Replaces the selection (or inserts at the caret), leaves the caret after
  // the new text and raises Change; undoable. The new text keeps its own
  // line ends.
  void SetSelText(const QString& text);
  // The colour of the selection, or of what is typed at the caret. Setting
  // it changes no text and raises no Change.
  QColor SelColor() const;
  void SetSelColor(const QColor& color);

  // Loads a file's bytes as the text, in time linear in its size; raises
  // Change. False when the file cannot be opened: the text then stays as
  // it was (a read that fails midway leaves the box empty).
  bool LoadFile(const QString& path, int type = rtfText);
  // Writes the text to the file. False on failure; the file is then removed.
  bool SaveFile(const QString& path, int type = rtfText);

  // The first occurrence of `text` at or after `start` (ending at or before
  // `end`; -1 searches to the end of the text), selected; -1 when none.
  // The search is the find window's, whole words judged the same way.
  int Find(const QString& text, int start = 0, int end = -1, int options = 0);
  int GetLineFromChar(int position) const;
  void SetFocus();

  // The three edit messages: EM_CANUNDO, EM_UNDO, EM_LINESCROLL (0
  // characters, `lines` lines; negative scrolls up).
  bool CanUndo() const;
  void Undo();
  void LineScroll(int lines);

  using LineEnd = scrivane::LineEnd;

  // --- Find and replace ------------------------------------------------------
  // The text as positions count it: one character (U+2028 or U+2029) for
  // each line end. Kept until the next change, so that searches one after
  // the other do not copy the document each time.
  QString PositionText() const;
  // Selects `length` characters from `start` without scrolling, as Find does.
  void SelectFound(int start, int length);
  // Replaces `length` characters at each of `positions` (rising, apart) with
  // `text`, as one step of the undo history: one Undo puts every one back.
  // A line break in `text` makes the document's usual line end. Raises
  // Change once; the caret ends after the last replacement. Nothing put in
  // place of nothing is no change.
  void ReplaceEach(const std::vector<int>& positions, int length, const QString& text);
  // The position of the first character of the top line in view.
  int TopPosition() const;
  // Scrolls the view so that the line holding `position` is at its top, as
  // far as the view can scroll.
  void ScrollLineToTop(int position);

 Q_SIGNALS:
  void Change();
  void SelChange();
  // Setting keyCode to 0 consumes the key. shift: 1 Shift, 2 Ctrl, 4 Alt.
  void KeyDown(int& keyCode, int shift);
  // The typed character; 0 consumes it, another code types that one instead.
  void KeyPress(int& keyAscii);
  void KeyUp(int& keyCode, int shift);
  // Button 1 left, 2 right, 4 middle; the position in twips.
  void MouseUp(int button, int shift, int x, int y);
  void Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Loading.
  QTextCursor beginLoad();
  void appendToDocument(QStringView text, bool last, DocumentLines& lines, QTextCursor& end, QString& form);
  void endLoad(const DocumentLines& lines, QTextCursor& end, bool loaded);

  // Line ends and cuts.
  LineEnd lineEndOf(const QTextCharFormat& format) const;
  using Take = std::function<void(int position, QStringView text, const QTextCharFormat& format)>;
  void forEachStretch(int from, int to, const Take& take) const;
  void appendFileText(int from, int to, QString& out) const;
  struct DocumentForm {
    QString text;
    std::vector<MarkedLineEnd> marks;
  };
  DocumentForm formOf(const QString& text, bool usualLineBreaks) const;
  void replaceRange(QTextCursor& cursor, const DocumentForm& form);
  void documentChanged(int position, int removed, int added);
  void appendCuts(int from, int to, std::vector<int>& out) const;
  bool isCut(int documentPosition) const;

  // Positions of the text and of the document.
  int textPosition(int documentPosition) const;
  int documentPosition(int textPosition, bool afterCut) const;
  int textLength() const;
  const LineIndex& lines() const;

  // Keys.
  void stepOverCut(bool backwards);
  void typeCharacter(int keyAscii);
  void breakLine();
  void selectionMoved();

  int index_;
  DocumentEncoding encoding_ = DocumentEncoding::Utf8;
  bool byteOrderMark_ = false;
  LineEnd usualLineEnd_ = LineEnd::Lf;
  // The document positions of the cuts of long lines, rising; each is a
  // separator that the text does not have.
  std::vector<int> cuts_;
  bool tracking_ = true;  // the cuts follow the document's changes
  bool quiet_ = false;    // our own changes raise Change once, when done
  mutable std::optional<QString> positionText_;
  mutable std::unique_ptr<LineIndex> lines_;
  QDeadlineTimer tripleClickUntil_{0};
  QPoint tripleClickAt_;
  int lastAnchor_ = 0;  // of the text
  int lastPosition_ = 0;
};

}  // namespace scrivane
