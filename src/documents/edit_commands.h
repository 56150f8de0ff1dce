#pragma once

#include "common/fkey_tags.h"
#include "documents/frm_hot_keys.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace scrivane {

class Dialogs;
class DocumentSlots;
class MenuItem;
class Toolbar;
class frmFind;

// The main window's controls the edit commands enable and disable.
struct EditControls {
  Toolbar& Toolbar1;
  MenuItem& mnuEditUndo;
  MenuItem& mnuEditCut;
  MenuItem& mnuEditCopy;
  MenuItem& mnuEditPaste;
};

// The toolbar's clipboard, undo, find and tag commands on the current
// document, the Edit menu's Undo, and the document boxes' selection
// handler that keeps Cut and Copy enabled exactly while text is selected.
class EditCommands {
 public:
  // FindWindowOpen and frmFindWindow are the main window's, kept by the
  // find window while it is loaded. F1 in the find and tags windows runs
  // `openHelpPage`.
  EditCommands(EditControls controls, DocumentSlots& slots, FKeyTagList& FKeyTags, frmHotKeys::FKeyStore SaveFKey,
               Dialogs& dialogs, QWidget& Form1, bool& FindWindowOpen, QWidget*& frmFindWindow,
               std::function<void()> openHelpPage);
  // The find window goes with the commands: it never outlives the slots.
  ~EditCommands();
  EditCommands(const EditCommands&) = delete;
  EditCommands& operator=(const EditCommands&) = delete;

  void Cut();
  void Copy();
  void Paste();
  // Shows the find window modeless; brings it forward when it is open.
  void Find();
  // The function-key tags dialog, modally.
  void FunctionKeys();
  void Undo();

  void mnuEditUndo_Click() { Undo(); }
  void RichTextBox1_SelChange(int index);

 private:
  void copySelection();

  EditControls c_;
  DocumentSlots& slots_;
  FKeyTagList& FKeyTags;
  frmHotKeys::FKeyStore saveFKey_;
  Dialogs& dialogs_;
  QWidget& form1_;
  bool& FindWindowOpen;
  QWidget*& frmFindWindow;
  std::function<void()> openHelpPage_;
  QPointer<frmFind> find_;
  // The handlers' connections end with this object, whatever outlives it.
  QObject connections_;
};

}  // namespace scrivane
