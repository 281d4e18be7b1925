// AppPageWidget: the frame of a main menu page's content; Escape inside it opens the main menu.
#pragma once

#include <QWidget>

namespace palvik {

class AppPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit AppPageWidget(QWidget *child, QWidget *parent = nullptr);
};

} // namespace palvik
