#include "documents/edit_commands.h"

#include "documents/document_slots.h"
#include "documents/frm_find.h"
#include "platform/dialogs.h"
#include "platform/help_key.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

EditCommands::EditCommands(EditControls controls, DocumentSlots& slots, FKeyTagList& tags,
                           frmHotKeys::FKeyStore SaveFKey, Dialogs& dialogs, QWidget& form1, bool& findWindowOpen,
                           QWidget*& findWindow, std::function<void()> openHelpPage)
    : c_(controls),
      slots_(slots),
      FKeyTags(tags),
      saveFKey_(std::move(SaveFKey)),
      dialogs_(dialogs),
      form1_(form1),
      FindWindowOpen(findWindowOpen),
      frmFindWindow(findWindow),
      openHelpPage_(std::move(openHelpPage)) {
  for (int i = 0; i < DocumentSlotCount; ++i) {
    RichTextBox* box = slots_.RichTextBox1[i];
    QObject::connect(box, &RichTextBox::SelChange, &connections_, [this, i] { RichTextBox1_SelChange(i); });
  }
  QObject::connect(&c_.mnuEditUndo, &MenuItem::Click, &connections_, [this] { mnuEditUndo_Click(); });
}

EditCommands::~EditCommands() { delete find_.data(); }

// The clipboard gets the selection as plain text only; Paste is enabled at
// once, the status timer keeps it in step afterwards.
void EditCommands::copySelection() {
  QClipboard& clipboard = *QGuiApplication::clipboard();
  clipboard.clear();
  clipboard.setText(slots_.RichTextBox1[slots_.CurrentSlot()]->SelText());
  ToolbarButton& paste = c_.Toolbar1.Buttons(u"Paste"_s);
  if (!paste.Enabled()) {
    paste.SetEnabled(true);
    c_.mnuEditPaste.SetEnabled(true);
  }
}

void EditCommands::Cut() {
  copySelection();
  RichTextBox& box = *slots_.RichTextBox1[slots_.CurrentSlot()];
  // Cutting nothing leaves the document as it was, saved or not.
  if (box.SelLength() > 0) box.SetSelText(QString());
}

void EditCommands::Copy() { copySelection(); }

void EditCommands::Paste() {
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  if (!clip || !clip->hasText()) return;
  const QString text = clip->text();
  RichTextBox& box = *slots_.RichTextBox1[slots_.CurrentSlot()];
  // The empty text at the caret is no change of the document.
  if (!text.isEmpty() || box.SelLength() > 0) box.SetSelText(text);
}

void EditCommands::Find() {
  // A window that was closed is unloaded, even before it is gone: it is
  // never shown again, a new one is loaded.
  if (find_ && frmFindWindow != find_) delete find_.data();
  if (!find_) {
    find_ = new frmFind(form1_, slots_, dialogs_, FindWindowOpen, frmFindWindow);
    InstallHelpKey(*find_, openHelpPage_);
  }
  find_->show();
  find_->raise();
  find_->activateWindow();
}

void EditCommands::FunctionKeys() {
  frmHotKeys dialog(form1_, c_.Toolbar1.Height(), FKeyTags, saveFKey_, dialogs_);
  InstallHelpKey(dialog, openHelpPage_);
  dialogs_.RunModal(dialog);
}

void EditCommands::Undo() { slots_.RichTextBox1[slots_.CurrentSlot()]->Undo(); }

void EditCommands::RichTextBox1_SelChange(int index) {
  const bool on = slots_.RichTextBox1[index]->SelLength() > 0;
  c_.Toolbar1.Buttons(u"Cut"_s).SetEnabled(on);
  c_.Toolbar1.Buttons(u"Copy"_s).SetEnabled(on);
  c_.mnuEditCut.SetEnabled(on);
  c_.mnuEditCopy.SetEnabled(on);
}

}  // namespace scrivane
