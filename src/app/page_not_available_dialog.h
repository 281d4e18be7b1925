// PageNotAvailableDialog: tells that an area's tenant extension is not active.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace palvik {

class PageNotAvailableDialog {
public:
    // A click outside does not close it; its focused Close button and Escape do.
    static QCoro::Task<> open(QWidget *from, QString title);
};

} // namespace palvik
