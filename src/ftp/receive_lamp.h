#pragma once

#include "ftp/ftp_view.h"

namespace scrivane {

// The receive lamp, which the control and the data connection both light:
// repainted only when it changes (a listing lights it per arrival).
class ReceiveLamp {
 public:
  explicit ReceiveLamp(FtpView& view) : view_(view) {}

  void Set(bool on) {
    if (on == on_) return;
    on_ = on;
    view_.SetReceiveLamp(on);
  }

 private:
  FtpView& view_;
  bool on_ = false;
};

}  // namespace scrivane
