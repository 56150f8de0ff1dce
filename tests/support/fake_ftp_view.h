/*
 * Stands in for the main window by storing what an FTP client sends to it, so a test can read the
 * result from public fields. Calls whose sequence matters append to lists, while plain text and
 * flags keep just their last value. The remote list is a real working list that answers counts and
 * takes inserts, since the base class's batch call is still run on top of it.
 */
#pragma once

#include "ftp/ftp_view.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace scrivane {

// Mixes in the kind as well as the text, so entries with the same name but different kinds
// normally hash apart.
inline size_t qHash(const RemoteEntry& entry, size_t seed = 0) {
  return qHashMulti(seed, entry.text, static_cast<int>(entry.kind));
}

// Records what the FTP client shows on the main window.
class FakeFtpView : public FtpView {
 public:
  void SetSendLamp(bool on) override { sendLamp.append(on); }
  void SetReceiveLamp(bool on) override { receiveLamp.append(on); }
  void SetByteCounter(const QString& text) override { byteCounter.append(text); }
  void SetCurrentDirectory(const QString& path) override { currentDirectory = path; }
  void SetConnectionState(const QString& text) override { connectionState = text; }
  QString TranscriptText() const override { return transcript; }
  void SetTranscriptText(const QString& text) override { transcript = text; }
  void AppendTranscript(const QString& text) override { transcript += text; }
  int RemoteEntryCount() const override { return static_cast<int>(entries.size()); }
  void InsertRemoteEntry(int position, const QString& name, RemoteEntryKind kind) override {
    // Positions count from 1 and the list from 0: position 1 inserts at index 0, ahead of all
    // entries.
    entries.insert(position - 1, RemoteEntry{name, kind});
  }
  void AppendRemoteEntry(const QString& name, RemoteEntryKind kind) override { entries.append({name, kind}); }
  void ClearRemoteList() override { entries.clear(); }
  void AddRemoteEntries(int directoryPosition, QList<RemoteEntry> directories, QList<RemoteEntry> others) override {
    ++remoteBatches;
    // The qualified call runs the base version; an unqualified one would come back here without
    // end. A batch of five entries still counts as one.
    FtpView::AddRemoteEntries(directoryPosition, std::move(directories), std::move(others));
  }
  void CloseDirectoryPanel() override { ++directoryPanelClosed; }
  void SetOpenEnabled(bool enabled) override { openEnabled = enabled; }
  void RepaintLogo() override { ++logoRepaints; }
  void SetBusyPointer(bool busy) override { busyPointer.append(busy); }

  QStringList EntryNames() const {
    QStringList names;
    for (const RemoteEntry& entry : entries) names.append(entry.text);
    return names;
  }

  QList<bool> sendLamp;
  QList<bool> receiveLamp;
  QStringList byteCounter;
  QString currentDirectory;
  QString connectionState;
  QString transcript;
  QList<RemoteEntry> entries;
  int remoteBatches = 0;
  int directoryPanelClosed = 0;
  bool openEnabled = false;
  int logoRepaints = 0;
  QList<bool> busyPointer;
};

}  // namespace scrivane
