#include "panels_window.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// Building a QColor from a pixel value ignores its alpha, so these helpers compare colour alone.
QColor At(const PictureBox& box, int x, int y) { return box.Drawing().pixel(x, y); }
QColor GradientAt(int x, int y) { return StandInGradient().pixel(x, y); }
QColor CreditsAt(int x, int y) { return StandInCredits().pixel(x, y); }
const QColor IconColour(255, 0, 255);

void Ticks(LogoPanel& logo, int count) {
  for (int i = 0; i < count; ++i) logo.Timer2_Timer();
}

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  // Returning false passes the event on, so the box still paints itself while it is being counted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

class TestLogoPanel : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void idleLook();
  void busySweepWrapsAndCarriesOver();
  void busyFramesShownAtTheScreensRate();
  void creditsEndAfter312Frames();
  void secondDoubleClickStopsCredits();
  void busyWinsOverCredits_data();
  void busyWinsOverCredits();
};

void TestLogoPanel::idleLook() {
  PanelsWindow w;
  QCOMPARE(w.Picture3.ScaleWidth(), 133);
  QCOMPARE(w.Picture3.ScaleHeight(), 45);
  // The icon's top left lies at (50.5, 6.5); its opaque centre at 8..23.
  QCOMPARE(At(w.Picture3, 58, 14), IconColour);
  // With the half pixels dropped, the opaque part runs from 50 + 8 = 58 to 50 + 23 = 73 across and
  // from 6 + 8 = 14 to 6 + 23 = 29 down; these are its two corners.
  QCOMPARE(At(w.Picture3, 73, 29), IconColour);
  QCOMPARE(At(w.Picture3, 57, 14), GradientAt(57, 14));  // the mask leaves the gradient
  QCOMPARE(At(w.Picture3, 0, 0), GradientAt(0, 0));
  QCOMPARE(At(w.Picture3, 132, 44), GradientAt(132, 44));
}

void TestLogoPanel::busySweepWrapsAndCarriesOver() {
  PanelsWindow w;
  LogoPanel& logo = *w.logoPanel;
  logo.BusyAnimationOn();
  QVERIFY(w.Timer2.Enabled());

  Ticks(logo, 1);
  // A tick moves the offset by 2, and box column x then shows gradient column x + offset.
  QCOMPARE(logo.LogoOffset(), 2);
  QCOMPARE(At(w.Picture3, 0, 0), GradientAt(2, 0));
  QCOMPARE(At(w.Picture3, 60, 20), IconColour);

  Ticks(logo, 198);
  // After 199 ticks the offset is 199 * 2 = 398, so just gradient columns 398 and 399 still fall
  // into the box, at x = 0 and 1. Column 2 keeps the pixel of the previous tick, where 2 + 396 =
  // 398.
  QCOMPARE(logo.LogoOffset(), 398);
  QCOMPARE(At(w.Picture3, 0, 0), GradientAt(398, 0));
  QCOMPARE(At(w.Picture3, 1, 0), GradientAt(399, 0));
  QCOMPARE(At(w.Picture3, 2, 0), GradientAt(398, 0));  // left there by the tick before

  // The 200th tick wraps and draws the gradient just outside the right edge.
  const QImage before = w.Picture3.Drawing();
  Ticks(logo, 1);
  QCOMPARE(logo.LogoOffset(), -133);
  // The wrap goes to minus the box width, so the gradient would start at x = 133, one past the
  // last column, 132. No pixel changes until the next tick brings in two columns from the right.
  QCOMPARE(w.Picture3.Drawing(), before);

  Ticks(logo, 1);
  QCOMPARE(logo.LogoOffset(), -131);
  QCOMPARE(At(w.Picture3, 131, 0), GradientAt(0, 0));
  QCOMPARE(At(w.Picture3, 132, 0), GradientAt(1, 0));

  // Off keeps the last frame; the next busy period goes on from there.
  const QImage last = w.Picture3.Drawing();
  logo.BusyAnimationOff();
  QVERIFY(!w.Timer2.Enabled());
  QCOMPARE(w.Picture3.Drawing(), last);
  logo.BusyAnimationOn();
  Ticks(logo, 1);
  QCOMPARE(logo.LogoOffset(), -129);
}

void TestLogoPanel::busyFramesShownAtTheScreensRate() {
  PanelsWindow w;
  // A window that is not exposed gets no paint events, and the count below would stay at zero.
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  LogoPanel& logo = *w.logoPanel;
  PaintCounter counter;
  w.Picture3.installEventFilter(&counter);
  const double interval = 1000.0 / w.Picture3.screen()->refreshRate();

  // Ticks far faster than the screen refreshes, with events dispatched.
  logo.BusyAnimationOn();
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 200; ++i) {
    logo.Timer2_Timer();
    QCoreApplication::processEvents();
  }
  const double frames = clock.elapsed() / interval;
  QVERIFY(counter.paints >= 1);
  // At 60 Hz the interval is about 16.7 ms, so a loop of 50 ms spans 3 frames and allows up to 5
  // paints, far below the 200 ticks.
  QVERIFY2(counter.paints <= frames + 2, qPrintable(QString::number(counter.paints) + u" paints"_s));

  // The last frame drawn reaches the screen after Off.
  logo.Timer2_Timer();
  logo.Timer2_Timer();
  // Whether a frame is still waiting depends on timing, so the state is read here and an extra
  // paint is demanded only if one was.
  const bool pending = logo.BusyFramePending();
  const int before = counter.paints;
  logo.BusyAnimationOff();
  QCoreApplication::processEvents();
  QVERIFY(!logo.BusyFramePending());
  if (pending) QVERIFY(counter.paints > before);
}

void TestLogoPanel::creditsEndAfter312Frames() {
  PanelsWindow w;
  LogoPanel& logo = *w.logoPanel;
  QTest::mouseDClick(&w.Picture3, Qt::LeftButton);
  QVERIFY(w.Timer3.Enabled());
  QCOMPARE(logo.CreditsStep(), 0);

  for (int i = 0; i < 312; ++i) logo.Timer3_Timer();
  QVERIFY(w.Timer3.Enabled());
  QCOMPARE(logo.CreditsStep(), 312);
  // The step is the credits row shown at the top of the box: at step 312, box row 37 shows row 312
  // + 37 = 349. Credits column 0 lands in box column 1.
  QCOMPARE(At(w.Picture3, 1, 0), CreditsAt(0, 312));
  QCOMPARE(At(w.Picture3, 1, 37), CreditsAt(0, 349));
  QCOMPARE(At(w.Picture3, 0, 0), GradientAt(0, 0));  // column 0 is never covered

  // Tick 313 draws no further credits row; it stops the timer, resets the step and brings back the
  // idle picture.
  logo.Timer3_Timer();
  QVERIFY(!w.Timer3.Enabled());
  QCOMPARE(logo.CreditsStep(), 0);
  QCOMPARE(At(w.Picture3, 1, 0), GradientAt(1, 0));
  QCOMPARE(At(w.Picture3, 60, 20), IconColour);
}

void TestLogoPanel::secondDoubleClickStopsCredits() {
  PanelsWindow w;
  LogoPanel& logo = *w.logoPanel;
  logo.Picture3_DblClick();
  for (int i = 0; i < 10; ++i) logo.Timer3_Timer();
  QCOMPARE(At(w.Picture3, 1, 0), CreditsAt(0, 10));

  logo.Picture3_DblClick();
  QVERIFY(!w.Timer3.Enabled());
  QCOMPARE(logo.CreditsStep(), 0);
  QCOMPARE(At(w.Picture3, 1, 0), GradientAt(1, 0));
}

void TestLogoPanel::busyWinsOverCredits_data() {
  QTest::addColumn<bool>("busyTickFirst");
  QTest::newRow("a busy tick stops the credits") << true;
  QTest::newRow("a credits tick finds the busy animation") << false;
}

void TestLogoPanel::busyWinsOverCredits() {
  QFETCH(bool, busyTickFirst);
  PanelsWindow w;
  LogoPanel& logo = *w.logoPanel;
  logo.Picture3_DblClick();
  for (int i = 0; i < 5; ++i) logo.Timer3_Timer();
  logo.BusyAnimationOn();

  const QImage before = w.Picture3.Drawing();
  if (busyTickFirst) logo.Timer2_Timer();
  else logo.Timer3_Timer();
  QVERIFY(!w.Timer3.Enabled());
  QCOMPARE(logo.CreditsStep(), 0);
  // The first busy tick moves the offset from 0 to 2 and paints over the credits. A credits tick
  // that finds the busy animation on just ends the credits, leaving the picture to the next busy
  // tick.
  if (busyTickFirst) QCOMPARE(At(w.Picture3, 0, 0), GradientAt(2, 0));
  else QCOMPARE(w.Picture3.Drawing(), before);  // nothing drawn
}

QTEST_MAIN(TestLogoPanel)
#include "tst_logo_panel.moc"
