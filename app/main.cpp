#include "platform/platform.h"
#include "shell/program.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The program's command line, without the program's own name.
  scrivane::Program program(std::make_unique<scrivane::Platform>(application.arguments().mid(1)));
  program.Main();
  return application.exec();
}
