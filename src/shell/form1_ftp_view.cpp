#include "shell/form1.h"

#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/list_view.h"
#include "platform/panel_3d.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"
#include "shell/frm_error.h"
#include "shell/logo_panel.h"
#include "shell/side_panels.h"

#include <QApplication>
#include <QCursor>

#include <utility>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kLampOn(255, 255, 0);
const QColor kLampOff(Qt::black);

}  // namespace

// --- What the FTP client shows ----------------------------------------------

void Form1::SetSendLamp(bool on) {
  Label11->SetBackColor(on ? kLampOn : kLampOff);
  Label11->repaint();
}

void Form1::SetReceiveLamp(bool on) {
  Label12->SetBackColor(on ? kLampOn : kLampOff);
  Label12->repaint();
}

void Form1::SetByteCounter(const QString& text) { Label15->SetCaption(text); }
void Form1::SetCurrentDirectory(const QString& path) { Label7->SetCaption(path); }
void Form1::SetConnectionState(const QString& text) { Label9->SetCaption(text); }

QString Form1::TranscriptText() const { return Text6->Text(); }
void Form1::SetTranscriptText(const QString& text) { Text6->SetText(text); }
void Form1::AppendTranscript(const QString& text) { Text6->AppendText(text); }

int Form1::RemoteEntryCount() const { return ListView1->Count(); }

void Form1::InsertRemoteEntry(int position, const QString& name, RemoteEntryKind kind) {
  ListView1->Insert(position, name, static_cast<int>(kind));
}

void Form1::AppendRemoteEntry(const QString& name, RemoteEntryKind kind) {
  ListView1->Add(name, static_cast<int>(kind));
}

void Form1::ClearRemoteList() { ListView1->Clear(); }

namespace {

// The names move on into the list: copies would touch every one of them.
QList<ListView::Entry> ListViewEntries(QList<RemoteEntry>&& entries) {
  QList<ListView::Entry> items;
  items.reserve(entries.size());
  for (RemoteEntry& entry : entries) items.append({std::move(entry.text), static_cast<int>(entry.kind)});
  return items;
}

}  // namespace

void Form1::AddRemoteEntries(int directoryPosition, QList<RemoteEntry> directories, QList<RemoteEntry> others) {
  if (!directories.isEmpty()) ListView1->InsertEntries(directoryPosition, ListViewEntries(std::move(directories)));
  if (!others.isEmpty()) ListView1->InsertEntries(ListView1->Count() + 1, ListViewEntries(std::move(others)));
}

void Form1::CloseDirectoryPanel() {
  if (SSPanel2->Height() > 500) SSCommand2->SetValue(true);
  SSCommand2->SetVisible(false);
}

void Form1::SetOpenEnabled(bool enabled) { Toolbar1->Buttons(u"Open"_s).SetEnabled(enabled); }

void Form1::RepaintLogo() { Logo->ShowBusyFrame(); }

void Form1::SetBusyPointer(bool busy) {
  if (busy == busyPointer_) return;
  busyPointer_ = busy;
  if (busy) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else QApplication::restoreOverrideCursor();
}

// --- What the documents and the remote browser ask of the shell -------------

void Form1::BusyAnimationOn() { Logo->BusyAnimationOn(); }
void Form1::BusyAnimationOff() { Logo->BusyAnimationOff(); }

void Form1::ShowErrorDialog() { scrivane::ShowErrorDialog(platform_, *Text6, *Check3, this); }

int Form1::PanelHeight(SidePanel panel) const { return Panels->PanelHeight(panel); }
void Form1::PressPanelToggle(SidePanel panel) { Panels->PressToggle(panel); }

void Form1::SetPanelToggleVisible(SidePanel panel, bool visible) { Panels->SetToggleVisible(panel, visible); }

}  // namespace scrivane
