// GlobalListTileWidget: one entry of a menu or picker as a framed, focusable tile with a title,
// an optional subtitle, leading and trailing parts, a selected green, a disabled look with an
// optional note chip, and an outline that follows the focus. Spacing follows the touch layout.
#pragma once

#include "core/ui/global_outlined_pressable.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace palvik {

class GlobalChipWidget;

struct GlobalListTileArgs {
    bool selected = false;
    // Takes the focus when first shown and starts with the focused outline.
    bool autofocus = false;
    bool disabled = false;
    // None: the touch mode of the device's current link.
    std::optional<bool> touchLayout;
    bool dense = false;
    // Shown in a chip only while the tile is disabled.
    std::optional<QString> disabledNote;
    std::optional<char32_t> icon;
    // Text and icon colour while enabled.
    std::optional<QColor> color;
    // Non-focusable content in front of the title (a display-only checkbox); the tile takes it.
    QWidget *leading = nullptr;
    // Shown at the end unless iconTrailing puts the icon there; the tile takes it.
    QWidget *trailing = nullptr;
    std::function<void()> onTap;
    std::function<void(bool)> onFocusChange;
    // At most 2 lines, cut with an ellipsis; used when no titleWidget is given.
    QString title;
    QWidget *titleWidget = nullptr;
    QWidget *subtitle = nullptr;
    bool iconTrailing = false;
};

class GlobalListTileWidget : public GlobalOutlinedPressable {
    Q_OBJECT
public:
    explicit GlobalListTileWidget(GlobalListTileArgs args, QWidget *parent = nullptr);

    // The chip's distance to the tile's right edge.
    static constexpr int noteRightSpace = 54;
    static constexpr QRgb classicSelected = 0xFF089F3F;
    static constexpr QRgb defaultSelected = 0xFFDAF1E2;

    // The green of a selected tile under the theme in use.
    static QColor selectedColor();

    bool isTouchLayout() const { return touch_; }
    QColor backgroundColor() const;
    QColor outlineColor() const;
    // The text colour: the outline colour when disabled, else the given colour.
    QColor textColor() const;
    const GlobalListTileArgs &args() const { return args_; }

    // Present only when a leading view is given or the icon leads.
    QWidget *leadingSlot() const { return leadingSlot_; }
    QWidget *trailingSlot() const { return trailingSlot_; }
    QLabel *titleLabel() const { return titleLabel_; }
    GlobalChipWidget *disabledNoteChip() const { return note_; }

protected:
    bool acceptsActivation() const override { return !args_.disabled; }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void onFocusFlagChanged(bool focused) override;

private:
    void placeNote();

    GlobalListTileArgs args_;
    bool touch_;
    QWidget *leadingSlot_ = nullptr;
    QWidget *trailingSlot_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    GlobalChipWidget *note_ = nullptr;
};

} // namespace palvik
