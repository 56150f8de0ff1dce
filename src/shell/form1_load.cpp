#include "shell/form1.h"

#include "documents/document_slots.h"
#include "platform/check_box.h"
#include "platform/combo_box.h"
#include "platform/label.h"
#include "platform/menu_item.h"
#include "platform/panel_3d.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"
#include "shell/form2.h"
#include "shell/logo_panel.h"
#include "shell/program_values.h"
#include "shell/side_panels.h"
#include "shell/startup_settings.h"
#include "shell/system_look.h"
#include "sites/connections_panel.h"

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

// Steps up to the function-key tags and the connection list cannot fail.
// From the last connection on, a stored value that cannot be converted or
// is refused by its control leaves that control as it was and the load
// goes on with the next value.
void Form1::Form_Load(Form2* splash) {
  splash_ = splash;
  progress(u"loading components..."_s, true);
  for (Panel3D* panel : {SSPanel1, SSPanel2, SSPanel3}) {
    panel->SetHeight(250);
    panel->SetBackColor(ButtonFaceColor());
  }
  // The remote list, empty so far, gets its parent placeholder.
  AppendRemoteEntry(QString(), RemoteEntryKind::Parent);

  progress(u"initializing document window..."_s, false);
  // Slot 1 reads "Doc 1" as slot 0 does; only tab 0 is shown.
  Slots->SetStartValues();
  values_.ConnectionListPath = platform_.Folder().File(u"connection.tsd"_s);
  Connections->ConnectionListPath = values_.ConnectionListPath;
  Panels->SetBitsPerPixel(values_.BitsPerPixel);
  placeToolbarStrip();
  Logo->DrawIdleLook();
  for (const QString& key : {u"Save"_s, u"Disconnect"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Undo"_s})
    Toolbar1->Buttons(key).SetEnabled(false);

  progress(u"retrieving system settings..."_s, false);
  loadFKeyTags();
  loadConnectionList();
  selectLastConnection();
  restoreOptions();
  restoreRecentFiles();
  // The Netscape option is the one selected at start.
  Text3->SetVisible(false);
  Command4->SetVisible(false);
  lockBrowserLocations();

  progress(u"initializing, please wait..."_s, false);
  setWindowState(windowState() | Qt::WindowMaximized);
  splash_ = nullptr;
}

void Form1::progress(const QString& text, bool wholeWindow) {
  if (!splash_) return;
  splash_->Label7->SetCaption(text);
  if (wholeWindow) splash_->repaint();
  else splash_->Label7->repaint();
}

void Form1::placeToolbarStrip() {
  Toolbar1->Buttons(u"Blank"_s).SetWidth(3000);
  const ToolbarButton& blank1 = Toolbar1->Buttons(u"Blank1"_s);
  Label7->SetTop(60);
  Label7->SetLeft(blank1.Left() + blank1.Width());
  Label7->SetWidth(3000);
  Line11->SetX(Toolbar1->Buttons(u"Cut"_s).Left() - 135);
  Line12->SetX(Line11->X1() + 30);
  Line14->SetX(Label7->Left() - 135);
  Line13->SetX(Line14->X1() + 30);
}

void Form1::loadFKeyTags() {
  const StartupSettings settings(platform_.Settings());
  for (int i = 0; i < FKeyTagCount; ++i) values_.FKeyTags[i] = settings.FKey(i);
}

void Form1::loadConnectionList() { Connections->LoadConnectionList(); }

void Form1::selectLastConnection() {
  // A position that names no entry selects nothing.
  if (const std::optional<int16_t> lastIndex = StartupSettings(platform_.Settings()).LastIndex())
    Connections->Combo1.SetListIndex(*lastIndex);
}

void Form1::restoreOptions() {
  const StartupSettings settings(platform_.Settings());
  if (const auto retrieve = settings.Retrieve()) Check1->SetValue(*retrieve);
  followCheck1();
  if (const auto ani = settings.Ani()) Check2->SetValue(*ani);
  if (const auto snd = settings.Snd()) Check3->SetValue(*snd);
  if (const auto prev = settings.Prev()) Check4->SetValue(*prev);
  Text2->SetText(settings.Netscape());
  Text3->SetText(settings.Explorer());
}

void Form1::followCheck1() { setAddressBoxesEnabled(Check1->Value() == 1); }

void Form1::restoreRecentFiles() {
  const StartupSettings settings(platform_.Settings());
  for (int i = 0; i < RecentFileCount; ++i) {
    RecentFile& file = values_.RecentFiles[i];
    file.Name = settings.FilePosName(i);
    file.AbsPath = settings.FilePosAbs(i);
    if (const auto conn = settings.FilePosConn(i)) file.Conn = *conn;
    file.ConnName = settings.FilePosConnName(i);
    if (file.Name.isEmpty()) continue;
    mnuFileArray[i]->SetVisible(true);
    mnuFileArray[i]->SetCaption(u"&"_s + QString::number(i + 1) + u"- "_s + file.AbsPath + u"/"_s + file.Name);
  }
}

void Form1::lockBrowserLocations() {
  if (Check4->Value() == 1) setBrowserLocationsEnabled(false);
}

}  // namespace scrivane
