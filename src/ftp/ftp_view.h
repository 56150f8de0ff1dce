#pragma once

#include "ftp/remote_entry.h"

#include <QList>
#include <QString>

namespace scrivane {

// What the FTP client shows on the main window: the main window implements
// it, tests fake it. All texts are as the user reads them (see wire_format.h).
class FtpView {
 public:
  virtual ~FtpView() = default;

  virtual void SetSendLamp(bool on) = 0;                      // Label11: yellow or black, repainted at once
  virtual void SetReceiveLamp(bool on) = 0;                   // Label12
  virtual void SetByteCounter(const QString& text) = 0;       // Label15
  virtual void SetCurrentDirectory(const QString& path) = 0;  // Label7's caption
  virtual void SetConnectionState(const QString& text) = 0;   // Label9's caption

  // The status transcript Text6, character for character.
  virtual QString TranscriptText() const = 0;
  virtual void SetTranscriptText(const QString& text) = 0;
  virtual void AppendTranscript(const QString& text) = 0;

  // The remote list ListView1; positions count from 1.
  virtual int RemoteEntryCount() const = 0;
  virtual void InsertRemoteEntry(int position, const QString& name, RemoteEntryKind kind) = 0;
  virtual void AppendRemoteEntry(const QString& name, RemoteEntryKind kind) = 0;
  virtual void ClearRemoteList() = 0;
  // One batch of a listing: `directories` so that the first stands at
  // `directoryPosition` and the rest follow it, then `others` at the end.
  // The lists are handed over, so that the list can keep their names.
  virtual void AddRemoteEntries(int directoryPosition, QList<RemoteEntry> directories, QList<RemoteEntry> others) {
    for (const RemoteEntry& entry : directories) InsertRemoteEntry(directoryPosition++, entry.text, entry.kind);
    for (const RemoteEntry& entry : others) AppendRemoteEntry(entry.text, entry.kind);
  }

  // If the Directory panel is open (SSPanel2 higher than 500 twips), press
  // SSCommand2 to close it; then hide SSCommand2.
  virtual void CloseDirectoryPanel() = 0;
  virtual void SetOpenEnabled(bool enabled) = 0;  // the toolbar's "Open" button
  virtual void RepaintLogo() = 0;                 // Picture3, during the login wait
  virtual void SetBusyPointer(bool busy) = 0;     // the hourglass while logging in
};

}  // namespace scrivane
