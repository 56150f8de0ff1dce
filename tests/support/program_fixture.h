#pragma once

#include "platform/platform.h"
#include "shell/form1_parts.h"
#include "shell/program.h"

#include <QTemporaryDir>

#include <memory>

namespace scrivane {

// A fresh program over a temporary program folder, which also holds its
// settings store; nothing of it has run yet.
class ProgramFixture {
 public:
  ProgramFixture() : program_(std::make_unique<Program>(Platform::ForTests(dir_.path()))) {}

  Program& program() { return *program_; }
  Form1& form1() { return program_->MainWindow(); }
  Platform& sys() { return program_->Sys(); }
  QString folder() const { return dir_.path(); }

  // The next run of the program: a new program over the same folder and store.
  void restart() {
    program_.reset();
    program_ = std::make_unique<Program>(Platform::ForTests(dir_.path()));
  }

  void store(const QString& key, const QString& value) {
    sys().Settings().SaveSetting(QStringLiteral("Startup"), key, value);
  }
  QString stored(const QString& key) const {
    return program_->Sys().Settings().GetSetting(QStringLiteral("Startup"), key, QStringLiteral("<none>"));
  }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Program> program_;
};

}  // namespace scrivane
