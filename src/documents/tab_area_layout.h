#pragma once

namespace scrivane {

class DocumentSlots;

// What the web-address box's left edge is measured from: the window's
// resize takes the path label's left edge, the web preview the edit box's.
enum class AddressBoxFrom { PathLabel, EditBox };

// Lays the tab control and every slot's controls out for the main window's
// inner size, in twips, in a fixed order. A size the window makes impossible
// (negative in a very small window) is refused by its control, which keeps
// its previous size; every later assignment is still made.
void LayOutTabArea(DocumentSlots& slots, int innerWidth, int innerHeight, int toolbarHeight,
                   AddressBoxFrom addressFrom);

}  // namespace scrivane
