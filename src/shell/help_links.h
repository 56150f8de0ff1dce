#pragma once

#include <QString>

namespace scrivane {

class Platform;

// The program's pages: the help page, the home page and the technical-support
// page. Each is a setting of "Startup" ("HelpPageAddress", "HomePageAddress",
// "SupportPageAddress") so that a site can point it elsewhere; until one
// does, each is a page shipped in the folder "help" of the program folder:
// the user guide and its two sibling pages.
QString HelpPageAddress(Platform& platform);
QString HomePageAddress(Platform& platform);
QString SupportPageAddress(Platform& platform);

// Shows a page in the user's default browser and goes on at once; nothing
// is reported when it cannot be shown.
void OpenWebPage(Platform& platform, const QString& address);
// The help page, as F1 and "&Contents" open it.
void OpenHelpPage(Platform& platform);

}  // namespace scrivane
