// GlobalTooltip: the kit's tooltip around a child: the message shows after the pointer has
// rested on the child for 200 ms (on the time source), as plain text, and goes when it leaves.
#pragma once

#include "core/time_source.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace palvik {

class GlobalTooltip : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 waitMs = 200;
    GlobalTooltip(QWidget *child, QString message, QWidget *parent = nullptr);
    ~GlobalTooltip() override;

    static GlobalTooltip *custom(QWidget *child, const QString &message);
    // "Click to copy": the child copies.
    static GlobalTooltip *pressToCopy(QWidget *child);
    // "Long press to copy", with the value when given: the child handles the long press.
    static GlobalTooltip *longPressToCopy(QWidget *child, const std::optional<QString> &value = {});

    QString message() const { return message_; }
    QWidget *child() const { return child_; }
    // The shown tip, or nullptr.
    QLabel *shownTip() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTip();
    void hideTip();

    QWidget *child_;
    QString message_;
    Timer wait_;
    QPointer<QLabel> tip_;
};

} // namespace palvik
