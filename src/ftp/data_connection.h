#pragma once

#include <QString>

namespace scrivane {

// Where a data command's listener waits for the server, or why it cannot.
struct DataListener {
  QString address;  // dotted, as the server reaches us
  int port = 0;
  QString failure;  // empty when it listens
};

// The data connection as the reply state machine controls it. Every data
// connection is opened by the server: the machine has the client listen,
// tells the server where with PORT, and leaves what the connection carries
// to this side.
class DataConnection {
 public:
  virtual ~DataConnection() = default;

  virtual DataListener Listen() = 0;
  // Closes the transfer file, the data connection and its listener.
  virtual void CloseDataConnection() = 0;
  // On 125 or 150 to a STOR: sends the transfer file once the server has
  // connected, then closes the data connection.
  virtual void Upload() = 0;
  // On 226 to a data command: for a download, waits until its data
  // connection has closed and with it the transfer file. False when that
  // wait failed; the reply then answers nothing.
  virtual bool AwaitDownloadEnd() = 0;
  // The remote list reset: what a listing fills starts anew.
  virtual void ResetRemoteList() = 0;
};

}  // namespace scrivane
