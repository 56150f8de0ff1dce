#include "documents/toolbar_dispatcher.h"

#include "platform/toolbar.h"

#include <algorithm>

namespace scrivane {

ToolbarDispatcher::ToolbarDispatcher(Toolbar& Toolbar1, std::vector<Command> commands)
    : commands_(std::move(commands)) {
  QObject::connect(&Toolbar1, &Toolbar::ButtonClick, &Toolbar1,
                   [this](ToolbarButton& button) { Toolbar1_ButtonClick(button); });
}

void ToolbarDispatcher::Toolbar1_ButtonClick(ToolbarButton& button) {
  const auto command =
      std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.key == button.Key(); });
  if (command != commands_.end()) command->run();
}

}  // namespace scrivane
