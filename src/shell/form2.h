#pragma once

#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/timer.h"
#include "shell/program_values.h"

#include <QDialog>
#include <QImage>

#include <cstdint>

namespace scrivane {

// What the splash and About window keeps across its loads: the first load
// is the splash, every later one the About box.
struct SplashState {
  bool SplashShown = false;
  int16_t SplashTicks = 0;
};

// The splash window at start-up and, later, the About box: a borderless
// window with the version, the registered owner and organisation, and a
// progress line. Constructing the window loads it; destroying it unloads it.
class Form2 : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 6495;  // twips
  static constexpr int kHeight = 3315;
  static constexpr int kSplashTicks = 4;

  Form2(const ProgramValues& values, SplashState& state, QWidget* parent = nullptr);

  // Place on the screen, in twips (halves kept).
  double Left() const { return left_; }
  double Top() const { return top_; }

  PictureBox* Picture1;
  PictureBox* Picture2;
  PictureBox* Picture3;
  Label* Label6;
  Label* Label5;
  Label* Label3;
  Label* Label4;
  Label* Label7;
  CommandButton* Command1;
  Timer Timer1{1000, true};

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Form_Load();
  void Timer1_Timer();
  void Command1_Click();
  void centreOnScreen();

  const ProgramValues& values_;
  SplashState& state_;
  QImage background_;
  double left_ = 0;
  double top_ = 0;
};

}  // namespace scrivane
