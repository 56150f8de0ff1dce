#pragma once

#include <QImage>
#include <QString>

namespace scrivane {

// A picture of the program's resources by file name; a null image (which
// draws nothing) when it is not there.
inline QImage ResourceImage(const QString& fileName) { return QImage(QStringLiteral(":/images/") + fileName); }

}  // namespace scrivane
