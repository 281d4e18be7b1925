// GlobalScrollShadowWidget: soft shadows over the edges of a scroll area beyond which more
// content lies. GlobalSingleChildScrollViewWidget: one widget in a scroll area along one axis,
// with those shadows when asked for.
#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <optional>

class QAbstractScrollArea;
class QScrollArea;
class QScrollBar;

namespace palvik {

class GlobalScrollShadowWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QColor color = QColor::fromRgba(0x1F000000);
        int size = 16;
        qint64 fadeMs = 250;
    };

    explicit GlobalScrollShadowWidget(QAbstractScrollArea *child, QWidget *parent = nullptr);
    GlobalScrollShadowWidget(QAbstractScrollArea *child, Options options, QWidget *parent = nullptr);

    QAbstractScrollArea *child() const { return child_; }
    // None until the first scroll report.
    std::optional<Qt::Orientation> axis() const { return axis_; }
    bool reachedStart() const { return reachedStart_; }
    bool reachedEnd() const { return reachedEnd_; }
    // How much of the start (top or left) and end (bottom or right) shadow shows, 0 to 1;
    // 0 while no axis is known.
    double startShadowOpacity() const;
    double endShadowOpacity() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Shadow;
    void report(Qt::Orientation axis, const QScrollBar *bar);
    void placeShadows();

    QAbstractScrollArea *child_;
    Options options_;
    Shadow *start_;
    Shadow *end_;
    std::optional<Qt::Orientation> axis_;
    bool reachedStart_ = true;
    bool reachedEnd_ = true;
    bool metricsArrived_ = false;
};

class GlobalSingleChildScrollViewWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        Qt::Orientation axis = Qt::Vertical;
        bool showShadows = false;
        std::optional<QMargins> padding;
    };

    explicit GlobalSingleChildScrollViewWidget(QWidget *content, QWidget *parent = nullptr);
    GlobalSingleChildScrollViewWidget(QWidget *content, Options options, QWidget *parent = nullptr);

    // The scroll area in use; callers scroll through it.
    QScrollArea *scrollArea() const { return scrollArea_; }
    // Set when the view was made with shadows.
    GlobalScrollShadowWidget *shadows() const { return shadows_; }

private:
    QScrollArea *scrollArea_;
    GlobalScrollShadowWidget *shadows_ = nullptr;
};

} // namespace palvik
