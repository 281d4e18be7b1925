// AppMainWindow: the application's main window. A close request waits for the close handler
// (the settling of the open order) and closes the window only once that is done.
#pragma once

#include <QMainWindow>
#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppMainWindow : public QMainWindow {
    Q_OBJECT
public:
    using CloseHandler = std::function<QCoro::Task<>()>;

    explicit AppMainWindow(QWidget *parent = nullptr);

    // Without one the window closes at once. The handler's failure does not keep it open.
    void setCloseHandler(CloseHandler handler) { handler_ = std::move(handler); }
    bool hasCloseHandler() const { return bool(handler_); }
    // A close request is waiting for the handler.
    bool isSettlingClose() const { return settling_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QCoro::Task<> settleThenClose();

    CloseHandler handler_;
    bool settling_ = false;
    bool released_ = false;
};

} // namespace palvik
