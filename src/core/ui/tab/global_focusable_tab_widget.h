// GlobalFocusableTabWidget: the frame around a tab page that shows whether the page holds the
// keyboard focus: the focused input border while it does, else a thin plain border.
#pragma once

#include <QWidget>

namespace palvik {

class GlobalFocusableTabWidget : public QWidget {
    Q_OBJECT
public:
    // Takes child.
    GlobalFocusableTabWidget(bool hasFocus, QWidget *child, QWidget *parent = nullptr);

    static constexpr int focusedWidth = 2;

    void setHasFocus(bool hasFocus);
    bool hasFocusFlag() const { return hasFocus_; }
    QColor borderColor() const;
    int borderWidth() const { return hasFocus_ ? focusedWidth : 1; }
    QWidget *child() const { return child_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasFocus_;
    QWidget *child_;
};

} // namespace palvik
