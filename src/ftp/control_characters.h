#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace scrivane {

// A control character (below 32, or 127) in a command would let the text
// around it act as another command, or confuse the server's reading of
// this one: no such text goes onto the control connection.
bool HoldsControlCharacter(QByteArrayView bytes);
bool HoldsControlCharacter(QStringView text);

}  // namespace scrivane
