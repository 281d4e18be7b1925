// GlobalWorkingWidget: the busy view of the loading overlay and of inline waits: the text in a
// box (when there is one) above a busy circle of size 50.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace palvik {

class GlobalWorkingIndicatorWidget;

class GlobalWorkingWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalWorkingWidget(const QString &text = {}, QWidget *parent = nullptr);

    QString text() const { return text_; }
    // The box with the text and circle; without a text the circle stands alone.
    QWidget *box() const { return box_; }
    GlobalWorkingIndicatorWidget *indicator() const { return indicator_; }

private:
    QString text_;
    QWidget *box_;
    GlobalWorkingIndicatorWidget *indicator_;
};

} // namespace palvik
