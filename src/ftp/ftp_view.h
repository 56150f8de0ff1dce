#pragma once

namespace scrivane {

// What the FTP client shows on the main window. (Being written.)
class FtpView {
 public:
  virtual ~FtpView() = default;
};

}  // namespace scrivane
