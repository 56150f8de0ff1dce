#pragma once

#include <QByteArray>

namespace scrivane::assets {

// The program's sounds as WAV files, short and quiet.
QByteArray SplashChime();  // "splash1.wav": a rising chime, 1 s
QByteArray Buzz();         // "buzz.wav": a soft hum that loops without a seam, 0.5 s
QByteArray Slam();         // "slam.wav": a short thud, 0.2 s
QByteArray ErrorAlert();   // "Error.wav": two low tones, 0.4 s
QByteArray SaveDone();     // "savedone.wav": a short bright ding, 0.3 s

}  // namespace scrivane::assets
