/*
 * Records each address, then opens it only when output is on.
 */
#include "platform/web_page_opener.h"

#include <QDesktopServices>

namespace scrivane {

void WebPageOpener::Open(const QUrl& address) {
  opened_.append(address);
  if (outputEnabled_) QDesktopServices::openUrl(address);
}

}  // namespace scrivane
