// GlobalDialogCloseButtonWidget: the 32 by 32 close (X) button of dialog headers; it never
// takes the keyboard focus, so Tab never lands on it.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <optional>

namespace palvik {

class GlobalDialogCloseButtonWidget : public QAbstractButton {
    Q_OBJECT
public:
    explicit GlobalDialogCloseButtonWidget(std::optional<QColor> color = std::nullopt,
                                           std::function<void()> onPressed = {}, QWidget *parent = nullptr);

    QColor color() const { return color_; }
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
};

} // namespace palvik
