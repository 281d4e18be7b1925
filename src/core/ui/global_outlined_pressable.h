// GlobalOutlinedPressable: a pressable tile with a rounded outline that follows its focus flag:
// 2 wide while focused, 1 otherwise, the colour moving between the two over 200 ms.
#pragma once

#include "core/ui/global_pressable.h"
#include "core/ui/kit_animations.h"

#include <QColor>

class QPainter;

namespace palvik {

class GlobalOutlinedPressable : public GlobalPressable {
    Q_OBJECT
public:
    static constexpr qint64 outlineMs = 200;
    static constexpr int radius = 6;

    bool hasFocusFlag() const { return focused_; }
    int outlineWidth() const { return focused_ ? 2 : 1; }

protected:
    // focused: the flag's starting value (an autofocused tile starts with the focused outline).
    explicit GlobalOutlinedPressable(bool focused, QWidget *parent = nullptr);

    // How far the outline has moved towards the focused look, 0 to 1.
    double focusAmount() const { return focusAmount_; }
    // Called once per change of the flag.
    virtual void onFocusFlagChanged(bool focused) { Q_UNUSED(focused); }
    // The frame over the whole widget in the given colours.
    void paintFrame(QPainter &painter, const QColor &outline, const QColor &fill) const;

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setFocusFlag(bool focused);

    bool focused_;
    double focusAmount_;
    double focusFrom_ = 0;
    KitAnimation outline_;
};

} // namespace palvik
