/*
 * Derives each slot's control places from the tab control's size, reading back what each control
 * now holds. The order matters: the tabs are sized first, then the edit box, and the other
 * controls in the row depend on its width.
 */
#include "documents/tab_area_layout.h"

#include "documents/document_slots.h"

namespace scrivane {

void LayOutTabArea(DocumentSlots& slots, int innerWidth, int innerHeight, int toolbarHeight,
                   AddressBoxFrom addressFrom) {
  TabControl& tabs = slots.SSTab1;
  tabs.SetHeight(innerHeight - (toolbarHeight + 75));
  tabs.SetTop(toolbarHeight + 50);
  tabs.SetWidth(innerWidth - (tabs.Left() + 100));

  // Every slot, on its own page, whether its tab is shown or not.
  for (int i = 0; i < DocumentSlotCount; ++i) {
    RichTextBox& edit = *slots.RichTextBox1[i];
    Label& path = *slots.Label6[i];
    CommandButton& close = *slots.Command5[i];
    Label& light = *slots.Label8[i];
    TextBox& address = *slots.Text5[i];
    const int left = edit.Left();
    edit.SetHeight(tabs.Height() - 615);
    edit.SetWidth(tabs.Width());
    path.SetWidth(edit.Width() / 2);
    close.SetLeft(left + edit.Width() - close.Width());
    light.SetLeft(close.Left() - light.Width() - 100);
    address.SetLeft((addressFrom == AddressBoxFrom::PathLabel ? path.Left() : left) + path.Width() + 30);
    // With an edit width of 9000, a path of 4500 and 300 each for button and light, this gives
    // 3700.
    address.SetWidth(edit.Width() - (path.Width() + close.Width() + light.Width() + 200));
  }
}

}  // namespace scrivane
