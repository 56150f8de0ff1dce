/*
 * Looks up the addresses of the program's pages, with a local file URL as the default for each,
 * and opens them through the platform.
 */
#include "shell/help_links.h"

#include "platform/platform.h"

#include <QFileInfo>
#include <QUrl>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"Startup"_s;

// The setting `key`, or the address of the shipped page `page`, wherever
// the program folder lies now.
QString PageAddress(Platform& platform, const QString& key, const QString& page) {
  // Made absolute because a file URL built from a relative path would not locate the page. Full
  // encoding keeps the stored form plain ASCII: a folder "My Docs" becomes "My%20Docs".
  const QString file = QFileInfo(platform.Folder().File(u"help/"_s + page)).absoluteFilePath();
  return platform.Settings().GetSetting(kSection, key, QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
}

}  // namespace

QString HelpPageAddress(Platform& platform) { return PageAddress(platform, u"HelpPageAddress"_s, u"scrivane.html"_s); }

QString HomePageAddress(Platform& platform) { return PageAddress(platform, u"HomePageAddress"_s, u"index.html"_s); }

QString SupportPageAddress(Platform& platform) {
  return PageAddress(platform, u"SupportPageAddress"_s, u"support.html"_s);
}

void OpenWebPage(Platform& platform, const QString& address) { platform.WebPages().Open(QUrl(address)); }

// The address is looked up at each call, not kept from an earlier one.
void OpenHelpPage(Platform& platform) { OpenWebPage(platform, HelpPageAddress(platform)); }

}  // namespace scrivane
