#include "shell/form1.h"

#include "documents/document_closing.h"
#include "documents/document_slots.h"
#include "ftp/ftp_client.h"
#include "platform/check_box.h"
#include "platform/platform.h"
#include "shell/program_values.h"
#include "shell/startup_settings.h"
#include "sites/connection_state.h"
#include "sites/connections_panel.h"

#include <QCloseEvent>

#include <array>
#include <optional>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

// File > Exit, the popup's Exit, the close box and the session's end all
// come here.
void Form1::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  Form_QueryUnload(cancel, 0);
  if (cancel) {
    event->ignore();
    return;
  }
  Form_Unload(cancel);
  event->accept();
}

bool Form1::EndForSession(bool mayAsk) {
  if (!mayAsk) {
    // Unsaved work cannot be asked about: the session is asked to wait.
    for (int i = 0; i < DocumentSlotCount; ++i)
      if (Slots->Label5[i]->Caption() == DocumentSlots::NotSaved) return false;
  }
  return close();
}

void Form1::Form_QueryUnload(bool& Cancel, int /*UnloadMode*/) {
  // The sockets and the transfer file belong to the operation that waits.
  if (exiting_ || Ftp->IsWaiting()) {
    platform_.Dialog().Beep();
    Cancel = true;
    return;
  }
  exiting_ = true;
  // Typing goes on while a save waits: the questions go round again until
  // no document holds changes the user has not been asked about.
  std::array<std::optional<unsigned>, DocumentSlotCount> declinedAt{};
  for (bool asked = true; asked && !Cancel;) {
    asked = false;
    for (int i = 0; i < DocumentSlotCount && !Cancel; ++i) {
      if (Slots->Label5[i]->Caption() != DocumentSlots::NotSaved || declinedAt[i] == Slots->ChangeCount(i)) continue;
      asked = true;
      if (!saveBeforeExit(i, Cancel)) declinedAt[i] = Slots->ChangeCount(i);
    }
  }
  if (!Cancel && Connection->IsConnected()) Connection->LeaveServer();
  exiting_ = false;
}

// Asks about one unsaved slot; false when the user chose not to save it.
// The exit stops on Cancel, and whenever the user asked for a save that did
// not happen.
bool Form1::saveBeforeExit(int slot, bool& Cancel) {
  SSTab1->SetTab(slot);
  const MsgResult answer =
      platform_.Dialog().MsgBox(this, u"Save "_s + Slots->Label6[slot]->Caption() + u" before exiting?"_s,
                                MsgButtons::YesNoCancel, MsgIcon::Question);
  if (answer == MsgResult::No) return false;
  if (answer == MsgResult::Yes) {
    SavingOnExit = true;
    Closing->ReconnectAndSave(slot, true);
    SavingOnExit = false;
    const bool saved = Slots->Label5[slot]->Caption() == DocumentSlots::Saved;
    if (!ExitCancelled && saved) return true;
    ExitCancelled = false;
    SSTab1->SetTab(slot);
  }
  Cancel = true;
  return true;
}

void Form1::Form_Unload(bool& /*Cancel*/) {
  if (!storeStartupSettings()) {
    platform_.Dialog().MsgBox(this,
                              u"Tarsel - Scrivane could not store its settings in "_s +
                                  platform_.Settings().FilePath() +
                                  u".  The options, browser paths, last connection and recent files of this "
                                  u"session were not kept."_s,
                              MsgButtons::OK, MsgIcon::Exclamation);
  }
  Ftp->CloseDataConnection();
  Ftp->Unload();
  if (frmFind) frmFind->close();
  // frmAdd is modal: it is never open while the window closes.
  EndProgram();
}

// Every key is tried, a failure of one does not stop the others; the file
// is written once, with all of them.
bool Form1::storeStartupSettings() {
  platform_.Settings().BeginBatch();
  StartupSettings settings(platform_.Settings());
  bool stored = true;
  const auto keep = [&stored](bool written) { stored = written && stored; };
  keep(settings.SaveRetrieve(Check1->Value()));
  keep(settings.SaveAni(Check2->Value()));
  keep(settings.SaveSnd(Check3->Value()));
  keep(settings.SavePrev(Check4->Value()));
  keep(settings.SaveNetscape(Text2->Text()));
  keep(settings.SaveExplorer(Text3->Text()));
  keep(settings.SaveLastIndex(Connections->Combo1.ListIndex()));
  for (int i = 0; i < RecentFileCount; ++i) {
    const RecentFile& file = values_.RecentFiles[i];
    keep(settings.SaveFilePosName(i, file.Name));
    keep(settings.SaveFilePosAbs(i, file.AbsPath));
    keep(settings.SaveFilePosConn(i, file.Conn));
    keep(settings.SaveFilePosConnName(i, file.ConnName));
  }
  keep(platform_.Settings().EndBatch());
  return stored;
}

}  // namespace scrivane
