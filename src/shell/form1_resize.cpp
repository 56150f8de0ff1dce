#include "shell/form1.h"

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps a window above every other window without moving or sizing it.
void PlaceAboveAll(QWidget& window) {
  if (!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window.show();  // changing the flags hides a window
  }
  window.raise();
}

}  // namespace

// The layout is computed from scratch. A size that would be negative is
// refused by its control, which keeps its previous size; each later
// assignment still runs.
void Form1::Form_Resize() {
  if (isMinimized()) return;

  // The tab area fills the window right of the left column.
  SSTab1->SetHeight(ScaleHeight() - (Toolbar1->Height() + 75));
  SSTab1->SetTop(Toolbar1->Height() + 50);
  SSTab1->SetWidth(ScaleWidth() - (SSTab1->Left() + 100));

  // Every slot, on its own page, whether its tab is shown or not.
  for (int i = 0; i < DocumentSlotCount; ++i) {
    RichTextBox& edit = *Slots->RichTextBox1[i];
    Label& path = *Slots->Label6[i];
    CommandButton& close = *Slots->Command5[i];
    Label& light = *Slots->Label8[i];
    TextBox& address = *Slots->Text5[i];
    const int left = edit.Left();
    edit.SetHeight(SSTab1->Height() - 615);
    edit.SetWidth(SSTab1->Width());
    path.SetWidth(edit.Width() / 2);
    close.SetLeft(left + edit.Width() - close.Width());
    light.SetLeft(close.Left() - light.Width() - 100);
    address.SetLeft(path.Left() + path.Width() + 30);
    address.SetWidth(edit.Width() - (path.Width() + close.Width() + light.Width() + 200));
  }

  // The logo button stands at the right end, but never over "FKeys".
  const ToolbarButton& fkeys = Toolbar1->Buttons(u"FKeys"_s);
  const int rightAligned = OuterWidth() - (Picture4->Width() + 200);
  if (rightAligned > fkeys.Left() + fkeys.Width())
    Picture4->SetLeft(rightAligned);
  else
    Picture4->SetLeft(fkeys.Left() + fkeys.Width());

  if (FindWindowOpen && frmFind) PlaceAboveAll(*frmFind);
}

}  // namespace scrivane
