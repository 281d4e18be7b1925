// AppPageWidget: the frame of a main menu page's content; Escape inside it opens the main menu.
#pragma once

#include <QWidget>

namespace palvik {

class AppPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit AppPageWidget(QWidget *child, QWidget *parent = nullptr);

    // What holds the focus when nothing of the page's content does, so that the page's keys
    // still reach the frame: a page without a field, a click on the page's background.
    QWidget *focusHolder() const { return body_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Gives the page the focus when nothing inside it has it and no route lies above it.
    void takeFocusIfAway();

    QWidget *body_ = nullptr;
    bool shownOnce_ = false;
};

} // namespace palvik
