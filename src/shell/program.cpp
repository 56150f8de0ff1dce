#include "shell/program.h"

#include "documents/document_slots.h"
#include "platform/events.h"
#include "platform/menu_item.h"
#include "platform/rich_text_box.h"
#include "shell/form1.h"
#include "shell/startup_settings.h"
#include "shell/system_values.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kVersionKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"_s;
const QString kDisplayKey = u"Display\\Settings"_s;

}  // namespace

bool StartSoundWanted(const QString& sndText) {
  bool isNumber = false;
  const double value = sndText.trimmed().toDouble(&isNumber);
  return !isNumber || value == 1;
}

Program::Program(std::unique_ptr<Platform> platform)
    : platform_(std::move(platform)),
      form1_(std::make_unique<Form1>(*platform_, values_, [] { QCoreApplication::quit(); })) {
  QObject::connect(form1_->mnuHelpAbout, &MenuItem::Click, form1_.get(), [this] { ShowAboutBox(); });
  watchSessionEnd();
}

Program::~Program() {
  form2_.reset();
  form1_.reset();
}

FtpClient& Program::Ftp() { return *form1_->Ftp; }

// The desktop session's end closes the main window as its close box does;
// a refused close keeps the session from ending.
void Program::watchSessionEnd() {
#if QT_CONFIG(sessionmanager)
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!application) return;
  QObject::connect(application, &QGuiApplication::commitDataRequest, form1_.get(), [this](QSessionManager& session) {
    if (!form1_->EndForSession(session.allowsInteraction())) session.cancel();
    session.release();
  });
#endif
}

void Program::Main() {
  StartUnderSplash();
  WaitForSplash();
  ShowMainWindow();
}

void Program::StartUnderSplash() {
  readSystemValues();
  // The FTP client's socket window is loaded already, with the program.
  values_.VersionText = u"Version 1.00"_s;
  // The first load of the splash window: splash mode, its timer running.
  form2_ = std::make_unique<Form2>(values_, splash_);
  form2_->Label7->SetCaption(u"searching For components..."_s);
  form2_->show();
  form2_->repaint();
  playStartSound();
  LoadForm1();
}

void Program::WaitForSplash() {
  // The splash timer switches itself off after its last tick.
  while (form2_ && form2_->Timer1.Enabled()) DoEventsOrSleep(100);
}

void Program::ShowMainWindow() {
  form2_.reset();
  form1_->show();
  form1_->Slots->RichTextBox1[0]->setFocus();
}

void Program::readSystemValues() {
  const Registry& registry = platform_->SystemValues();
  ReadSystemValue(registry, values_, kVersionKey, u"RegisteredOwner"_s, true);
  ReadSystemValue(registry, values_, kVersionKey, u"RegisteredOrganization"_s, true);
  ReadSystemValue(registry, values_, kDisplayKey, u"BitsPerPixel"_s, false);
}

void Program::playStartSound() {
  if (StartSoundWanted(StartupSettings(platform_->Settings()).SndText())) platform_->PlaySound(u"splash1.wav"_s);
}

void Program::LoadForm1() { form1_->Form_Load(form2_.get()); }

void Program::ShowAboutBox() {
  Form2 about(values_, splash_, form1_.get());
  platform_->Dialog().RunModal(about);
}

}  // namespace scrivane
