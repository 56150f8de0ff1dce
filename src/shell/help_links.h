#pragma once

#include <QString>

namespace scrivane {

class Platform;
class SettingsStore;

// The program's pages on the web: the help page, the home page and the
// technical-support page, which lies on another server. Each is a setting
// of "Startup" ("HelpPageAddress", "HomePageAddress", "SupportPageAddress")
// so that a site can point it elsewhere; the defaults are our own hosts.
QString HelpPageAddress(const SettingsStore& settings);
QString HomePageAddress(const SettingsStore& settings);
QString SupportPageAddress(const SettingsStore& settings);

// Shows a page in the user's default browser and goes on at once; nothing
// is reported when it cannot be shown.
void OpenWebPage(Platform& platform, const QString& address);
// The help page, as F1 and "&Contents" open it.
void OpenHelpPage(Platform& platform);

}  // namespace scrivane
