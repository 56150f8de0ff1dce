/*
 * Presses the toggles of the Directory, Connections and Options panels and checks the panel
 * heights, which panel hides which, the arrow pictures, the sounds and the slide. Check2 chooses
 * between sliding (1) and an immediate change (0), and Check3 turns the sounds of a slide on.
 * While a slide runs, Picture6 is shown as its cover and a frame hook gets the x of each frame.
 * PressToggle() returns after the last frame, so the tests read the results at once.
 */
#include "panels_window.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

Q_DECLARE_METATYPE(scrivane::SidePanel)

namespace {

// The numbers do not follow the order of the panels: Directory goes with SSCommand2 and SSPanel2,
// Connections with SSCommand1 and SSPanel1, Options with SSCommand3 and SSPanel3.
CommandButton& ToggleOf(PanelsWindow& w, SidePanel panel) {
  switch (panel) {
    case SidePanel::Directory: return w.SSCommand2;
    case SidePanel::Connections: return w.SSCommand1;
    case SidePanel::Options: return w.SSCommand3;
  }
  return w.SSCommand1;
}

QImage LookOf(const CommandButton& toggle) { return toggle.Picture().toImage().convertToFormat(QImage::Format_ARGB32); }
QImage LookOf(const PictureBox& picture) { return picture.Picture().convertToFormat(QImage::Format_ARGB32); }

// The frames of one slide as the frame hook saw them.
struct Slide {
  QList<int> xs;
  int paintsOfCover = 0;
  // Starts true and is combined with the state at every frame, so it also stays true when there
  // were no frames; check the size of xs as well.
  bool coverAlwaysShown = true;
  int timerTicks = 0;
};

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

Slide RecordSlide(PanelsWindow& w, SidePanel panel) {
  Slide slide;
  PaintCounter counter;
  w.Picture6.installEventFilter(&counter);
  QObject::connect(&w.Timer2, &Timer::Tick, &counter, [&slide] { ++slide.timerTicks; });
  // Runs during the slide so that a tick getting in between the frames is counted; slideFrames()
  // expects none.
  w.Timer2.SetEnabled(true);
  w.sidePanels->SetFrameHook([&](int x) {
    slide.xs.append(x);
    slide.coverAlwaysShown = slide.coverAlwaysShown && w.Picture6.isVisible();
  });
  w.sidePanels->PressToggle(panel);
  // The hook refers to the local slide, so it must be gone before this function returns. The tick
  // connection needs no such step: it ends with counter, its context object.
  w.sidePanels->SetFrameHook({});
  w.Timer2.SetEnabled(false);
  w.Picture6.removeEventFilter(&counter);
  slide.paintsOfCover = counter.paints;
  return slide;
}

}  // namespace

class TestSidePanels : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void firstClickExpandsSecondCollapses_data();
  void firstClickExpandsSecondCollapses();
  void whichPanelHidesWhich_data();
  void whichPanelHidesWhich();
  void slideFrames_data();
  void slideFrames();
  void slideShowsWhatThePanelHolds();
  void soundsAndSlide_data();
  void soundsAndSlide();
  void arrowStaysOnImmediateCollapse();
  void immediateExpansionThenAnimatedCollapse();
  void rightClickOnDirectoryToggle_data();
  void rightClickOnDirectoryToggle();
};

void TestSidePanels::firstClickExpandsSecondCollapses_data() {
  QTest::addColumn<SidePanel>("panel");
  QTest::addColumn<bool>("animated");
  QTest::addColumn<int>("expandedHeight");
  // Directory is the one panel whose open height depends on how it opened: 3855 after a slide,
  // 3850 without one.
  QTest::newRow("Directory, sliding") << SidePanel::Directory << true << 3855;
  QTest::newRow("Directory, immediate") << SidePanel::Directory << false << 3850;
  QTest::newRow("Connections, sliding") << SidePanel::Connections << true << 3800;
  QTest::newRow("Connections, immediate") << SidePanel::Connections << false << 3800;
  QTest::newRow("Options, sliding") << SidePanel::Options << true << 3450;
  QTest::newRow("Options, immediate") << SidePanel::Options << false << 3450;
}

void TestSidePanels::firstClickExpandsSecondCollapses() {
  QFETCH(SidePanel, panel);
  QFETCH(bool, animated);
  QFETCH(int, expandedHeight);
  PanelsWindow w;
  w.Check2.SetValue(animated ? 1 : 0);
  w.sidePanels->SetToggleVisible(SidePanel::Directory, true);  // as connecting does

  QTest::mouseClick(&ToggleOf(w, panel), Qt::LeftButton);
  QCOMPARE(w.sidePanels->PanelHeight(panel), expandedHeight);
  QVERIFY(w.sidePanels->PanelExpanded(panel));
  QVERIFY(!w.Picture6.isVisible());

  w.sidePanels->PressToggle(panel);  // from code: the same as a click
  QCOMPARE(w.sidePanels->PanelHeight(panel), SidePanels::CollapsedHeight);
  QVERIFY(!w.sidePanels->PanelExpanded(panel));
  QVERIFY(w.SSPanel1.Visible() && w.SSPanel2.Visible() && w.SSPanel3.Visible());
}

void TestSidePanels::whichPanelHidesWhich_data() {
  QTest::addColumn<bool>("animated");
  QTest::newRow("sliding") << true;
  QTest::newRow("immediate") << false;
}

void TestSidePanels::whichPanelHidesWhich() {
  QFETCH(bool, animated);
  PanelsWindow w;
  w.Check2.SetValue(animated ? 1 : 0);
  SidePanels& panels = *w.sidePanels;

  panels.PressToggle(SidePanel::Connections);
  QVERIFY(w.SSPanel1.Visible());
  QVERIFY(!w.SSPanel3.Visible());

  // Directory over an expanded Connections panel: both others hidden, and
  // Options stays hidden when Directory closes again.
  panels.PressToggle(SidePanel::Directory);
  QVERIFY(!w.SSPanel1.Visible());
  QVERIFY(!w.SSPanel3.Visible());
  // Tells whether Options was showing when Directory opened. Connections had already hidden it, so
  // the answer is false and closing Directory does not bring it back.
  QVERIFY(!panels.OptionsWasVisible());
  panels.PressToggle(SidePanel::Directory);
  QVERIFY(w.SSPanel1.Visible());
  QVERIFY(!w.SSPanel3.Visible());
  QCOMPARE(w.SSPanel1.Height(), 3800);
  QVERIFY(panels.PanelExpanded(SidePanel::Connections));

  panels.PressToggle(SidePanel::Connections);
  QVERIFY(w.SSPanel3.Visible());

  // With Connections collapsed, Options comes back after Directory closes,
  // as it was: a hidden panel keeps its height.
  panels.PressToggle(SidePanel::Options);
  panels.PressToggle(SidePanel::Directory);
  QVERIFY(!w.SSPanel1.Visible());
  QVERIFY(!w.SSPanel3.Visible());
  QVERIFY(panels.OptionsWasVisible());
  panels.PressToggle(SidePanel::Directory);
  QVERIFY(w.SSPanel1.Visible());
  QVERIFY(w.SSPanel3.Visible());
  QCOMPARE(w.SSPanel3.Height(), 3450);
}

void TestSidePanels::slideFrames_data() {
  QTest::addColumn<int>("bitsPerPixel");
  QTest::addColumn<int>("expandFrames");
  QTest::addColumn<int>("collapseFrames");
  QTest::addColumn<int>("lastCollapseX");
  // Opening runs from -1950 + step up to 0, closing from -15 - step down until -1950 is reached or
  // passed. With step 5 that is -1945 to 0, 390 frames, and -20 to -1950, 387 frames. With step 10
  // it is -1940 to 0, 195 frames, and -25 to -1955, 194 frames: -1945 is still short of the end,
  // so one more step goes 5 past it.
  QTest::newRow("depth unknown (0)") << 0 << 390 << 387 << -1950;
  QTest::newRow("8 bits") << 8 << 390 << 387 << -1950;
  QTest::newRow("16 bits") << 16 << 195 << 194 << -1955;
  QTest::newRow("24 bits") << 24 << 195 << 194 << -1955;
  QTest::newRow("32 bits") << 32 << 195 << 194 << -1955;
}

void TestSidePanels::slideFrames() {
  QFETCH(int, bitsPerPixel);
  QFETCH(int, expandFrames);
  QFETCH(int, collapseFrames);
  QFETCH(int, lastCollapseX);
  PanelsWindow w(bitsPerPixel);
  // Widgets get paint events once their window is exposed, so without this wait the paint counts
  // below could fall short.
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  w.sidePanels->SetToggleVisible(SidePanel::Directory, true);
  const int step = w.sidePanels->SlideStep();

  const Slide open = RecordSlide(w, SidePanel::Directory);
  QCOMPARE(open.xs.size(), expandFrames);
  QCOMPARE(open.xs.first(), -1950 + step);
  QCOMPARE(open.xs.last(), 0);
  QVERIFY(open.coverAlwaysShown);
  // At least one paint per frame shows that the frames are drawn one by one; repaints merged into
  // one event would give a lower count.
  QVERIFY2(open.paintsOfCover >= expandFrames, qPrintable(u"cover painted %1 times"_s.arg(open.paintsOfCover)));
  QCOMPARE(open.timerTicks, 0);
  QCOMPARE(w.SSPanel2.Height(), 3855);
  QVERIFY(!w.Picture6.isVisible());
  QCOMPARE(w.Picture6.Top(), 2025);
  QCOMPARE(w.Picture6.Height(), 4775);
  QCOMPARE(LookOf(w.SSCommand2), LookOf(w.Picture2));

  const Slide close = RecordSlide(w, SidePanel::Directory);
  QCOMPARE(close.xs.size(), collapseFrames);
  QCOMPARE(close.xs.first(), -15 - step);
  QCOMPARE(close.xs.last(), lastCollapseX);
  QVERIFY(close.coverAlwaysShown);
  QVERIFY(close.paintsOfCover >= collapseFrames);
  QCOMPARE(close.timerTicks, 0);
  QCOMPARE(w.SSPanel2.Height(), 250);
  QCOMPARE(w.Picture6.Height(), 4750);
  QCOMPARE(LookOf(w.SSCommand2), LookOf(w.Picture1));
}

void TestSidePanels::slideShowsWhatThePanelHolds() {
  PanelsWindow w;
  w.sidePanels->SetToggleVisible(SidePanel::Directory, true);
  QRgb atLastFrame = 0;
  // The centre of the panel's body in window coordinates; the hook subtracts the cover's position
  // to find the same spot in its drawing. Every frame overwrites the pixel, so the one compared is
  // from the last frame, at x 0.
  const QPoint body = w.DirectoryBody.geometry().center() + w.SSPanel2.pos();
  w.sidePanels->SetFrameHook([&](int) { atLastFrame = w.Picture6.Drawing().pixel(body - w.Picture6.pos()); });
  w.sidePanels->PressToggle(SidePanel::Directory);
  QCOMPARE(QColor(atLastFrame), QColor(255, 0, 0));
}

void TestSidePanels::soundsAndSlide_data() {
  QTest::addColumn<int>("animated");
  QTest::addColumn<int>("sounds");
  QTest::addColumn<bool>("heard");
  QTest::addColumn<int>("frames");
  // 195 opening frames and 194 closing ones, the counts for step 10. An immediate change has no
  // frames and asks for no sound, even with the sounds on.
  QTest::newRow("sliding with sounds") << 1 << 1 << true << 195 + 194;
  QTest::newRow("sliding, sounds off") << 1 << 0 << false << 195 + 194;
  QTest::newRow("immediate, sounds on") << 0 << 1 << false << 0;
}

void TestSidePanels::soundsAndSlide() {
  QFETCH(int, animated);
  QFETCH(int, sounds);
  QFETCH(bool, heard);
  QFETCH(int, frames);
  PanelsWindow w;
  w.Check2.SetValue(animated);
  w.Check3.SetValue(sounds);
  SoundPlayer& player = w.platform->Sound();
  const SoundPlayer::Request buzz{w.platform->Folder().File(u"buzz.wav"_s), true};
  const SoundPlayer::Request slam{w.platform->Folder().File(u"slam.wav"_s), false};
  bool buzzingThroughout = true;
  int framesSeen = 0;
  w.sidePanels->SetFrameHook([&](int) {
    ++framesSeen;
    // The buzz must be the latest request at every frame, so it has to come before the first frame
    // and the slam after the last. The isEmpty() test stands first because last() needs a
    // non-empty list.
    buzzingThroughout = buzzingThroughout && !player.Requests().isEmpty() && player.Requests().last() == buzz;
  });

  w.sidePanels->PressToggle(SidePanel::Connections);
  w.sidePanels->PressToggle(SidePanel::Connections);
  QCOMPARE(framesSeen, frames);
  if (heard) {
    QCOMPARE(player.Requests(), (QList<SoundPlayer::Request>{buzz, slam, buzz, slam}));
    QVERIFY(buzzingThroughout);
  } else {
    QVERIFY(player.Requests().isEmpty());
  }
}

void TestSidePanels::arrowStaysOnImmediateCollapse() {
  PanelsWindow w;
  QCOMPARE(LookOf(w.SSCommand3), LookOf(w.Picture1));
  w.sidePanels->PressToggle(SidePanel::Options);
  QCOMPARE(LookOf(w.SSCommand3), LookOf(w.Picture2));

  w.Check2.SetValue(0);
  w.sidePanels->PressToggle(SidePanel::Options);
  QCOMPARE(w.SSPanel3.Height(), 250);
  // An immediate collapse lowers the panel but leaves the open arrow, Picture2, so the arrow does
  // not tell whether a panel is open; PanelExpanded() does. A sliding collapse sets Picture1
  // again, as the end of this test shows.
  QCOMPARE(LookOf(w.SSCommand3), LookOf(w.Picture2));

  w.Check2.SetValue(1);
  w.sidePanels->PressToggle(SidePanel::Options);
  QVERIFY(w.sidePanels->PanelExpanded(SidePanel::Options));
  QCOMPARE(LookOf(w.SSCommand3), LookOf(w.Picture2));
  w.sidePanels->PressToggle(SidePanel::Options);
  QCOMPARE(LookOf(w.SSCommand3), LookOf(w.Picture1));
}

void TestSidePanels::immediateExpansionThenAnimatedCollapse() {
  PanelsWindow w(8);
  w.Check2.SetValue(0);
  w.sidePanels->PressToggle(SidePanel::Options);
  QCOMPARE(w.SSPanel3.Height(), 3450);

  w.Check2.SetValue(1);  // switched on inside the open panel
  // A depth of 8 bits gives step 5 and thus 387 frames, the same count as for Directory: sliding
  // shut does not depend on the panel having slid open.
  const Slide close = RecordSlide(w, SidePanel::Options);
  QCOMPARE(close.xs.size(), 387);
  QCOMPARE(w.SSPanel3.Height(), 250);
  QVERIFY(!w.sidePanels->PanelExpanded(SidePanel::Options));
}

void TestSidePanels::rightClickOnDirectoryToggle_data() {
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<bool>("chooseItem");
  QTest::newRow("right click, menu dismissed") << Qt::RightButton << false;
  QTest::newRow("right click, item chosen") << Qt::RightButton << true;
  QTest::newRow("left click") << Qt::LeftButton << false;
}

void TestSidePanels::rightClickOnDirectoryToggle() {
  QFETCH(Qt::MouseButton, button);
  QFETCH(bool, chooseItem);
  PanelsWindow w;
  w.Check2.SetValue(0);
  w.sidePanels->SetToggleVisible(SidePanel::Directory, true);
  QWidget* whileOpen = nullptr;
  QWidget* whenChosen = nullptr;
  bool menuShown = false;
  QObject::connect(&w.mnuPopupSave, &MenuItem::Click, &w, [&] { whenChosen = w.ThisControl; });

  // Set up before the click, because mouseClick() does not return while the menu is open; the
  // timer fires inside the menu's own event loop. With the left button there is no popup to find,
  // so nothing is recorded.
  QTimer::singleShot(0, &w, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    menuShown = true;
    whileOpen = w.ThisControl;
    // Either branch must end the menu, or the click below would not return.
    if (chooseItem) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w.mnuPopupSave.Action()).center());
    else menu->close();
  });
  QTest::mouseClick(&w.SSCommand2, button);

  const bool right = button == Qt::RightButton;
  QCOMPARE(menuShown, right);
  QCOMPARE(whileOpen, right ? &w.SSCommand2 : nullptr);
  // ThisControl has to name the toggle until the item's Click has run, not just while the menu is
  // open; it is null again once the menu is done.
  QCOMPARE(whenChosen, chooseItem ? &w.SSCommand2 : nullptr);
  QCOMPARE(w.ThisControl, nullptr);
}

QTEST_MAIN(TestSidePanels)
#include "tst_side_panels.moc"
