// The bookmarks window's double click: goes to the selected bookmark's
// directory over the open connection, whichever connection it belongs to.

#include "common/shell_actions.h"
#include "common/time_stamp.h"
#include "ftp/ftp_client.h"
#include "platform/combo_box.h"
#include "platform/platform.h"
#include "sites/connection_state.h"
#include "sites/directory_change.h"
#include "sites/frm_bookmark.h"

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

void frmBookMark::ListView1_DblClick() {
  const int selected = ListView1.SelectedItem();
  if (!EntryClicked || selected == 0) return;
  if (!form1_.Connection.IsConnected()) {
    platform_.Dialog().MsgBox(this, u"You are not currently connected to a valid server"_s);
    return;
  }
  if (RefusedWhileWaiting(ftp_, platform_.Dialog())) return;
  ftp_.SetDirectoryCount(0);
  const Bookmark bookmark = bookmarkAt(selected);
  // The item by its identity: it may be sorted or removed during the waits.
  const int item = ListView1.ItemId(selected);
  const QString current = form1_.Combo1.Text();
  if (bookmark.Connection != current) {
    const QString warning =
        u"This directory belongs to the connection "_s + bookmark.Connection + u".  You are currently connected to "_s +
        current +
        u".  If these connections are to different servers, you should cancel this operation and reconnect to "
        u"the appropriate connection before continuing.  Click OK To ignore this message and continue."_s;
    if (platform_.Dialog().MsgBox(this, warning, MsgButtons::OKCancel, MsgIcon::Question, 2) == MsgResult::Cancel)
      return;
  }

  shell_.BusyAnimationOn();
  ftp_.ResetRemoteList();
  going_ = true;
  const bool changed = RunDirectoryChange(ftp_, form1_.Text6, bookmark.Name);
  going_ = false;
  if (!changed) {
    goFailed();
    return;
  }
  shell_.BusyAnimationOff();
  if (const int position = ListView1.PositionOf(item)) ListView1.SetSubItem(position, 3, TimeStampNow());
  CloseBookmarkWindow();
}

// The window closes first, writing the file with the visit unchanged.
void frmBookMark::goFailed() {
  CloseBookmarkWindow();
  shell_.ShowErrorDialog();
  shell_.BusyAnimationOff();
  ftp_.SetErrorFlag(false);
}

}  // namespace scrivane
