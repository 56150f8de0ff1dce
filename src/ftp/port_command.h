#pragma once

#include <QString>

namespace scrivane {

// The PORT command for a dotted IPv4 address and a port:
// 192.168.1.5 and 1030 give "PORT 192,168,1,5,4,6".
QString PortCommand(const QString& dottedAddress, int port);

}  // namespace scrivane
