#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QSoundEffect;

namespace scrivane {

// Asynchronous playback of WAV files, one sound at a time: starting a sound
// ends the one that is playing, and a missing file plays nothing.
class SoundPlayer : public QObject {
  Q_OBJECT

 public:
  struct Request {
    QString path;
    bool looped = false;
    bool operator==(const Request&) const = default;
  };

  // With output off nothing is played, but every request is still recorded
  // (tests, and machines without a sound device).
  explicit SoundPlayer(bool outputEnabled = true, QObject* parent = nullptr);
  ~SoundPlayer() override;

  void Play(const QString& path, bool looped = false);
  void Stop();

  // Every sound asked to play, oldest first.
  const QList<Request>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  bool outputEnabled_;
  QList<Request> requests_;
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace scrivane
