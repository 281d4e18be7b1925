// The product's logos from the vector assets: GlobalTeskalLogoMarkWidget (the mark, half the
// box in both directions) and GlobalTeskalLogoHorizontalWidget (the horizontal logo at half the
// box's height).
#pragma once

#include <QWidget>

class QSvgRenderer;

namespace palvik {

class GlobalTeskalLogoMarkWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalTeskalLogoMarkWidget(int size, QWidget *parent = nullptr);
    // Where the logo is drawn.
    QRect logoRect() const;
    bool isLoaded() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *svg_;
};

class GlobalTeskalLogoHorizontalWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalTeskalLogoHorizontalWidget(int height = 50, QWidget *parent = nullptr);
    QRect logoRect() const;
    bool isLoaded() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *svg_;
};

} // namespace palvik
