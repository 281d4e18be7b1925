// GlobalWorkingIndicatorWidget: the kit's animated busy circle, painted here: a ring in the
// given colour and an arc in the theme's primary colour that turns round it.
#pragma once

#include "core/ui/kit_animations.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace palvik {

class GlobalWorkingIndicatorWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalWorkingIndicatorWidget(double size = 50, Qt::Alignment alignment = Qt::AlignCenter,
                                          std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    double indicatorSize() const { return size_; }
    QColor color() const { return color_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double size_;
    Qt::Alignment alignment_;
    QColor color_;
    double turn_ = 0;
    KitAnimation spin_;
};

} // namespace palvik
