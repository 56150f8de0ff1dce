#pragma once

// Files and folders by the bytes of their names, which need not be UTF-8,
// for the servers' roots in tests.

#include <QByteArray>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivane {

inline void PlaceRawFolder(const QByteArray& path) {
  QVERIFY(::mkdir(path.constData(), 0777) == 0);
  ::chmod(path.constData(), 0777);
}

inline void PlaceRawFile(const QByteArray& path, const QByteArray& content) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  QVERIFY(fd >= 0);
  QCOMPARE(::write(fd, content.constData(), content.size()), content.size());
  ::fchmod(fd, 0666);
  ::close(fd);
}

// The file's bytes, or "(missing)".
inline QByteArray ReadRawFile(const QByteArray& path) {
  QByteArray content;
  const int fd = ::open(path.constData(), O_RDONLY);
  if (fd < 0) return "(missing)";
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) content.append(buffer, got);
  ::close(fd);
  return content;
}

}  // namespace scrivane
