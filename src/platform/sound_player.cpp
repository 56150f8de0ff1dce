#include "platform/sound_player.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace scrivane {

SoundPlayer::SoundPlayer(bool outputEnabled, QObject* parent) : QObject(parent), outputEnabled_(outputEnabled) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const QString& path, bool looped) {
  requests_.append({path, looped});
  // Stopping comes before the file check, so a request for a missing file still silences the
  // current sound.
  Stop();
  if (!outputEnabled_ || !QFileInfo(path).isFile()) return;
  effect_ = std::make_unique<QSoundEffect>();
  effect_->setSource(QUrl::fromLocalFile(path));
  effect_->setLoopCount(looped ? QSoundEffect::Infinite : 1);
  effect_->play();  // starts once loaded; returns at once
}

void SoundPlayer::Stop() {
  if (effect_) effect_->stop();
  effect_.reset();
}

}  // namespace scrivane
