#pragma once

#include <QString>

namespace scrivane {

class FtpView;

// Appends a text to the status transcript as it stands (no line end is
// added). A transcript of 11000 characters or more first loses its first
// 999 characters, so that it stays small however long a connection lasts.
void AddStatus(FtpView& view, const QString& text);

// The text without one line end at its end: CR LF, or a lone LF, or a lone CR.
QString StripCRLF(const QString& text);

}  // namespace scrivane
