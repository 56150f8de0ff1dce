#pragma once

#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/rich_text_box.h"
#include "platform/tab_control.h"
#include "platform/text_box.h"

#include <array>

namespace scrivane {

inline constexpr int DocumentSlotCount = 10;

// The ten document slots: one on each page of the tab control, each with
// its edit box, web address box, remote path label, saved-state label,
// status light and close button. (Their behaviour is being built.)
class DocumentSlots {
 public:
  explicit DocumentSlots(TabControl& SSTab1);

  TabControl& SSTab1;
  std::array<RichTextBox*, DocumentSlotCount> RichTextBox1{};
  std::array<TextBox*, DocumentSlotCount> Text5{};
  std::array<Label*, DocumentSlotCount> Label6{};
  std::array<Label*, DocumentSlotCount> Label5{};
  std::array<Label*, DocumentSlotCount> Label8{};
  std::array<CommandButton*, DocumentSlotCount> Command5{};
  std::array<int, DocumentSlotCount> TabConnection{};
};

}  // namespace scrivane
