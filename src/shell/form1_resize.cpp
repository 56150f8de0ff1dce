#include "shell/form1.h"

#include "documents/tab_area_layout.h"
#include "platform/picture_box.h"
#include "platform/toolbar.h"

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
  LayOutTabArea(*Slots, ScaleWidth(), ScaleHeight(), Toolbar1->Height(), AddressBoxFrom::PathLabel);

  // The logo button stands at the right end, but never over "FKeys".
  const ToolbarButton& fkeys = Toolbar1->Buttons(u"FKeys"_s);
  const int rightAligned = OuterWidth() - (Picture4->Width() + 200);
  if (rightAligned > fkeys.Left() + fkeys.Width()) Picture4->SetLeft(rightAligned);
  else Picture4->SetLeft(fkeys.Left() + fkeys.Width());

  if (FindWindowOpen && frmFind) PlaceAboveAll(*frmFind);
}

}  // namespace scrivane
