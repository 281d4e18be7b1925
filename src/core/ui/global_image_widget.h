// GlobalImageWidget: a picture loaded from its address through the shared HTTP client, size by
// size with corners rounded by 8; a plain placeholder for an empty address, an orange
// crossed-out one of the same size when loading fails. GlobalImagePlaceholderWidget: the
// placeholder icon centred in its box.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

// The picture at an address through the shared HTTP client; a null picture when it cannot be
// read or is not a picture.
QCoro::Task<QPixmap> loadPicture(QString url);

class GlobalImagePlaceholderWidget : public QWidget {
    Q_OBJECT
public:
    GlobalImagePlaceholderWidget(int width, int height, std::optional<QColor> color = {},
                                 bool isError = false, QWidget *parent = nullptr);
    bool isError() const { return isError_; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
    bool isError_;
};

class GlobalImageWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int radius = 8;
    GlobalImageWidget(const QString &url, int size, QWidget *parent = nullptr);
    enum class State { placeholder, loading, loaded, failed };
    State state() const { return state_; }
    // The placeholder shown now, or nullptr.
    GlobalImagePlaceholderWidget *placeholder() const { return placeholder_; }

Q_SIGNALS:
    void stateChanged(State state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> load(QString url);
    void setState(State state);

    int size_;
    State state_ = State::placeholder;
    QPixmap picture_;
    GlobalImagePlaceholderWidget *placeholder_ = nullptr;
};

} // namespace palvik
