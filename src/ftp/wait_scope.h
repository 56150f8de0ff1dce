#pragma once

#include "ftp/ftp_client.h"

namespace scrivane {

// Marks the client as waiting for as long as it lives; the idle limit
// counts from the wait's start at the earliest.
class WaitScope {
 public:
  explicit WaitScope(FtpClient& client) : client_(client) {
    ++client_.waitDepth_;
    client_.NoteTraffic();
  }
  ~WaitScope() { --client_.waitDepth_; }
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;

 private:
  FtpClient& client_;
};

}  // namespace scrivane
