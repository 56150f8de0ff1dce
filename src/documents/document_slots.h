#pragma once

#include "platform/combo_box.h"
#include "platform/command_button.h"
#include "platform/dialogs.h"
#include "platform/label.h"
#include "platform/menu_item.h"
#include "platform/rich_text_box.h"
#include "platform/tab_control.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/toolbar.h"

#include <QColor>

#include <array>
#include <functional>
#include <optional>

namespace scrivane {

inline constexpr int DocumentSlotCount = 10;

// The ten document slots: one on each page of the tab control, each with
// its edit box, web address box, remote path label, saved-state label,
// status light and close button, and the connection its document came
// from. Also the status timer that blinks the current slot's light and
// follows the clipboard with the Paste commands.
//
// The main window passes its tab control, its status timer `Timer1`, the
// toolbar (its buttons "Undo" and "Paste" are looked up when needed), the
// Edit menu's Undo and Paste items, the connection list, the dialogs and
// `connectionInUse`, the name of the connection downloads go through now
// (empty when off line; the list may have another one selected); all must
// outlive the slots. The slots are built in their start state.
class DocumentSlots {
 public:
  DocumentSlots(TabControl& SSTab1, Timer& Timer1, Toolbar& Toolbar1, MenuItem& mnuEditUndo, MenuItem& mnuEditPaste,
                ComboBox& Combo1, Dialogs& dialogs, std::function<QString()> connectionInUse);

  static inline const QString Saved = QStringLiteral("Saved");
  static inline const QString NotSaved = QStringLiteral("Not Saved");
  // What a save of a slot that holds no remote file is told.
  static inline const QString NotFromServer =
      QStringLiteral("Tarsel - Scrivane cannot save a file that did not originate on the server.");
  static inline const QColor Green{0, 255, 0};
  static inline const QColor Yellow{255, 255, 0};
  static inline const QColor Red{255, 0, 0};

  TabControl& SSTab1;
  std::array<RichTextBox*, DocumentSlotCount> RichTextBox1{};
  std::array<TextBox*, DocumentSlotCount> Text5{};
  std::array<Label*, DocumentSlotCount> Label6{};
  std::array<Label*, DocumentSlotCount> Label5{};
  std::array<Label*, DocumentSlotCount> Label8{};
  std::array<CommandButton*, DocumentSlotCount> Command5{};
  // The connection a slot's document was downloaded with: its position in
  // the connection list then, and its name, which finds it again after the
  // list has changed.
  std::array<int, DocumentSlotCount> TabConnection{};
  std::array<QString, DocumentSlotCount> TabConnectionName{};

  bool BlinkPhase = false;

  // The connection a download goes through now: the one in use while
  // connected, else the one selected. Its position is -1 when the list no
  // longer holds it.
  struct ConnectionRef {
    int position;
    QString name;
  };
  ConnectionRef ConnectionNow() const;

  int CurrentSlot() const { return SSTab1.Tab(); }

  // Paths "Doc 1" and "Doc 1" to "Doc 9", all saved, tab 0 alone shown and
  // current with the caption "Default", every connection position 0.
  void SetStartValues();

  // Claims the slot a download fills: slot 0 when its text is empty, else
  // the first hidden tab from 1 to 9, shown, current, with an empty caption
  // and the current connection. Nothing when all ten are in use (after the
  // ten-documents message).
  std::optional<int> ClaimFreeSlot();

  // False for a slot that holds no remote file: "Doc 1", or the "Doc " and
  // number a slot starts with.
  bool HoldsRemoteFile(int slot) const;

  // Finds the slot's connection in the list again by its name and updates
  // TabConnection to where it stands now. False when it is no longer there.
  bool RefreshConnection(int slot);

  // Counts every change of the slot's text, so a save can tell whether the
  // text changed while it waited.
  unsigned ChangeCount(int slot) const { return changeCount_.at(static_cast<size_t>(slot)); }

  // Handlers, connected by the constructor.
  void RichTextBox1_Change(int index);
  void Timer1_Timer();
  void SSTab1_GotFocus();

 private:
  void createControls();

  Toolbar& Toolbar1;
  MenuItem& mnuEditUndo;
  MenuItem& mnuEditPaste;
  ComboBox& Combo1;
  Dialogs& dialogs_;
  std::function<QString()> connectionInUse_;
  std::array<unsigned, DocumentSlotCount> changeCount_{};
};

}  // namespace scrivane
