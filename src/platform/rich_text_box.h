#pragma once

#include "platform/document_lines.h"
#include "platform/twips.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QPlainTextEdit>

#include <functional>
#include <vector>

class QKeyEvent;

namespace scrivane {

// The system's key code of a key event (8 Backspace, 13 Enter, 27 Escape,
// 37..40 arrows, 48..57 digits, 65..90 letters, 112..123 F1..F12, ...);
// 0 for keys that have none.
int KeyCodeOf(const QKeyEvent& event);

// The document edit control: a plain-text editor whose text keeps the
// document's bytes. Line ends (CR LF, LF, CR, CR CR LF, mixed, none at the
// end) are remembered one by one and given back as they were; a line end
// that an edit makes (Enter, with any modifier, or a paste) is the one the
// document uses most. A loaded file is read as UTF-8 when it is valid UTF-8
// and otherwise as Windows-1252 (every byte a character of its own), and
// saved in the same encoding, so a file loaded and saved unchanged keeps
// every byte. A character Windows-1252 cannot hold is saved as a numeric
// character reference ("&#20013;").
//
// Positions (SelStart, Find, GetLineFromChar) count a line end as one
// character; Text() and SelText() give line ends as they are in the file.
// Lines are not wrapped: a line of the text is a line on screen, for
// GetLineFromChar and LineScroll alike, but for a line of more than a few
// thousand characters, which is shown in parts (each part a line, its cut
// one position). Find selects without scrolling.
class RichTextBox : public Twips<QPlainTextEdit> {
  Q_OBJECT

 public:
  // The one load and save form: plain text.
  static constexpr int rtfText = 1;
  // Find options; they add up. 0: neither, letter case ignored.
  static constexpr int rtfWholeWord = 2;
  static constexpr int rtfMatchCase = 4;

  explicit RichTextBox(QWidget* parent = nullptr, int index = 0);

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
  // the new text and raises Change; undoable.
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
  int Find(const QString& text, int start = 0, int end = -1, int options = 0);
  int GetLineFromChar(int position) const;
  void SetFocus();

  // The three edit messages: EM_CANUNDO, EM_UNDO, EM_LINESCROLL (0
  // characters, `lines` lines; negative scrolls up).
  bool CanUndo() const;
  void Undo();
  void LineScroll(int lines);

  using LineEnd = scrivane::LineEnd;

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
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Encoding { Utf8, Windows1252 };

  QTextCursor beginLoad();
  void appendToDocument(QStringView text, bool last, DocumentLines& lines, QTextCursor& end, QString& form);
  void endLoad(const DocumentLines& lines, QTextCursor& end, bool loaded);
  void lineEndsMoved(int position, int removed, int added);
  void moveMarks(int position, int removed, int added);
  void placeMarks(int from, int to, const std::vector<MarkedLineEnd>& marks);
  void forEachStretch(const std::function<void(QStringView, int)>& take) const;
  void typeCharacter(int keyAscii);
  void selectionMoved();

  int index_;
  Encoding encoding_ = Encoding::Utf8;
  bool byteOrderMark_ = false;
  LineEnd usualLineEnd_ = LineEnd::Lf;
  std::vector<MarkedLineEnd> marked_;  // by position
  bool tracking_ = true;  // the marks follow the document's changes
  unsigned changesSeen_ = 0;
  // The marks of SetSelText inside an edit someone else began, which the
  // document reports when that edit ends; they stand from pendingFrom_ to pendingTo_.
  std::vector<MarkedLineEnd> pendingMarks_;
  int pendingFrom_ = 0;
  int pendingTo_ = 0;
  bool quiet_ = false;  // our own changes raise Change once, when done
  bool marksSetByUndo_ = false;  // the change being reported needs no moving of marks
  QDeadlineTimer tripleClickUntil_{0};
  QPoint tripleClickAt_;
  int lastAnchor_ = 0;
  int lastPosition_ = 0;

  // --- Find and replace ------------------------------------------------------
 public:
  // The text as positions count it: one character for each line end.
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
};

}  // namespace scrivane
