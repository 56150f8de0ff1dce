#include "shell/form1.h"

#include "shell/resource_image.h"
#include "shell/startup_settings.h"
#include "sites/frm_bookmark.h"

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

Form1::Form1(Platform& platform, ProgramValues& values)
    : platform_(platform), values_(values) {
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
  buildControllers();
  buildHelpLinks();

  client_->installEventFilter(this);
}

Form1::~Form1() {
  SetBusyPointer(false);
}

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

  Label9 = MakeLabel(client_, u"Off Line"_s, 0, 1080, 1845, 255);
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

void Form1::buildControllers() {
  Passwords = platform_.UsesDesktopKeyring()
                  ? PasswordProtection::ForCurrentUser()
                  : PasswordProtection::WithKeyFile(platform_.UserDataFolder());
  Connections = std::make_unique<ConnectionsPanel>(platform_, *Passwords, *this, *SSPanel1,
                                                   [this] { SSCommand1->SetValue(true); });
  Slots = std::make_unique<DocumentSlots>(*SSTab1, Timer1, *Toolbar1, *mnuEditUndo, *mnuEditPaste,
                                          Connections->Combo1, platform_.Dialog());
  Keys = std::make_unique<EditorKeys>(*Slots, *Toolbar1, values_.FKeyTags, *mnuPopup, *mnuPopupSave,
                                      mnuTagArray);
  Editing = std::make_unique<EditCommands>(
      EditControls{*Toolbar1, *mnuEditUndo, *mnuEditCut, *mnuEditCopy, *mnuEditPaste}, *Slots, values_.FKeyTags,
      [this](int index, const QString& tag) { return StartupSettings(platform_.Settings()).SaveFKey(index, tag); },
      platform_.Dialog(), *this, FindWindowOpen, frmFind);
  Editing->OpenHelpPage = [this] { OpenHelpPage(); };
  Panels = std::make_unique<SidePanels>(
      SidePanelControls{*SSPanel1, *SSPanel2, *SSPanel3, *SSCommand1, *SSCommand2, *SSCommand3,
                        *Picture1, *Picture2, *Picture6, *Picture7, *Picture8, *Picture9, *Check2,
                        *Check3, *mnuPopup, ThisControl},
      platform_, values_.BitsPerPixel);
  Logo = std::make_unique<LogoPanel>(
      LogoPanelControls{*Picture3, *Picture5, *Picture10, *Picture11, Timer2, Timer3});
  Previews = std::make_unique<BrowserPreview>(
      PreviewControls{*Toolbar1, *Check1, *Text2, *Command6, *Text3, *Command4, *client_,
                      [this](bool enabled) { setAddressBoxesEnabled(enabled); }},
      *Slots, platform_.Dialog(), platform_.Folder());
}

void Form1::UseFtpClient(FtpClient& ftp) {
  Ftp = &ftp;
  Commands = std::make_unique<ToolbarDispatcher>(
      ToolbarControls{*Toolbar1, *Label9, *Label7, *Text6, *Check3, Connections->Combo1,
                      Connections->Label20, Connections->Label21, Connections->Text1, SavingOnExit},
      *Slots, ftp, *this, platform_);
  Commands->Editing = Editing.get();
  Browser = std::make_unique<RemoteBrowser>(*ListView1, *Text4, *Label7, *Text6, *Slots, ftp, *this,
                                            platform_);
  Commands->ShowBookmarks = [this, &ftp] {
    ShowBookmarkWindow({*this, *Label7, *Label9, Connections->Combo1, *Text6}, ftp, *this, platform_);
  };
  Commands->AddBookmarkToFile = [this](const QString& Name, const QString& Connection) {
    scrivane::AddBookmarkToFile(platform_, this, Name, Connection);
  };
  buildDocumentCommands();
  Commands->Previews = Previews.get();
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
