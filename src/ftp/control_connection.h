#pragma once

#include <QByteArray>
#include <QString>

namespace scrivane {

// The control connection as the reply state machine uses it: the one way
// its lines reach the server.
class ControlConnection {
 public:
  virtual ~ControlConnection() = default;

  // Sends the line and CR LF; false, with the reason in `failure`, when it
  // could not be sent whole.
  virtual bool SendLine(const QByteArray& line, QString& failure) = 0;
  virtual void Disconnect() = 0;
};

}  // namespace scrivane
