/*
 * Sets up the services for either a normal run or a test through one private constructor, after
 * which the test factory replaces the settings that constructor takes no argument for.
 */
#include "platform/platform.h"

#include "platform/large_buffers.h"

#include <QDir>
#include <QStandardPaths>

namespace scrivane {

Platform::Platform(QStringList arguments)
    : Platform(ProgramFolder(), SettingsStore::DefaultFilePath(), true, std::move(arguments)) {}

Platform::Platform(ProgramFolder folder, const QString& settingsPath, bool soundOutput, QStringList arguments)
    : folder_(std::move(folder)),
      settings_(std::make_unique<SettingsStore>(settingsPath)),
      sound_(soundOutput),
      webPages_(soundOutput),  // tests neither play sounds nor open pages
      arguments_(std::move(arguments)),
      userDataFolder_(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                          .filePath(QStringLiteral("Scrivane"))) {
  KeepLargeBuffersMapped();
}

std::unique_ptr<Platform> Platform::ForTests(const QString& folder, QStringList arguments) {
  // std::make_unique could not reach the private constructor, so the object is created with new
  // and owned at once.
  std::unique_ptr<Platform> platform(new Platform(
      ProgramFolder(folder), QDir(folder).filePath(QStringLiteral("settings.ini")), false, std::move(arguments)));
  platform->Dialog().SetScripted(true);
  // The constructor has already filled in the desktop user's own data folder; this moves it under
  // the test's folder before the caller gets the object.
  platform->userDataFolder_ = QDir(folder).filePath(QStringLiteral("data"));
  platform->usesDesktopKeyring_ = false;
  return platform;
}

void Platform::PlaySound(const QString& fileName, bool looped) { sound_.Play(folder_.File(fileName), looped); }

}  // namespace scrivane
