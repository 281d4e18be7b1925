// The frame and the line that the customer information sections share:
// CustomerInfoSectionContainer (a bordered, rounded box around a row or column) and
// CustomerInfoDivider (a full-width line with a little air above and below).
#pragma once

#include <QWidget>

namespace palvik {

class CustomerInfoSectionContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 14;
    static constexpr int borderWidth = 2;
    static constexpr int radius = 6;

    // Takes child.
    explicit CustomerInfoSectionContainer(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return child_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *child_;
};

class CustomerInfoDivider : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 4;

    explicit CustomerInfoDivider(QWidget *parent = nullptr);
};

} // namespace palvik
