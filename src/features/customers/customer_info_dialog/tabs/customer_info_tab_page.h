// CustomerInfoTabPage: what the pages of the customer information dialog share: the dialog's
// state holder, the way back to the tab bar, and the step into the page when the dialog moves
// the focus from the bar onto it.
#pragma once

#include <QWidget>
#include <functional>

namespace palvik {

class AppScope;
class CustomerInfoCubit;

class CustomerInfoTabPage : public QWidget {
    Q_OBJECT
public:
    CustomerInfoTabPage(CustomerInfoCubit &cubit, std::function<void()> onRefocusTabBar,
                        QWidget *parent = nullptr);

    CustomerInfoCubit &cubit() const { return cubit_; }

protected:
    // The focus came onto the page itself: the page hands it on to its first control.
    virtual void onTabFocused() {}
    void focusInEvent(QFocusEvent *event) override;
    void refocusTabBar() const;
    // The window's scope, or the state holder's while the page is not in a window yet.
    AppScope *scope() const;

private:
    CustomerInfoCubit &cubit_;
    std::function<void()> onRefocusTabBar_;
};

} // namespace palvik
