/*
 * Checks that files are opened or created so that group and others can neither read nor write
 * them, whether or not the file was there before.
 */
#include "common/owner_only_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// The bits that must be gone afterwards; the tests mask with them, so the owner's own bits do not
// matter.
constexpr QFileDevice::Permissions kOthers =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;

// Sets the permissions explicitly after writing, so that the process's umask cannot narrow them.
void WriteOpenToAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  QVERIFY(file.setPermissions(kOthers | kOwnerOnly));
}

}  // namespace

class TestOwnerOnlyFile : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Created private, or made private before anything is written.
  void opensForTheUserOnly_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("new file") << false;
    QTest::newRow("file readable by all") << true;
  }
  void opensForTheUserOnly() {
    QFETCH(bool, existing);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"current.tmp"_s);
    if (existing) WriteOpenToAll(path, "old ");
    QFile file(path);
    QVERIFY(OpenOwnerOnly(file, QIODevice::WriteOnly | QIODevice::Append));
    // Compared while the file is open and still unwritten.
    QCOMPARE(file.permissions() & kOthers, QFileDevice::Permissions());
    file.write("new");
    file.close();
    QFile back(path);
    QVERIFY(back.open(QIODevice::ReadOnly));
    // Append must survive the tightening: the old text stays and the new follows it.
    QCOMPARE(back.readAll(), QByteArray(existing ? "old new" : "new"));

    QString error;
    // Nothing has created list.tsd in this fresh folder, and the call must still succeed.
    QVERIFY(MakeOwnerOnly(dir.filePath(u"list.tsd"_s), error));
    QCOMPARE(QFile::permissions(dir.filePath(u"list.tsd"_s)) & kOthers, QFileDevice::Permissions());
    // The parent folder does not exist, so the call must fail and fill in the error text.
    QVERIFY(!MakeOwnerOnly(dir.filePath(u"missing/list.tsd"_s), error));
    QVERIFY(!error.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestOwnerOnlyFile)
#include "tst_owner_only_file.moc"
