// GlobalFormListTileWidget: a framed form row around content built from a value, with an
// optional label strip above; the frame turns to the focused input border while focus is
// inside. It takes no taps of its own.
#pragma once

#include "core/ui/kit_animations.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

class GlobalFormListTileCore : public QWidget {
    Q_OBJECT
public:
    // Takes content.
    GlobalFormListTileCore(const std::optional<QString> &label, QWidget *content, QWidget *parent = nullptr);

    static constexpr qint64 borderMs = 200;
    // Half the input fields' horizontal content space.
    static constexpr int innerSpace = 6;

    bool hasFocusFlag() const { return focused_; }
    QColor borderColor() const;
    int borderWidth() const { return focused_ ? 2 : 1; }
    QLabel *labelStrip() const { return label_; }
    QWidget *content() const { return content_; }
    QWidget *frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFocusChanged(QWidget *now);

    QLabel *label_ = nullptr;
    QWidget *frame_;
    QWidget *content_;
    bool focused_ = false;
    double focusAmount_ = 0;
    double focusFrom_ = 0;
    KitAnimation border_;
};

template <typename T> class GlobalFormListTileWidget : public GlobalFormListTileCore {
public:
    GlobalFormListTileWidget(const std::optional<QString> &label, const T &value,
                             const std::function<QWidget *(const T &)> &builder, QWidget *parent = nullptr)
        : GlobalFormListTileCore(label, builder(value), parent), value_(value) {}

    const T &value() const { return value_; }

private:
    T value_;
};

} // namespace palvik
