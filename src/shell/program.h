#pragma once

#include "platform/platform.h"
#include "shell/form2.h"
#include "shell/program_values.h"

#include <memory>

namespace scrivane {

class Form1;
class FtpClient;

// The one application object: the platform services, the windows and the
// values every part of the program shares. Each test builds its own.
//
// The main window exists from the start, hidden, and builds the FTP
// client's socket window between its controls, which the client reports
// to, and the commands that use the client; loading the main window
// (Form_Load) is a step of Main. The splash and About window is built anew
// for each of its loads.
class Program {
 public:
  explicit Program(std::unique_ptr<Platform> platform);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up: reads the system values, shows the splash while the main
  // window loads, waits until the splash has run its course, then shows the
  // main window with the focus in the first document.
  void Main();
  // Main in its three parts: everything up to the splash wait, the wait,
  // and what follows it.
  void StartUnderSplash();
  void WaitForSplash();
  void ShowMainWindow();

  // Loads the main window (its Form_Load runs); it stays hidden.
  void LoadForm1();
  // Help > About: the splash window again, modally, with its Close button.
  void ShowAboutBox();

  Platform& Sys() { return *platform_; }
  ProgramValues& Values() { return values_; }
  Form1& MainWindow() { return *form1_; }
  FtpClient& Ftp();
  // The splash window while it is loaded, else none.
  Form2* SplashWindow() { return form2_.get(); }
  const SplashState& Splash() const { return splash_; }

 private:
  void readSystemValues();
  void watchSessionEnd();
  void playStartSound();

  std::unique_ptr<Platform> platform_;
  ProgramValues values_;
  SplashState splash_;
  std::unique_ptr<Form1> form1_;
  std::unique_ptr<Form2> form2_;
};

// Whether the stored "Snd" asks for the start sound: it reads as the number
// 1, or it is no number at all (the Sounds box then stays checked).
bool StartSoundWanted(const QString& sndText);

}  // namespace scrivane
