#include "shell/form1.h"

// Every controller's header: the window builds them and its destructor
// ends them.
#include "documents/browser_preview.h"
#include "documents/document_closing.h"
#include "documents/document_slots.h"
#include "documents/edit_commands.h"
#include "documents/editor_keys.h"
#include "documents/recent_files.h"
#include "documents/remote_browser.h"
#include "documents/save_command.h"
#include "documents/toolbar_dispatcher.h"
#include "ftp/ftp_client.h"
#include "platform/list_view.h"
#include "platform/panel_3d.h"
#include "platform/picture_box.h"
#include "platform/platform.h"
#include "platform/tab_control.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"
#include "shell/logo_panel.h"
#include "shell/program_values.h"
#include "shell/resource_image.h"
#include "shell/side_panels.h"
#include "shell/startup_settings.h"
#include "shell/system_look.h"
#include "sites/connection_state.h"
#include "sites/connections_panel.h"
#include "sites/password_protection.h"

#include <QEvent>
#include <QIcon>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kColumnWidth = 1935;

Label* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  auto* label = new Label(caption, parent);
  label->Move(left, top, width, height);
  return label;
}

Label* MakeLamp(QWidget* parent, int left, int top) {
  Label* lamp = MakeLabel(parent, QString(), left, top, 255, 135);
  lamp->SetBackColor(Qt::black);
  lamp->SetBorder(true);
  return lamp;
}

// A hidden picture box that holds a picture for drawing elsewhere.
PictureBox* MakeHolder(QWidget* parent, int widthPixels, int heightPixels, const QImage& picture) {
  auto* box = new PictureBox(parent);
  box->Move(0, 0, PixelsToTwips(widthPixels), PixelsToTwips(heightPixels));
  box->SetPicture(picture);
  box->SetVisible(false);
  return box;
}

}  // namespace

void AddPanelGroove(QWidget* panel, int y) {
  auto* grey = new Line(QColor(0x80, 0x80, 0x80), panel);
  grey->SetPoints(0, y, kColumnWidth, y);
  auto* white = new Line(Qt::white, panel);
  white->SetPoints(0, y + 15, kColumnWidth, y + 15);
}

Form1::Form1(Platform& platform, ProgramValues& values, std::function<void()> endProgram)
    : EndProgram(std::move(endProgram)), platform_(platform), values_(values) {
  setWindowTitle(QString::fromUtf16(ProgramTitle));
  setFont(DialogFont());
  QIcon icon;
  for (const QString& name : {u"icon.png"_s, u"icon-48.png"_s, u"icon-256.png"_s}) {
    const QImage image = ResourceImage(name);
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  setWindowIcon(icon);

  client_ = new QWidget(this);
  setCentralWidget(client_);
  resize(TwipsToPixels(7800), TwipsToPixels(6390));

  buildPictureHolders();
  buildToolbar();
  buildMenus();
  buildLeftColumn();
  buildSidePanels();
  buildOptionsPanel();
  buildTabArea();

  buildShellControllers();
  buildConnection();
  buildDocumentControllers();
  buildToolbarCommands();
  buildHelpLinks();

  client_->installEventFilter(this);
}

Form1::~Form1() { SetBusyPointer(false); }

void Form1::Preview(bool Netscape, const QString& URL, bool FromWeb) { Previews->Preview(Netscape, URL, FromWeb); }

void Form1::buildPictureHolders() {
  Picture1 = MakeHolder(client_, 14, 13, ResourceImage(u"arrow-collapsed.png"_s));
  Picture2 = MakeHolder(client_, 14, 13, ResourceImage(u"arrow-expanded.png"_s));
  Picture5 = MakeHolder(client_, 32, 32, ResourceImage(u"icon.png"_s));
  // The cover lies in the column behind the side panels while a panel slides.
  Picture6 = MakeHolder(client_, 130, 304, QImage());
  Picture6->SetBackColor(QColor(0xC0, 0xC0, 0xC0));
  Picture6->SetScaleMode(PictureBox::ScaleMode::Twips);
  Picture7 = MakeHolder(client_, 260, 236, QImage());
  Picture8 = MakeHolder(client_, 260, 236, QImage());
  Picture9 = MakeHolder(client_, 260, 240, QImage());
  Picture10 = MakeHolder(client_, 400, 50, ResourceImage(u"gradient.png"_s));
  Picture11 = MakeHolder(client_, 133, 350, ResourceImage(u"credits.png"_s));
}

void Form1::buildLeftColumn() {
  Frame1 = new Frame(QString(), client_);
  Frame1->Move(0, 450, 1845, 600);
  Label11 = MakeLamp(Frame1, 150, 150);
  Label13 = MakeLabel(Frame1, u"Snd"_s, 120, 315, 375, 195);
  Label12 = MakeLamp(Frame1, 630, 150);
  Label14 = MakeLabel(Frame1, u"Rcv"_s, 600, 315, 375, 195);
  Label15 = MakeLabel(Frame1, u"0"_s, 1020, 120, 735, 255);
  Label15->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label16 = MakeLabel(Frame1, u"Bytes"_s, 1200, 360, 615, 255);
  Label16->SetTransparent(true);

  Label9 = MakeLabel(client_, ConnectionState::OffLine, 0, 1080, 1845, 255);
  Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label9->SetBorder(true);
  Label9->SetTransparent(true);
  Label9->SetForeColor(Qt::black);

  Picture3 = new PictureBox(client_);
  Picture3->Move(-105, 1320, 2055, 735);
  Picture3->SetBorder(PictureBox::Border::Single);
  Picture3->SetBackColor(Qt::black);
  Picture3->SetPicture(Picture10->Picture());
}

void Form1::buildSidePanels() {
  struct PanelPlace {
    Panel3D*& panel;
    CommandButton*& toggle;
    const QString caption;
    int top;
  };
  for (const PanelPlace& p : {PanelPlace{SSPanel2, SSCommand2, u"Directory"_s, 2040},
                              PanelPlace{SSPanel1, SSCommand1, u"Connections"_s, 2400},
                              PanelPlace{SSPanel3, SSCommand3, u"Options"_s, 2775}}) {
    p.panel = new Panel3D(p.caption, client_);
    p.panel->Move(-15, p.top, kColumnWidth, 250);
    AddPanelGroove(p.panel, 240);
    p.toggle = new CommandButton(QString(), p.panel);
    p.toggle->Move(1650, 0, 270, 255);
    p.toggle->SetPicture(QPixmap::fromImage(Picture1->Picture()));
  }
  // The Directory panel can be opened only while connected.
  SSCommand2->SetVisible(false);

  Text4 = new TextBox(SSPanel2);
  Text4->Move(45, 300, 1845, 285);
  ListView1 = new ListView(SSPanel2);
  ListView1->Move(45, 600, 1845, 3210);
  std::vector<QIcon> remotePictures;
  for (int i = 1; i <= 6; ++i)
    remotePictures.emplace_back(QPixmap::fromImage(ResourceImage(u"remote-%1.png"_s.arg(i))));
  ListView1->SetImageList(std::move(remotePictures));
}

void Form1::buildTabArea() {
  SSTab1 = new TabControl(DocumentSlotCount, u"Default"_s, client_);
  SSTab1->Move(1920, 480, 9975, 7815);

  Text6 = new MultiLineTextBox(client_);
  Text6->Move(0, 6120, 1935, 660);
  Text6->SetVisible(false);
}

// What needs only the window's controls.
void Form1::buildShellControllers() {
  Passwords = platform_.UsesDesktopKeyring() ? PasswordProtection::ForCurrentUser()
                                             : PasswordProtection::WithKeyFile(platform_.UserDataFolder());
  Connections = std::make_unique<ConnectionsPanel>(
      platform_, *Passwords, *this, *SSPanel1, [this] { SSCommand1->SetValue(true); }, [this] { OpenHelpPage(); });
  Panels = std::make_unique<SidePanels>(
      SidePanelControls{*SSPanel1, *SSPanel2, *SSPanel3, *SSCommand1, *SSCommand2, *SSCommand3, *Picture1, *Picture2,
                        *Picture6, *Picture7, *Picture8, *Picture9, *Check2, *Check3, *mnuPopup, ThisControl},
      platform_, values_.BitsPerPixel);
  Logo = std::make_unique<LogoPanel>(LogoPanelControls{*Picture3, *Picture5, *Picture10, *Picture11, Timer2, Timer3});
}

// The FTP client's socket window, loaded with the main window: it shows its
// lamps, transcript and listings through this window's controls and panels.
// Then the connection's commands, which use it.
void Form1::buildConnection() {
  Ftp = std::make_unique<FtpClient>(*this, platform_.Folder(), platform_.Arguments());
  Connection = std::make_unique<ConnectionState>(
      ConnectionControls{*Toolbar1, *Label9, *Label7, *Text6, Connections->Combo1, Connections->Label20,
                         Connections->Label21, Connections->Text1, SavingOnExit},
      *Ftp, *this, platform_.Dialog());
}

int Form1::ScaleWidth() const { return PixelsToTwips(client_->width()); }
int Form1::ScaleHeight() const { return PixelsToTwips(client_->height()); }
int Form1::OuterWidth() const { return PixelsToTwips(frameGeometry().width()); }

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) {
    // The toolbar is aligned to the top edge: it spans the window.
    Toolbar1->SetWidth(ScaleWidth());
    Form_Resize();
  }
  return QMainWindow::eventFilter(watched, event);
}

void Form1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Restoring a minimised window lays it out again, whether or not its size changed.
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

}  // namespace scrivane
