// CustomerParentSection: the company a department belongs to, as a link that opens the
// parent's own information once it has loaded.
#pragma once

#include "core/text_theme.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class CustomerInfoCubit;
class GlobalPressable;

struct CustomerParentSectionArgs {
    QString parentCustomerUid;
    QString parentName;
    bool isParentLoaded = false;
    TextStyle textStyle;
};

class CustomerParentSection : public QWidget {
    Q_OBJECT
public:
    CustomerParentSection(CustomerInfoCubit &cubit, CustomerParentSectionArgs args,
                          QWidget *parent = nullptr);

    GlobalPressable *link() const { return link_; }
    QLabel *nameLabel() const { return name_; }

    // The parent's information dialog; a service case changed there is passed on to this one.
    QCoro::Task<> onOpenParent();

private:
    QPointer<CustomerInfoCubit> cubit_;
    CustomerParentSectionArgs args_;
    GlobalPressable *link_ = nullptr;
    QLabel *name_ = nullptr;
};

} // namespace palvik
