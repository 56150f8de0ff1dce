#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

quint16 U16(const QByteArray& bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 U32(const QByteArray& bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

}  // namespace

// The pictures come from the resources of the platform library, linked in
// statically, so this also shows that they are registered without any call.
class TestAssets : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void imageHasItsSize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    for (int n = 1; n <= 16; ++n) {
      // The number is padded with zeros to two digits, so 1 gives toolbar-01.png and 16 gives
      // toolbar-16.png. The remote and bookmarks pictures below are numbered without padding.
      const QString path = u":/images/toolbar-%1.png"_s.arg(n, 2, 10, QChar(u'0'));
      QTest::newRow(qPrintable(path)) << path << QSize(16, 16) << true;
    }
    for (int kind = 1; kind <= 6; ++kind) {
      const QString path = u":/images/remote-%1.png"_s.arg(kind);
      QTest::newRow(qPrintable(path)) << path << QSize(16, 16) << true;
    }
    for (int n = 1; n <= 8; ++n) {
      const QString path = u":/images/bookmarks-%1.png"_s.arg(n);
      QTest::newRow(qPrintable(path)) << path << QSize(16, 16) << true;
    }
    QTest::newRow("bookmark large") << u":/images/bookmark-large.png"_s << QSize(32, 32) << true;
    QTest::newRow("icon") << u":/images/icon.png"_s << QSize(32, 32) << true;
    QTest::newRow("icon 48") << u":/images/icon-48.png"_s << QSize(48, 48) << true;
    QTest::newRow("icon 256") << u":/images/icon-256.png"_s << QSize(256, 256) << true;
    QTest::newRow("logo button") << u":/images/logo-button.png"_s << QSize(25, 32) << true;
    QTest::newRow("gradient") << u":/images/gradient.png"_s << QSize(400, 50) << false;
    QTest::newRow("credits") << u":/images/credits.png"_s << QSize(133, 350) << false;
    QTest::newRow("arrow collapsed") << u":/images/arrow-collapsed.png"_s << QSize(14, 13) << true;
    QTest::newRow("arrow expanded") << u":/images/arrow-expanded.png"_s << QSize(14, 13) << true;
    QTest::newRow("splash background") << u":/images/splash-background.png"_s << QSize(433, 221) << false;
    QTest::newRow("splash art") << u":/images/splash-art.png"_s << QSize(303, 154) << false;
    QTest::newRow("splash side") << u":/images/splash-side.png"_s << QSize(113, 57) << false;
  }
  void imageHasItsSize() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    const QImage image(path);
    // Tested first because a missing resource gives a null image, and the path in the message
    // tells which one.
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.hasAlphaChannel(), alpha);
  }

  void gradientRunsBlackBlueBlack_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("left edge") << 0 << QColor(0, 0, 0);
    // The picture is 400 wide, so its columns run from 0 to 399 and 200 is the first of the right
    // half.
    QTest::newRow("middle") << 200 << QColor(0, 0, 255);
    QTest::newRow("right edge") << 399 << QColor(0, 0, 0);
  }
  void gradientRunsBlackBlueBlack() {
    QFETCH(int, x);
    QFETCH(QColor, colour);
    const QImage gradient(u":/images/gradient.png"_s);
    // Rows 0 and 49 are the top and bottom of a picture 50 high, so the colour must depend on x
    // alone.
    QCOMPARE(gradient.pixelColor(x, 0), colour);
    QCOMPARE(gradient.pixelColor(x, 49), colour);
  }

  void soundIsPcmWav_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"splash1.wav", "buzz.wav", "slam.wav", "Error.wav", "savedone.wav"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }
  void soundIsPcmWav() {
    QFETCH(QString, name);
    QFile file(QDir(QStringLiteral(SCRIVANE_ASSETS_DIR)).filePath(name));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray wav = file.readAll();
    // The header takes 44 bytes. Checking this first keeps the reads below inside the data and
    // also refuses a file without samples.
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.mid(0, 4), "RIFF");
    // The RIFF size counts what follows the first eight bytes.
    QCOMPARE(U32(wav, 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(8, 8), "WAVEfmt ");
    // A format chunk of 16 bytes starting at offset 20 puts the data chunk at 36.
    QCOMPARE(U32(wav, 16), 16u);
    QCOMPARE(U16(wav, 20), 1);       // PCM
    QCOMPARE(U16(wav, 22), 1);       // mono
    QCOMPARE(U32(wav, 24), 22050u);  // samples a second
    // 22050 samples of 2 bytes each make 44100.
    QCOMPARE(U32(wav, 28), 44100u);  // bytes a second
    QCOMPARE(U16(wav, 32), 2);       // bytes a sample
    QCOMPARE(U16(wav, 34), 16);      // bits a sample
    QCOMPARE(wav.mid(36, 4), "data");
    // The samples must reach exactly to the end of the file, with no further chunk behind them.
    QCOMPARE(U32(wav, 40), quint32(wav.size() - 44));
  }

  // The help pages beside the program link only to pages and places that
  // are there.
  void helpPagesLinkOnlyToWhatExists() {
    const QDir help(QStringLiteral(SCRIVANE_ASSETS_DIR) + u"/help"_s);
    const auto read = [&help](const QString& page) {
      QFile file(help.filePath(page));
      return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QRegularExpression link(u"href=\"([^\"]*)\""_s);
    for (const QString& page : {u"scrivane.html"_s, u"index.html"_s, u"support.html"_s}) {
      const QString text = read(page);
      QVERIFY2(text.contains(u"</html>"_s), qPrintable(help.filePath(page)));
      for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
        const QString href = match.captured(1);
        const QString target = href.section(u'#', 0, 0);
        const QString anchor = href.section(u'#', 1);
        const QString targetText = target.isEmpty() ? text : read(target);
        QVERIFY2(!targetText.isEmpty(), qPrintable(page + u": "_s + href));
        if (!anchor.isEmpty())
          QVERIFY2(targetText.contains(u"id=\""_s + anchor + u'"'), qPrintable(page + u": "_s + href));
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
