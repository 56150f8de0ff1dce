#include "shell/form1.h"

#include "platform/help_key.h"
#include "platform/menu_item.h"
#include "platform/picture_box.h"
#include "platform/platform.h"
#include "shell/help_links.h"

namespace scrivane {

// The Help menu, F1 and the logo button. F1 is both the shortcut of
// "&Contents" and the window's own key; the key handler answers it, so one
// press opens the help page once.
void Form1::buildHelpLinks() {
  InstallHelpKey(*this, [this] { OpenHelpPage(); });

  connect(mnuHelpContents, &MenuItem::Click, this, [this] { OpenHelpPage(); });
  connect(mnuHelpSearch, &MenuItem::Click, this, [] {});
  connect(mnuHelpTech, &MenuItem::Click, this, [this] { OpenWebPage(platform_, SupportPageAddress(platform_)); });

  // The logo button looks pressed while a mouse button is down on it.
  connect(Picture4, &PictureBox::MouseDown, this, [this] { Picture4->SetBorder(PictureBox::Border::Single); });
  connect(Picture4, &PictureBox::MouseUp, this, [this] { Picture4->SetBorder(PictureBox::Border::None); });
  connect(Picture4, &PictureBox::Click, this, [this] { OpenWebPage(platform_, HomePageAddress(platform_)); });
}

void Form1::OpenHelpPage() { scrivane::OpenHelpPage(platform_); }

}  // namespace scrivane
