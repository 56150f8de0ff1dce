/*
 * Drives Form2 in both of its roles, the startup splash and the modal About box, and checks what
 * it shows in each. The first test runs a whole program, lets a modal handler copy the open box
 * into a plain record and close it, and compares the records once both menu triggers have
 * returned. The second builds the form straight from its values and state, with no program around
 * it.
 */
#include "program_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

// What an open About box showed.
struct AboutSeen {
  QString version, owner, organisation, registeredTo, progress;
  // The flags start at the opposite of the expected values, so one that was not filled in makes
  // the comparison fail.
  bool closeShown = false;
  bool timerRunning = true;
  bool frameless = false;
  double left = 0;
  bool operator==(const AboutSeen&) const = default;
};

}  // namespace

class SplashAboutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aboutBoxTwiceShowsTheSameContent();
  void splashHasNoCloseButton();
};

void SplashAboutTest::aboutBoxTwiceShowsTheSameContent() {
  ProgramFixture f;
  // No owner registered: the label stays empty, "Registered to:" shows all the same.
  const QString versionKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"_s;
  f.sys().SystemValues().OverrideValue(RegistryRoot::LocalMachine, versionKey, u"RegisteredOwner"_s, RegistryValue{});
  f.sys().SystemValues().OverrideValue(RegistryRoot::LocalMachine, versionKey, u"RegisteredOrganization"_s,
                                       u"Tarsel Works"_s);
  f.program().StartUnderSplash();
  f.program().ShowMainWindow();

  QList<AboutSeen> seen;
  f.sys().Dialog().SetModalHandler([&](QDialog& dialog) {
    auto& about = static_cast<Form2&>(dialog);
    seen.append({about.Label6->Caption(), about.Label3->Caption(), about.Label4->Caption(), about.Label5->Caption(),
                 about.Label7->Caption(), about.Command1->Visible(), about.Timer1.Enabled(),
                 about.windowFlags().testFlag(Qt::FramelessWindowHint), about.Left()});
    // Closes the box and so lets Trigger() return; the handler stays set and serves the second box
    // too.
    about.Command1->click();
  });
  f.form1().mnuHelpAbout->Trigger();
  f.form1().mnuHelpAbout->Trigger();

  const double screenWidth = PixelsToTwips(QGuiApplication::primaryScreen()->geometry().width());
  // The box is centred: on a screen of 800 pixels at 15 twips each, Left is (12000 - 6495) / 2 =
  // 2752.5.
  const AboutSeen expected{
      u"Version 1.00"_s,       QString(), u"Tarsel Works"_s, u"Registered to:"_s, QString(), true, false, true,
      (screenWidth - 6495) / 2};
  QCOMPARE(seen.size(), 2);
  for (const AboutSeen& about : seen) {
    QCOMPARE(about.version, expected.version);
    QCOMPARE(about.owner, expected.owner);
    QCOMPARE(about.organisation, expected.organisation);
    QCOMPARE(about.registeredTo, expected.registeredTo);
    QCOMPARE(about.progress, expected.progress);
    // Adds the flags and the position, which the text checks above leave out.
    QVERIFY(about == expected);
  }
  QCOMPARE(f.sys().Dialog().ModalsShown(), 2);
  QCOMPARE(f.program().Splash().SplashTicks, 0);
}

void SplashAboutTest::splashHasNoCloseButton() {
  ProgramValues values;
  SplashState state;
  Form2 splash(values, state);
  QVERIFY(state.SplashShown);
  QVERIFY(!splash.Command1->Visible());
  QVERIFY(splash.Timer1.Enabled());
  QCOMPARE(splash.Label5->Caption(), u"Registered to:"_s);
  QCOMPARE(splash.Label3->Caption(), QString());
  // At 15 twips to the pixel the form is 433 by 221 pixels.
  QCOMPARE(splash.width(), TwipsToPixels(6495));
  QCOMPARE(splash.height(), TwipsToPixels(3315));
  QCOMPARE(splash.Timer1.Interval(), 1000);
}

QTEST_MAIN(SplashAboutTest)
#include "tst_splash_about.moc"
