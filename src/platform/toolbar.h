#pragma once

#include "platform/twips.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>
#include <span>
#include <vector>

class QToolButton;

namespace scrivane {

class Toolbar;

// One button of the toolbar, addressed by its key.
class ToolbarButton {
 public:
  enum class Style { Default, Separator, Placeholder, ButtonGroup };

  const QString& Key() const { return key_; }
  Style ButtonStyle() const { return style_; }
  int Image() const { return image_; }
  const QString& ToolTipText() const { return toolTip_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Pressed state of a button-group button; pressing one releases the
  // others of its group.
  bool Value() const { return pressed_; }
  void SetValue(bool pressed);

  // Place along the strip, in twips. A placeholder's width is settable.
  int Left() const;
  int Width() const;
  void SetWidth(int width);

 private:
  friend class Toolbar;
  ToolbarButton(Toolbar& bar, QString key, Style style, int image, QString toolTip);

  Toolbar& bar_;
  QString key_;
  Style style_;
  int image_;
  QString toolTip_;
  bool enabled_ = true;
  bool visible_ = true;
  bool pressed_ = false;
  int width_;
  QToolButton* widget_ = nullptr;
};

// A toolbar along the top edge of its window: buttons with keys, images and
// tool tips, separators, placeholders (spaces other controls may lie on) and
// button groups, laid out from left to right. Hidden buttons take no room.
// A click on an enabled button raises ButtonClick with the button;
// RaiseButtonClick raises it for any button, also a disabled one, as the
// program's own commands press a button.
class Toolbar : public Twips<QWidget> {
  Q_OBJECT

 public:
  // One button of a toolbar's design, as a window lists them in a table.
  struct ButtonRow {
    const char16_t* key;
    ToolbarButton::Style style;
    int image;
    const char16_t* toolTip;
  };

  explicit Toolbar(QWidget* parent = nullptr);
  ~Toolbar() override;

  // The images buttons refer to by number, counted from 1.
  void SetImageList(std::vector<QPixmap> images);
  ToolbarButton& AddButton(const QString& key, ToolbarButton::Style style, int image = 0,
                           const QString& toolTip = QString());
  // The buttons of a design, left to right.
  void AddButtons(std::span<const ButtonRow> rows);

  // The button of a key; the first one for an empty key. Throws
  // std::out_of_range for a key no button has.
  ToolbarButton& Buttons(const QString& key);
  ToolbarButton& Button(int index) { return *buttons_.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(buttons_.size()); }

  void RaiseButtonClick(ToolbarButton& button) { Q_EMIT ButtonClick(button); }

 Q_SIGNALS:
  void ButtonClick(ToolbarButton& button);

 private:
  friend class ToolbarButton;
  void layoutButtons();
  void clicked(ToolbarButton& button);
  void pressInGroup(ToolbarButton& button);

  std::vector<QPixmap> images_;
  std::vector<std::unique_ptr<ToolbarButton>> buttons_;
};

}  // namespace scrivane
