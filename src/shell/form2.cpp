/*
 * Builds one window that serves as the splash at start-up and as the About box afterwards. The
 * SplashState passed in outlives each window and decides which role a new one takes. The
 * constructor creates the controls, then Form_Load fills them and sets the role. While the program
 * loads, Form1 writes its progress into Label7.
 */
#include "shell/form2.h"

#include "shell/resource_image.h"
#include "shell/system_look.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

PictureBox* Artwork(QWidget* parent, int left, int top, int width, int height, const QImage& image,
                    const QColor& back) {
  auto* box = new PictureBox(parent);
  box->Move(left, top, width, height);
  box->SetBackColor(back);
  box->SetPicture(image);
  return box;
}

// Transparent, so that the background drawn by paintEvent shows behind the text.
Label* CentredLabel(QWidget* parent, int left, int top, int width, int height) {
  auto* label = new Label(QString(), parent);
  label->Move(left, top, width, height);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->SetTransparent(true);
  return label;
}

}  // namespace

Form2::Form2(const ProgramValues& values, SplashState& state, QWidget* parent)
    : QDialog(parent), values_(values), state_(state) {
  // The design size is in twips: at 15 twips to a pixel, 6495 by 3315 becomes 433 by 221 pixels.
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
  setFont(DialogFont());
  background_ = ResourceImage(u"splash-background.png"_s);
  const QColor grey(192, 192, 192);

  Picture1 = Artwork(this, 240, 360, 4545, 2310, ResourceImage(u"splash-art.png"_s), grey);
  Picture2 = Artwork(this, 5400, 240, 555, 555, ResourceImage(u"icon.png"_s), Qt::black);
  Picture3 = Artwork(this, 4800, 840, 1695, 855, ResourceImage(u"splash-side.png"_s), grey);

  Label6 = CentredLabel(this, 1680, 120, 1695, 255);
  Label6->SetForeColor(Qt::white);
  Label6->SetBorder(true);
  QFont bold = Label6->font();
  bold.setBold(true);
  Label6->setFont(bold);
  Label5 = CentredLabel(this, 4800, 1920, 1695, 255);
  Label5->SetCaption(u"Registered to:"_s);
  Label3 = CentredLabel(this, 4800, 2160, 1695, 255);
  Label3->SetForeColor(Qt::white);
  Label4 = CentredLabel(this, 4800, 2400, 1695, 855);
  Label4->SetForeColor(Qt::white);
  Label4->setWordWrap(true);
  Label7 = new Label(QString(), this);
  Label7->Move(1320, 2760, 3480, 240);
  Label7->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Label7->SetTransparent(true);

  Command1 = new CommandButton(u"&Close"_s, this);
  Command1->Move(255, 2685, 1095, 255);
  Command1->SetVisible(false);
  connect(Command1, &CommandButton::Click, this, &Form2::Command1_Click);
  connect(&Timer1, &Timer::Tick, this, &Form2::Timer1_Timer);

  // Has to come last, as it writes to the labels, the button and the timer set up above. The
  // window is not yet shown, so changing its flags here cannot hide it.
  Form_Load();
}

void Form2::Form_Load() {
  Label6->SetCaption(values_.VersionText);
  Label3->SetCaption(values_.RegisteredOwner);
  Label4->SetCaption(values_.RegisteredOrganization);
  centreOnScreen();
  if (state_.SplashShown) {
    // The About box: a modal window the user closes.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Command1->SetVisible(true);
    // The timer is created running; stopping it keeps the About box from adding to the splash's
    // tick count.
    Timer1.SetEnabled(false);
    Label7->SetCaption(QString());
  } else {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // Set at once, so the next window built on the same state becomes the About box.
    state_.SplashShown = true;
  }
}

void Form2::centreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize();
  // Dividing by 2.0 keeps the half twip. At 15 twips to a pixel, a screen 1920 pixels wide gives
  // (28800 - 6495) / 2.0 = 11152.5 twips, or 743.5 pixels, which lround turns into 744.
  left_ = (PixelsToTwips(screenSize.width()) - kWidth) / 2.0;
  top_ = (PixelsToTwips(screenSize.height()) - kHeight) / 2.0;
  move(static_cast<int>(std::lround(left_ / TwipsPerPixel)), static_cast<int>(std::lround(top_ / TwipsPerPixel)));
}

// The fourth tick brings the count to kSplashTicks and stops the timer. The window stays open;
// only the count in state_ records that the time has passed.
void Form2::Timer1_Timer() {
  ++state_.SplashTicks;
  if (state_.SplashTicks >= kSplashTicks) Timer1.SetEnabled(false);
}

void Form2::Command1_Click() { accept(); }

// The grey fill comes first, so the window is fully painted even where the unscaled image does not
// reach or when it could not be loaded.
void Form2::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(192, 192, 192));
  if (!background_.isNull()) painter.drawImage(0, 0, background_);
}

}  // namespace scrivane
