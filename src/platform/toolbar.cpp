#include "platform/toolbar.h"

#include <QToolButton>

#include <stdexcept>

namespace scrivane {
namespace {

// Widths in twips: a 16-pixel image with its frame, and a separator's gap.
constexpr int kButtonWidth = 345;
constexpr int kSeparatorWidth = 120;
constexpr int kButtonHeight = 330;
constexpr int kTopMargin = 30;

int DefaultWidth(ToolbarButton::Style style) {
  return style == ToolbarButton::Style::Separator     ? kSeparatorWidth
         : style == ToolbarButton::Style::Placeholder ? 0
                                                      : kButtonWidth;
}

// For the other styles widget_ stays null, hence the null checks before each use.
bool HasWidget(ToolbarButton::Style style) {
  return style == ToolbarButton::Style::Default || style == ToolbarButton::Style::ButtonGroup;
}

}  // namespace

ToolbarButton::ToolbarButton(Toolbar& bar, QString key, Style style, int image, QString toolTip)
    : bar_(bar),
      key_(std::move(key)),
      style_(style),
      image_(image),
      toolTip_(std::move(toolTip)),
      width_(DefaultWidth(style)) {}

void ToolbarButton::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (widget_) widget_->setEnabled(enabled);
}

void ToolbarButton::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  bar_.layoutButtons();
}

void ToolbarButton::SetValue(bool pressed) {
  // Pressing goes through the group so that its neighbours are released; releasing touches this
  // button alone and can leave the group with none pressed.
  if (style_ == Style::ButtonGroup && pressed) {
    bar_.pressInGroup(*this);
    return;
  }
  pressed_ = pressed;
  if (widget_) widget_->setChecked(pressed);
}

// After a default button (345) and a separator (120) the result is 465, or 120 once the first is
// hidden.
int ToolbarButton::Left() const {
  int left = 0;
  for (const auto& b : bar_.buttons_) {
    if (b.get() == this) break;
    if (b->visible_) left += b->width_;
  }
  return left;
}

int ToolbarButton::Width() const { return width_; }

void ToolbarButton::SetWidth(int width) {
  if (width < 0) return;
  width_ = width;
  bar_.layoutButtons();
}

Toolbar::Toolbar(QWidget* parent) : Twips(parent) { setAutoFillBackground(true); }

Toolbar::~Toolbar() = default;

void Toolbar::SetImageList(std::vector<QPixmap> images) {
  images_ = std::move(images);
  // Images may come before or after the buttons: this loop serves existing buttons, AddButton the
  // later ones. Image 1 is images_[0]; a number outside the list leaves the icon unchanged.
  for (auto& b : buttons_)
    if (b->widget_ && b->image_ >= 1 && b->image_ <= static_cast<int>(images_.size()))
      b->widget_->setIcon(QIcon(images_[static_cast<size_t>(b->image_ - 1)]));
}

ToolbarButton& Toolbar::AddButton(const QString& key, ToolbarButton::Style style, int image, const QString& toolTip) {
  buttons_.push_back(std::unique_ptr<ToolbarButton>(new ToolbarButton(*this, key, style, image, toolTip)));
  ToolbarButton& button = *buttons_.back();
  if (HasWidget(style)) {
    auto* widget = new QToolButton(this);
    widget->setAutoRaise(true);
    widget->setToolTip(toolTip);
    widget->setIconSize(QSize(16, 16));
    widget->setCheckable(style == ToolbarButton::Style::ButtonGroup);
    widget->setAccessibleName(key);
    if (image >= 1 && image <= static_cast<int>(images_.size()))
      widget->setIcon(QIcon(images_[static_cast<size_t>(image - 1)]));
    connect(widget, &QToolButton::clicked, this, [this, &button] { clicked(button); });
    button.widget_ = widget;
  }
  layoutButtons();
  return button;
}

void Toolbar::AddButtons(std::span<const ButtonRow> rows) {
  for (const ButtonRow& row : rows)
    AddButton(QString::fromUtf16(row.key), row.style, row.image, QString::fromUtf16(row.toolTip));
}

ToolbarButton& Toolbar::Buttons(const QString& key) {
  for (auto& b : buttons_)
    if (b->key_ == key) return *b;
  throw std::out_of_range("no toolbar button with that key");
}

void Toolbar::layoutButtons() {
  for (auto& b : buttons_) {
    if (!b->widget_) continue;
    b->widget_->setVisible(b->visible_);
    b->widget_->setGeometry(TwipsToPixels(b->Left()), TwipsToPixels(kTopMargin), TwipsToPixels(b->width_),
                            TwipsToPixels(kButtonHeight));
  }
}

void Toolbar::clicked(ToolbarButton& button) {
  // Qt has already toggled the checkable widget, so clicking a pressed button has just unchecked
  // it; pressInGroup checks it again.
  if (button.style_ == ToolbarButton::Style::ButtonGroup) pressInGroup(button);
  Q_EMIT ButtonClick(button);
}

void Toolbar::pressInGroup(ToolbarButton& button) {
  // A group is a run of adjacent button-group buttons.
  auto at = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) { return b.get() == &button; });
  // With styles Default, ButtonGroup, ButtonGroup, Separator, ButtonGroup, pressing the second
  // button releases the third but not the fifth.
  auto first = at, last = at;
  while (first != buttons_.begin() && (*(first - 1))->style_ == ToolbarButton::Style::ButtonGroup) --first;
  while (last + 1 != buttons_.end() && (*(last + 1))->style_ == ToolbarButton::Style::ButtonGroup) ++last;
  for (auto it = first; it <= last; ++it) {
    (*it)->pressed_ = it->get() == &button;
    if ((*it)->widget_) (*it)->widget_->setChecked((*it)->pressed_);
  }
}

}  // namespace scrivane
