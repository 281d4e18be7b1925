// GlobalStepperWidget: a horizontal row of round steps joined by lines, each with its icon, its
// title below and its subtitle below that; the active step stands out, the others keep its
// height (their subtitles are transparent).
#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace palvik {

struct GlobalStepperStepItem {
    char32_t icon = 0;
    QString title;
    QString subtitle;
};

class GlobalStepperWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int circleSize = 36;
    // activeStep: a position in steps, -1 for none.
    GlobalStepperWidget(int activeStep, QList<GlobalStepperStepItem> steps, QWidget *parent = nullptr);
    QLabel *titleLabel(int step) const { return titles_.value(step); }
    QLabel *subtitleLabel(int step) const { return subtitles_.value(step); }
    QRect circleRect(int step) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int active_;
    QList<GlobalStepperStepItem> steps_;
    QList<QWidget *> columns_;
    QList<QLabel *> titles_;
    QList<QLabel *> subtitles_;
};

} // namespace palvik
