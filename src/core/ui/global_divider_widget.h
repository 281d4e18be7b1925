// The kit's dividers (GlobalHDividerWidget, GlobalVDividerWidget) and GlobalBackgroundWidget,
// the gradient behind the login and onboarding pages.
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace palvik {

class GlobalHDividerWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The theme's divider colour when none is given.
        std::optional<QColor> color;
        // The whole width when none is given.
        std::optional<int> length;
        int thickness = 1;
        // Left free at both ends.
        int inset = 0;
    };

    explicit GlobalHDividerWidget(QWidget *parent = nullptr);
    explicit GlobalHDividerWidget(Options options, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Where the line lies, in this widget's coordinates.
    QRect lineRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Options options_;
};

class GlobalVDividerWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QColor> color;
        int thickness = 1;
        // The whole height when none is given.
        std::optional<int> height;
    };

    explicit GlobalVDividerWidget(QWidget *parent = nullptr);
    explicit GlobalVDividerWidget(Options options, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QRect lineRect() const { return rect(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Options options_;
};

class GlobalBackgroundWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalBackgroundWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace palvik
