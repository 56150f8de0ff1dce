/*
 * Sets the options controls of Form1 and checks what follows from them: which address boxes can be
 * used, which toolbar buttons and path box show, and which settings a restart reads back. init()
 * builds a fixture and loads the form before a test, and cleanup() destroys it, so control state
 * does not pass from one test to the next. The restart test writes through StartupSettings instead
 * of the controls, then loads the form again to read the values.
 */
#include "program_fixture.h"

#include "shell/startup_settings.h"

#include <QtTest>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

class OptionsPanelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void retrieveFollowsTheWebPreview();
  void retrieveCheckedAgainChangesNothing();
  void defaultBrowserOnlyLocksTheLocations();
  void eachOptionShowsItsOwnPathBox();
  void browseSetsThePathOrKeepsIt_data();
  void browseSetsThePathOrKeepsIt();
  void settingsWrittenAtExitComeBackAtStart();

 private:
  std::unique_ptr<ProgramFixture> f_;
  // Valid between init() and cleanup(), as f_ is null outside them.
  Form1& form() { return f_->form1(); }
};

void OptionsPanelTest::init() {
  f_ = std::make_unique<ProgramFixture>();
  f_->program().LoadForm1();
}

void OptionsPanelTest::cleanup() { f_.reset(); }

void OptionsPanelTest::retrieveFollowsTheWebPreview() {
  auto& boxes = form().Slots->Text5;
  QVERIFY(form().Check1->SetValue(1));
  for (TextBox* box : boxes) {
    QVERIFY(box->Enabled());
    QCOMPARE(box->BackColor(), QColor(Qt::white));
  }
  // While previewing from the web the addresses stay usable.
  form().Toolbar1->Buttons(u"NetPrev"_s).SetValue(true);
  QVERIFY(form().Check1->SetValue(0));
  for (TextBox* box : boxes) QVERIFY(box->Enabled());

  form().Toolbar1->Buttons(u"LocalPrev"_s).SetValue(true);
  // The box is still 0 from the step above, so it is checked first to make the following uncheck a
  // real change, now with the local preview on.
  QVERIFY(form().Check1->SetValue(1));
  QVERIFY(form().Check1->SetValue(0));
  for (TextBox* box : boxes) {
    QVERIFY(!box->Enabled());
    QCOMPARE(box->BackColor(), ButtonFaceColor());
  }
}

void OptionsPanelTest::retrieveCheckedAgainChangesNothing() {
  auto& boxes = form().Slots->Text5;
  boxes[0]->SetEnabled(true);  // as a web preview leaves it
  // The test above makes the same call on a fresh form and finds the boxes enabled. Here box 0 is
  // enabled beforehand, and that alone keeps the call from touching the others: box 1 stays
  // disabled.
  QVERIFY(form().Check1->SetValue(1));
  QVERIFY(!boxes[1]->Enabled());
  QCOMPARE(boxes[1]->BackColor(), ButtonFaceColor());
}

void OptionsPanelTest::defaultBrowserOnlyLocksTheLocations() {
  Toolbar& bar = *form().Toolbar1;
  // Holds the controls of both browsers, also the pair that is hidden at the time: isEnabled()
  // does not depend on a widget being shown, so one loop can check them all.
  const QList<QWidget*> locations{form().Frame2, form().Option1,  form().Option2, form().Text2,
                                  form().Text3,  form().Command4, form().Command6};
  QVERIFY(form().Check4->SetValue(0));
  QVERIFY(bar.Buttons(u"NetscapePrev"_s).Visible());
  QVERIFY(bar.Buttons(u"IEPrev"_s).Visible());
  QVERIFY(!bar.Buttons(u"DefaultPrev"_s).Visible());
  for (QWidget* control : locations) QVERIFY(control->isEnabled());
  QVERIFY(form().Text2->Visible() && form().Command6->Visible());
  QVERIFY(!form().Text3->Visible() && !form().Command4->Visible());

  QVERIFY(form().Check4->SetValue(1));
  QVERIFY(!bar.Buttons(u"NetscapePrev"_s).Visible());
  QVERIFY(!bar.Buttons(u"IEPrev"_s).Visible());
  QVERIFY(bar.Buttons(u"DefaultPrev"_s).Visible());
  for (QWidget* control : locations) QVERIFY(!control->isEnabled());
}

void OptionsPanelTest::eachOptionShowsItsOwnPathBox() {
  QVERIFY(form().Check4->SetValue(0));
  form().Text2->SetText(u"/usr/bin/firefox"_s);
  form().Option2->SetValue(true);
  QVERIFY(!form().Option1->Value());
  QVERIFY(form().Text3->Visible() && form().Command4->Visible());
  QVERIFY(!form().Text2->Visible() && !form().Command6->Visible());
  form().Text3->SetText(u"/usr/bin/chromium"_s);
  form().Option1->SetValue(true);
  QVERIFY(form().Text2->Visible() && form().Command6->Visible());
  QVERIFY(!form().Text3->Visible() && !form().Command4->Visible());
  // Hiding a box must not clear it: the first path was set before Option2 hid Text2, the second
  // before Option1 hid Text3.
  QCOMPARE(form().Text2->Text(), u"/usr/bin/firefox"_s);
  QCOMPARE(form().Text3->Text(), u"/usr/bin/chromium"_s);
}

void OptionsPanelTest::browseSetsThePathOrKeepsIt_data() {
  QTest::addColumn<bool>("explorer");
  QTest::addColumn<QString>("chosen");  // empty: cancelled
  QTest::addColumn<QString>("path");
  QTest::newRow("Netscape chosen") << false << u"/opt/browser/run"_s << u"/opt/browser/run"_s;
  QTest::newRow("Netscape cancelled") << false << QString() << u"/old/path"_s;
  QTest::newRow("Explorer chosen") << true << u"/usr/bin/other"_s << u"/usr/bin/other"_s;
  QTest::newRow("Explorer cancelled") << true << QString() << u"/old/path"_s;
}

void OptionsPanelTest::browseSetsThePathOrKeepsIt() {
  QFETCH(bool, explorer);
  QFETCH(QString, chosen);
  QFETCH(QString, path);
  TextBox& box = explorer ? *form().Text3 : *form().Text2;
  TextBox& other = explorer ? *form().Text2 : *form().Text3;
  box.SetText(u"/old/path"_s);
  // Must be queued before the press, which takes the answer while it runs.
  f_->sys().Dialog().QueueFileName(chosen);
  // Pressed from code, as the preview does when a path is missing; the
  // button is disabled then.
  (explorer ? form().Command4 : form().Command6)->SetValue(true);
  QCOMPARE(box.Text(), path);
  // init() gave a fresh form, so the other browser's box starts empty, and text in it would mean
  // that the wrong box was written.
  QCOMPARE(other.Text(), QString());
}

void OptionsPanelTest::settingsWrittenAtExitComeBackAtStart() {
  StartupSettings settings(f_->sys().Settings());
  QVERIFY(settings.SaveNetscape(u"/usr/bin/firefox"_s));
  QVERIFY(settings.SaveNetscape(QString()));  // an emptied box keeps the old path
  QVERIFY(settings.SaveExplorer(QString()));
  QVERIFY(settings.SaveRetrieve(1));
  QVERIFY(settings.SaveAni(0));
  QVERIFY(settings.SaveSnd(0));
  QVERIFY(settings.SavePrev(0));
  QVERIFY(settings.SaveLastIndex(-1));
  QVERIFY(settings.SaveFKey(3, u"<hr>"_s));
  QVERIFY(settings.SaveFilePosName(9, u"a.html"_s));
  QVERIFY(settings.SaveFilePosAbs(9, u"/"_s));
  QVERIFY(settings.SaveFilePosConn(9, 4));
  // Explorer had no stored path to keep, so saving an empty one leaves the key without a value,
  // unlike Netscape, where the earlier path stays.
  QCOMPARE(f_->stored(u"Explorer"_s), u"<none>"_s);
  QCOMPARE(f_->stored(u"LastIndex"_s), u"-1"_s);

  f_->restart();
  f_->program().LoadForm1();
  Form1& form = f_->form1();
  QCOMPARE(form.Text2->Text(), u"/usr/bin/firefox"_s);
  QCOMPARE(form.Text3->Text(), QString());
  QCOMPARE((QList<int>{form.Check1->Value(), form.Check2->Value(), form.Check3->Value(), form.Check4->Value()}),
           (QList<int>{1, 0, 0, 0}));
  QCOMPARE(f_->program().Values().FKeyTags[3], u"<hr>"_s);
  // Entry 9 is labelled 10, as the labels count from 1. Folder and name are joined with a slash,
  // so "/" and "a.html" give "//a.html".
  QCOMPARE(form.mnuFileArray[9]->Caption(), u"&10- //a.html"_s);
  QCOMPARE(f_->program().Values().RecentFiles[9].Conn, 4);
}

QTEST_MAIN(OptionsPanelTest)
#include "tst_options_panel.moc"
