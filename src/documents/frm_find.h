#pragma once

#include "platform/check_box.h"
#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/option_button.h"
#include "platform/panel_3d.h"
#include "platform/twips.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <array>

namespace scrivane {

class Dialogs;
class DocumentSlots;
class RichTextBox;
class TextSearch;
struct TextHit;

// A text box of several lines without scroll bars, for the search and the
// replacement text: a line break in it searches for, or inserts, a line end.
class FindTextBox : public Twips<QPlainTextEdit> {
  Q_OBJECT

 public:
  explicit FindTextBox(QWidget* parent = nullptr);
  QString Text() const { return toPlainText(); }
  void SetText(const QString& text) { setPlainText(text); }

 Q_SIGNALS:
  void Change();
};

// The find and replace window: modeless and kept above the main window. It
// searches the current document or all ten, from where the last hit ended,
// and replaces one hit or all of them. Made by the toolbar's "Find" and
// thrown away when it closes.
class frmFind : public Twips<QDialog> {
  Q_OBJECT

 public:
  // FindWindowOpen and `window` are the main window's: set while this window
  // is loaded, so that the main window keeps it above all others.
  frmFind(QWidget& Form1, DocumentSlots& slots, Dialogs& dialogs, bool& FindWindowOpen, QWidget*& window);
  ~frmFind() override;

  // Scrolls RTB's view by vLines lines, after giving it the focus; the
  // scroll's result, true for a box of many lines as RTB is.
  static bool ScrollText(RichTextBox& RTB, int vLines);

  // Where the next search starts; which slot the all-documents search
  // looks at next; set while a Replace All runs, and its count so far.
  int SearchPos = 0;
  int SearchDoc = 0;
  bool ReplaceAllMode = false;
  qint64 ReplaceCount = 0;

  Label Label1;
  FindTextBox Text1;
  Label Label2;
  FindTextBox Text2;
  Frame Frame1;
  OptionButton Option1;
  OptionButton Option2;
  CheckBox Check1;
  CheckBox Check2;
  CommandButton Command1;
  CommandButton Command2;
  CommandButton Command3;
  CommandButton Command4;
  std::array<Line*, 6> Lines{};

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Form_Load(QWidget& form1);
  void Form_Unload();
  void resetSearch();
  void Text1_Change();
  void Text2_Change();
  int options() const;
  RichTextBox& box(int slot);
  bool findInCurrentDocument(const TextSearch& search);
  bool findInAllDocuments(const TextSearch& search);
  qint64 replaceAllFrom(int slot, const TextSearch& search);
  void showHit(int slot, const TextHit& hit, int d);
  void endOfSearch(const QString& countingMessage);

  DocumentSlots& slots_;
  Dialogs& dialogs_;
  bool& FindWindowOpen;
  QWidget*& window_;
};

}  // namespace scrivane
