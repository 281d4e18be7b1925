// SmsCounterWidget: the line under an SMS text: "(characters / limit)" and the number of SMS
// the text is sent as. It only informs; nothing limits the text.
#pragma once

#include <QWidget>

class QLabel;

namespace palvik {

class SmsCounterWidget : public QWidget {
    Q_OBJECT
public:
    explicit SmsCounterWidget(const QString &message = {}, QWidget *parent = nullptr);

    void setMessage(const QString &message);

    QLabel *counterLabel() const { return counter_; }
    QLabel *segmentsLabel() const { return segments_; }

private:
    QLabel *counter_;
    QLabel *segments_;
};

} // namespace palvik
