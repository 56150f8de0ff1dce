/*
 * Looks up the program's web addresses in the settings, with a built-in default for each, and
 * passes them to the platform to open. An address is read anew at each call and not kept here.
 */
#include "shell/help_links.h"

#include "platform/platform.h"

#include <QUrl>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"Startup"_s;

}  // namespace

QString HelpPageAddress(const SettingsStore& settings) {
  return settings.GetSetting(kSection, u"HelpPageAddress"_s, u"https://www.scrivane.example/help/scrivane"_s);
}

QString HomePageAddress(const SettingsStore& settings) {
  return settings.GetSetting(kSection, u"HomePageAddress"_s, u"https://www.scrivane.example/"_s);
}

QString SupportPageAddress(const SettingsStore& settings) {
  return settings.GetSetting(kSection, u"SupportPageAddress"_s, u"https://support.scrivane.example/scrivane"_s);
}

void OpenWebPage(Platform& platform, const QString& address) {
  // QUrl parses tolerantly by default, so a space in the path of a configured address is encoded
  // instead of making the address invalid.
  platform.WebPages().Open(QUrl(address));
}

void OpenHelpPage(Platform& platform) { OpenWebPage(platform, HelpPageAddress(platform.Settings())); }

}  // namespace scrivane
