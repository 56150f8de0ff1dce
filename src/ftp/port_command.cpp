/*
 * Sends the port as two decimal bytes, high one first: 50000 gives 195,80, as 195 * 256 + 80.
 */
#include "ftp/port_command.h"

#include <QStringList>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

QString PortCommand(const QString& dottedAddress, int port) {
  const QStringList parts = dottedAddress.split(u'.');
  return u"PORT "_s + parts.join(u',') + u',' + QString::number(port / 256) + u',' +
         QString::number(port % 256);
}

}  // namespace scrivane
