#pragma once

#include "ftp/remote_entry.h"

#include <QString>

namespace scrivane {

// What the FTP client shows on the main window: the transfer lamps and byte
// counter, the current server directory, the connection state, the status
// transcript, the remote list, and the few controls a server's time-out
// changes. The main window implements it; the client includes no widget.
class FtpView {
 public:
  virtual ~FtpView() = default;

  virtual void SetSendLamp(bool on) = 0;     // yellow while sending, repainted at once
  virtual void SetReceiveLamp(bool on) = 0;  // yellow while a line is handled
  virtual void SetByteCounter(const QString& text) = 0;
  virtual void SetCurrentDirectory(const QString& path) = 0;
  virtual void SetConnectionState(const QString& text) = 0;

  virtual QString TranscriptText() const = 0;  // the exact characters
  virtual void SetTranscriptText(const QString& text) = 0;
  virtual void AppendTranscript(const QString& text) = 0;

  virtual int RemoteEntryCount() const = 0;
  // `position` counts from 1.
  virtual void InsertRemoteEntry(int position, const QString& name, RemoteEntryKind kind) = 0;
  virtual void AppendRemoteEntry(const QString& name, RemoteEntryKind kind) = 0;
  virtual void ClearRemoteList() = 0;

  // Closes the Directory panel if it is open, then hides its toggle.
  virtual void CloseDirectoryPanel() = 0;
  virtual void SetOpenEnabled(bool enabled) = 0;
  // Keeps the busy animation showing during the login wait.
  virtual void RepaintLogo() = 0;
  virtual void SetBusyPointer(bool busy) = 0;
};

}  // namespace scrivane
