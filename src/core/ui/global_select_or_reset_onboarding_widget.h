// GlobalSelectOrResetOnboardingWidget: on the login form and the start-up screen, opens the
// device-link chooser when two links or more are stored; otherwise a red undo icon whose press
// does nothing, whose double click opens the chooser and whose long press asks to reset the
// device (no sign-in needed, only the confirmation).
#pragma once

#include "core/time_source.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonText;

class GlobalSelectOrResetOnboardingWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 longPressMs = 500;
    explicit GlobalSelectOrResetOnboardingWidget(QWidget *parent = nullptr);
    GlobalButtonText *button() const { return button_; }
    // The reset form (one link or none).
    bool isResetForm() const { return resetForm_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> openChooser();
    QCoro::Task<> askReset();

    GlobalButtonText *button_;
    bool resetForm_ = false;
    Timer longPress_;
};

} // namespace palvik
