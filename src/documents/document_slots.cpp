/*
 * Builds the controls of the ten document pages and keeps each slot's state in step with what the
 * user does. A download claims a slot, which records the connection in use; a later save finds
 * that connection again by name. Edits mark the slot unsaved through its caption, and the status
 * timer reads that caption to colour the current slot's light. The captions are thus the state
 * itself, so code that changes their wording changes the logic too.
 */
#include "documents/document_slots.h"

#include "documents/connection_lookup.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

DocumentSlots::DocumentSlots(TabControl& tabs, Timer& Timer1, Toolbar& toolbar, MenuItem& editUndo, MenuItem& editPaste,
                             ComboBox& connections, Dialogs& dialogs, std::function<QString()> connectionInUse)
    : SSTab1(tabs),
      Toolbar1(toolbar),
      mnuEditUndo(editUndo),
      mnuEditPaste(editPaste),
      Combo1(connections),
      dialogs_(dialogs),
      connectionInUse_(std::move(connectionInUse)) {
  // The control arrays hold null pointers until this has run, and SetStartValues writes to the
  // labels, so it must come second.
  createControls();
  SetStartValues();
  for (int i = 0; i < DocumentSlotCount; ++i)
    QObject::connect(RichTextBox1[i], &RichTextBox::Change, &SSTab1, [this, i] { RichTextBox1_Change(i); });
  QObject::connect(&Timer1, &Timer::Tick, &SSTab1, [this] { Timer1_Timer(); });
  QObject::connect(&SSTab1, &TabControl::GotFocus, &SSTab1, [this] { SSTab1_GotFocus(); });
}

void DocumentSlots::createControls() {
  for (int i = 0; i < DocumentSlotCount; ++i) {
    QWidget& page = SSTab1.Page(i);
    const bool first = i == 0;
    RichTextBox1[i] = new RichTextBox(&page, i);
    RichTextBox1[i]->Move(0, 255, first ? 9975 : 9735, 7200);
    Label6[i] = new Label(QString(), &page);
    Label6[i]->Move(30, first ? 15 : 30, 3720, 255);
    Label6[i]->SetBorder(true);
    Label6[i]->SetTransparent(true);
    Text5[i] = new TextBox(&page);
    Text5[i]->Move(3780, -30, 5115, 285);
    Text5[i]->SetText(u"http://"_s);
    Label5[i] = new Label(QString(), &page);
    Label5[i]->Move(7920, 0, first ? 1455 : 1575, 255);
    Label5[i]->setAlignment(Qt::AlignCenter);
    Label5[i]->SetTransparent(true);
    // Stays hidden and only stores the saved state. Shown, it would cover the address box, which
    // reaches from 3780 to 8895 while this label starts at 7920.
    Label5[i]->SetVisible(false);
    Label8[i] = new Label(QString(), &page);
    Label8[i]->Move(9120, 120, 255, 135);
    Label8[i]->SetBorder(true);
    Label8[i]->SetBackColor(Green);
    Command5[i] = new CommandButton(u"X"_s, &page);
    Command5[i]->Move(9480, 0, 255, 255);
    QFont bold = Command5[i]->font();
    bold.setBold(true);
    Command5[i]->setFont(bold);
  }
}

void DocumentSlots::SetStartValues() {
  for (int i = 0; i < DocumentSlotCount; ++i) {
    Label5[i]->SetCaption(Saved);
    Label6[i]->SetCaption(u"Doc "_s + QString::number(i == 0 ? 1 : i));
    TabConnection[i] = 0;
    TabConnectionName[i].clear();
  }
  SSTab1.SetTab(0);
  SSTab1.SetTabCaption(0, u"Default"_s);
  for (int i = 1; i < DocumentSlotCount; ++i) SSTab1.SetTabVisible(i, false);
}

std::optional<int> DocumentSlots::ClaimFreeSlot() {
  int chosen = -1;
  // Slot 0 is judged by its text, the others by visibility: an empty document on a visible tab 1
  // still counts as in use. With text in slot 0 and tabs 1 and 2 shown, slot 3 is chosen.
  if (RichTextBox1[0]->IsEmpty()) {
    chosen = 0;
  } else {
    for (int i = 1; i < DocumentSlotCount && chosen < 0; ++i)
      if (!SSTab1.TabVisible(i)) chosen = i;
  }
  if (chosen < 0) {
    dialogs_.MsgBox(SSTab1.window(),
                    u"Tarsel - Scrivane is capable of displaying no more than ten documents at one "
                    u"time.  Close one or more documents and try again."_s);
    return std::nullopt;
  }
  SSTab1.SetTabCaption(chosen, QString());
  SSTab1.SetTab(chosen);  // shows a hidden tab first
  // Until its download completes the slot holds no remote file: a path left
  // from an earlier document must not become the target of a save.
  Label6[chosen]->SetCaption(u"Doc 1"_s);
  // The document belongs to the connection it comes through, whatever the
  // list shows.
  const ConnectionRef connection = ConnectionNow();
  TabConnection[chosen] = connection.position;
  TabConnectionName[chosen] = connection.name;
  return chosen;
}

DocumentSlots::ConnectionRef DocumentSlots::ConnectionNow() const {
  const QString inUse = connectionInUse_();
  if (inUse.isEmpty()) return {Combo1.ListIndex(), Combo1.Text()};
  return {ConnectionPosition(Combo1, inUse), inUse};
}

bool DocumentSlots::HoldsRemoteFile(int slot) const {
  const QString path = Label6[slot]->Caption();
  // A claimed slot reads "Doc 1" whatever its index, so the caption is compared with all nine
  // start names, not just the slot's own.
  for (int n = 1; n < DocumentSlotCount; ++n)
    if (path == u"Doc "_s + QString::number(n)) return false;
  return true;
}

bool DocumentSlots::RefreshConnection(int slot) {
  const QString& name = TabConnectionName[slot];
  if (name.isEmpty()) return true;  // not downloaded with a named connection
  const int position = ConnectionPosition(Combo1, name);
  // The old position stays in TabConnection here, so callers must test the result before using it.
  if (position < 0) return false;
  TabConnection[slot] = position;
  return true;
}

// Change tracking: every change of a text marks its slot "Not Saved", and
// Undo follows what the edit box can undo.
void DocumentSlots::RichTextBox1_Change(int index) {
  // Counted even when the caption already reads "Not Saved", which could not show a further
  // change.
  ++changeCount_[index];
  if (Label5[index]->Caption() != NotSaved) Label5[index]->SetCaption(NotSaved);
  const bool canUndo = RichTextBox1[index]->CanUndo();
  mnuEditUndo.SetEnabled(canUndo);
  Toolbar1.Buttons(u"Undo"_s).SetEnabled(canUndo);
}

void DocumentSlots::Timer1_Timer() {
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  ToolbarButton& paste = Toolbar1.Buttons(u"Paste"_s);
  if (!clip || !clip->hasText()) {
    paste.SetEnabled(false);
    mnuEditPaste.SetEnabled(false);
  } else if (!paste.Enabled()) {
    paste.SetEnabled(true);
    mnuEditPaste.SetEnabled(true);
  }

  const int i = CurrentSlot();
  // Without a current tab only the Paste update above is done.
  if (i < 0) return;
  Label& light = *Label8[i];
  if (Label5[i]->Caption() == Saved) {
    if (light.BackColor() != Green) light.SetBackColor(Green);
  } else {
    // One phase serves all slots and flips on each tick that finds the current one unsaved: from
    // false, yellow comes first, then red.
    BlinkPhase = !BlinkPhase;
    light.SetBackColor(BlinkPhase ? Yellow : Red);
  }
}

void DocumentSlots::SSTab1_GotFocus() {
  const int i = CurrentSlot();
  // Passes the focus on, so that typing reaches the document after a tab is clicked.
  if (i >= 0) RichTextBox1[i]->SetFocus();
}

}  // namespace scrivane
