// GlobalBorderWhenFocusedWidget: a rounded border around its child while a given widget itself
// holds the focus (a focused widget inside it does not count), for icon buttons, tiles and
// cells that have no focus look of their own.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPainter;

namespace palvik {

class GlobalBorderWhenFocusedWidget : public QWidget {
    Q_OBJECT
public:
    // Without a colour the theme's primary colour draws the border. The node stays the caller's.
    GlobalBorderWhenFocusedWidget(QWidget *focusNode, QWidget *child, std::optional<QColor> color = {},
                                  QWidget *parent = nullptr);

    bool hasPrimaryFocus() const { return hasPrimaryFocus_; }
    QWidget *child() const { return child_; }

    // The border along the inside of rect, for controls that draw their own focus look with it.
    static void paintBorder(QPainter &painter, const QRectF &rect, const QColor &color);

    static constexpr int borderWidth = 2;
    // Padding plus border is the same either way, so the child keeps its place.
    static constexpr int paddingFocused = 2;
    static constexpr int paddingUnfocused = 4;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFocusChange(QWidget *now);

    QPointer<QWidget> focusNode_;
    QWidget *child_;
    std::optional<QColor> color_;
    bool hasPrimaryFocus_ = false;
};

} // namespace palvik
