// AppStartupFailedInformationWidget: the screen shown in place of the application when start-up
// fails: a title, the error and its stack trace, both selectable. Fixed English texts; nothing to
// press and nothing retried.
#pragma once

#include <QString>
#include <QWidget>
#include <exception>

class QLabel;

namespace palvik {

class AppStartupFailedInformationWidget : public QWidget {
    Q_OBJECT
public:
    AppStartupFailedInformationWidget(const std::exception_ptr &error, const QString &stackTrace,
                                      QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    QLabel *exceptionLabel() const { return exception_; }
    QLabel *stackTraceLabel() const { return stackTrace_; }

private:
    QLabel *title_;
    QLabel *exception_;
    QLabel *stackTrace_;
};

} // namespace palvik
