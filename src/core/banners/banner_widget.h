// BannerWidget: the view of one banner (icon, copy button, text, close button and the progress
// line that runs down while it is shown); ProgressLineWidget: that line.
#pragma once

#include "core/banners/global_banner.h"
#include "core/time_source.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QAbstractButton;

namespace palvik {

class ProgressLineWidget : public QWidget {
    Q_OBJECT
public:
    // Runs from full width to nothing over durationMs, then calls onDone once.
    ProgressLineWidget(const QColor &color, qint64 durationMs, std::function<void()> onDone, QWidget *parent = nullptr);

    qint64 durationMs() const { return durationMs_; }
    // 0 at start, 1 when run down.
    double value() const;
    // Stops the line without running its callback.
    void stop();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
    qint64 durationMs_;
    qint64 startUs_;
    std::function<void()> onDone_;
    Timer frame_;
    Timer done_;
};

class BannerWidget : public QWidget {
    Q_OBJECT
public:
    BannerWidget(BannerType type, const QString &text, std::optional<int> overrideSeconds,
                 std::function<void()> onDismiss, QWidget *parent);

    static constexpr int bannerWidth = 340;
    static constexpr int bottomGap = 12;

    BannerType type() const { return type_; }
    QString text() const;
    QAbstractButton *closeButton() const { return closeButton_; }
    QAbstractButton *copyButton() const { return copyButton_; }
    ProgressLineWidget *progressLine() const { return progress_; }
    // Stops the progress line, so a replaced or cleared banner never dismisses itself.
    void stop();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BannerType type_;
    QLabel *text_ = nullptr;
    QAbstractButton *closeButton_ = nullptr;
    QAbstractButton *copyButton_ = nullptr;
    ProgressLineWidget *progress_ = nullptr;
};

} // namespace palvik
