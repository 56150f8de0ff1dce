/*
 * Forwards the client's conversions to the byte-keeping UTF-8 pair, so both directions stay
 * matched.
 */
#include "ftp/wire_text.h"

#include "common/byte_keeping_utf8.h"

namespace scrivane {

QString DecodeWireText(QByteArrayView bytes) { return DecodeKeepingBytes(bytes); }

QByteArray EncodeWireText(const QString& text) { return EncodeKeepingBytes(text); }

}  // namespace scrivane
