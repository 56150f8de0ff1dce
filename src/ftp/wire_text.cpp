#include "ftp/wire_text.h"

#include <QStringDecoder>

namespace scrivane {

QString DecodeWireText(QByteArrayView bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return QString::fromLatin1(bytes);
  return text;
}

QByteArray EncodeWireText(const QString& text) { return text.toUtf8(); }

}  // namespace scrivane
