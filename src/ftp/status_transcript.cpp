/*
 * Keeps the status transcript bounded by trimming its front before a text is appended, and strips
 * single line ends.
 */
#include "ftp/status_transcript.h"

#include "ftp/ftp_view.h"

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr qsizetype kTranscriptLimit = 11000;
constexpr qsizetype kCharactersDropped = 999;
}  // namespace

void AddStatus(FtpView& view, const QString& text) {
  const QString transcript = view.TranscriptText();
  // At exactly 11000 characters, 10001 remain before the new text is added.
  if (transcript.size() >= kTranscriptLimit) view.SetTranscriptText(transcript.mid(kCharactersDropped));
  view.AppendTranscript(text);
}

QString StripCRLF(const QString& text) {
  // Tested first, or the LF test would match and leave the CR behind.
  if (text.endsWith(u"\r\n"_s)) return text.chopped(2);
  if (text.endsWith(u'\n') || text.endsWith(u'\r')) return text.chopped(1);
  return text;
}

}  // namespace scrivane
