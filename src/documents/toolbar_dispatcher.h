#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace scrivane {

class Toolbar;
class ToolbarButton;

// The toolbar's one click handler: it runs the command of the clicked
// button's key, looked up in a table from key to command in the table's
// order by exact comparison; a key with no command (a placeholder, a
// separator) does nothing. Menu items and other commands raise it with the
// toolbar's button of a key, also a disabled one: each command makes its
// own tests.
class ToolbarDispatcher {
 public:
  struct Command {
    QString key;
    std::function<void()> run;
  };

  // Connects itself to the toolbar's ButtonClick.
  ToolbarDispatcher(Toolbar& Toolbar1, std::vector<Command> commands);

  void Toolbar1_ButtonClick(ToolbarButton& button);

 private:
  std::vector<Command> commands_;
};

}  // namespace scrivane
