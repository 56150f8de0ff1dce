#pragma once

#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "platform/web_page_opener.h"

#include <QStringList>

#include <memory>

namespace scrivane {

// The platform services of one running program, owned by the program
// object and handed to each subsystem: program folder, settings store,
// registry values, sound, dialogs and the command line.
class Platform {
 public:
  // The real program: the executable's folder, the user's settings store,
  // dialogs shown and sounds played.
  explicit Platform(QStringList arguments);
  // A program for tests: `folder` is the program folder and holds the
  // settings store; dialogs are scripted and sounds only recorded.
  static std::unique_ptr<Platform> ForTests(const QString& folder, QStringList arguments = {});

  ProgramFolder& Folder() { return folder_; }
  SettingsStore& Settings() { return *settings_; }
  Registry& SystemValues() { return registry_; }
  SoundPlayer& Sound() { return sound_; }
  // Web pages shown in the default browser; in tests only recorded.
  WebPageOpener& WebPages() { return webPages_; }
  Dialogs& Dialog() { return dialogs_; }
  const QStringList& Arguments() const { return arguments_; }
  // The user's data folder, for what must not lie in the settings file.
  const QString& UserDataFolder() const { return userDataFolder_; }
  // Whether the desktop's keyring may be used; never in tests, which must
  // not touch the keyring of whoever runs them.
  bool UsesDesktopKeyring() const { return usesDesktopKeyring_; }

  // Plays a sound file of the program folder.
  void PlaySound(const QString& fileName, bool looped = false);

 private:
  Platform(ProgramFolder folder, const QString& settingsPath, bool soundOutput, QStringList arguments);

  ProgramFolder folder_;
  std::unique_ptr<SettingsStore> settings_;
  Registry registry_;
  SoundPlayer sound_;
  WebPageOpener webPages_;
  Dialogs dialogs_;
  QStringList arguments_;
  QString userDataFolder_;
  bool usesDesktopKeyring_ = true;
};

}  // namespace scrivane
