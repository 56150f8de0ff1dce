/*
 * Checks that settings written through SettingsStore come back unchanged, from the same object or
 * from a new one on the same path, and that the file stays private to its user. Program settings
 * and connection settings go through separate methods, and equal section names in the two must not
 * meet. Names are matched without regard to case, while values must keep any text exactly. The
 * tests use one path, which init() clears.
 */
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace scrivane;

// "/caf" + byte E9, as the FTP client reads it.
const QString kNotUtf8Directory = QString::fromUtf16(u"/caf\xdce9");

class TestSettingsStore : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString path() const { return dir_.filePath(QStringLiteral("store.ini")); }

 private Q_SLOTS:
  // Qt Test calls init() before each test function and each data row, so no test sees settings
  // left by another. Removing a file that does not exist does no harm.
  void init() { QFile::remove(path()); }

  void readsDefaultWhenAbsent() {
    SettingsStore store(path());
    QCOMPARE(store.GetSetting("Startup", "Snd", "1"), QString("1"));
    // Without a default, a missing key gives an empty string.
    QCOMPARE(store.GetSetting("Startup", "Netscape"), QString());
  }

  void matchesSectionsAndKeysWithoutCase() {
    SettingsStore store(path());
    QVERIFY(store.SaveSetting("Startup", "LastIndex", "2"));
    QCOMPARE(store.GetSetting("STARTUP", "lastindex", "0"), QString("2"));
    // Names in another case must overwrite the same entry, not add a second one beside it.
    QVERIFY(store.SaveSetting("startup", "LASTINDEX", "3"));
    QCOMPARE(store.GetSetting("Startup", "LastIndex", "0"), QString("3"));
  }

  void keepsValuesAcrossInstances() {
    {
      // The inner scope ends this store before the next one opens, so the values read below must
      // come from the file.
      SettingsStore store(path());
      store.SaveSetting("Startup", "F2", "<B>\r\n</B>");
      store.SaveConnectionSetting("Mon Site ü", "Host", "ftp.example.org");
      // A recent file's directory that was not UTF-8 on its server.
      store.SaveSetting("Startup", "RecentDir", kNotUtf8Directory);
      // QSettings uses this form for byte arrays of its own. Text that merely looks like it must
      // come back as text.
      store.SaveSetting("Startup", "Looks like bytes", "@ByteArray(x)");
    }
    SettingsStore again(path());
    QCOMPARE(again.GetSetting("Startup", "F2"), QString("<B>\r\n</B>"));
    // The value holds a lone surrogate, which plain UTF-8 cannot carry, so it would be lost if it
    // were written without some encoding.
    QCOMPARE(again.GetSetting("Startup", "RecentDir"), kNotUtf8Directory);
    QCOMPARE(again.GetSetting("Startup", "Looks like bytes"), QString("@ByteArray(x)"));
    // Case is ignored beyond ASCII too: ü and Ü name the same connection.
    QCOMPARE(again.GetConnectionSetting("mon site Ü", "Host"), QString("ftp.example.org"));
  }

  void anyTextNamesOneSection_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("brackets and equals") << "[x]=y";
    QTest::newRow("percent") << "50% off";
    QTest::newRow("blank") << " ";
    QTest::newRow("non-ascii") << "Überseite";
  }
  void anyTextNamesOneSection() {
    QFETCH(QString, name);
    SettingsStore store(path());
    store.SaveConnectionSetting(name, "User", "u1");
    // If "a/b" were split at the slash, its entries would mix with those of "a". Saving under "a"
    // and "b" as well brings such a clash to light.
    store.SaveConnectionSetting("a", "User", "other");
    store.SaveConnectionSetting("b", "User", "other");
    QCOMPARE(store.GetConnectionSetting(name, "User"), QString("u1"));
    store.DeleteConnectionSection(name);
    QCOMPARE(store.GetConnectionSetting(name, "User", "gone"), QString("gone"));
    // Deleting the section with the odd name must leave its neighbour alone.
    QCOMPARE(store.GetConnectionSetting("a", "User"), QString("other"));
  }

  void deletingASectionRemovesEveryKey() {
    SettingsStore store(path());
    store.SaveConnectionSetting("site", "Host", "h");
    store.SaveConnectionSetting("site", "User", "u");
    store.SaveConnectionSetting("site", "Pcode", "p");
    QVERIFY(store.DeleteConnectionSection("SITE"));
    for (const char* key : {"Host", "User", "Pcode"})
      QCOMPARE(store.GetConnectionSetting("site", key, "none"), QString("none"));
  }

  void connectionsCannotReachProgramSections_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Startup") << "Startup";
    QTest::newRow("bkmrk upper case") << "BKMRK";
  }
  void connectionsCannotReachProgramSections() {
    QFETCH(QString, name);
    SettingsStore store(path());
    store.SaveSetting(name, "Host", "program value");
    // The section and key names are the same in both calls, so a shared section would lose the
    // program value here, or at the deletion below.
    store.SaveConnectionSetting(name, "Host", "connection value");
    QCOMPARE(store.GetSetting(name, "Host"), QString("program value"));
    store.DeleteConnectionSection(name);
    QCOMPARE(store.GetSetting(name, "Host"), QString("program value"));
  }

  void fileIsReadableByTheUserOnly() {
    SettingsStore store(path());
    store.SaveSetting("Startup", "Ani", "1");
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(QFile::permissions(path()) & QFileDevice::ReadOwner);
    // The mask covers reading, writing and executing for group and others, and none of these may
    // be set.
    QCOMPARE(QFile::permissions(path()) & others, QFileDevice::Permissions());
  }

  void reportsAFileThatCannotBeWritten() {
    const QString readOnlyDir = dir_.filePath(QStringLiteral("ro"));
    QDir().mkpath(readOnlyDir);
    // The store is made while its folder can still be written, and the rights are taken away
    // afterwards.
    SettingsStore blocked(readOnlyDir + QStringLiteral("/s.ini"));
    // The folder must be read-only as well, since with write access to it a file can be created or
    // replaced whatever its own permissions are.
    QFile::setPermissions(readOnlyDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(readOnlyDir + QStringLiteral("/s.ini"), QFileDevice::ReadOwner);
    // Permission bits do not hold back root, so the save would succeed and the test would prove
    // nothing.
    if (QFileInfo(readOnlyDir).isWritable()) QSKIP("the user can write anywhere (root)");
    QVERIFY(!blocked.SaveSetting("Startup", "Ani", "0"));
  }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
