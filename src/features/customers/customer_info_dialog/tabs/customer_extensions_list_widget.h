// CustomerExtensionsListWidget: the extensions a company customer can have, each shown active
// (with what it needs to be used) or with "Activate", and the feedback of an activation.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class CustomerInfoCubit;
enum class CustomerExtensionCodeENUM;

class CustomerExtensionsListWidget : public QWidget {
    Q_OBJECT
public:
    using OnAddExtension = std::function<QCoro::Task<>(CustomerExtensionCodeENUM code)>;

    CustomerExtensionsListWidget(CustomerInfoCubit &cubit, OnAddExtension onAddExtension,
                                 QWidget *parent = nullptr);

    // One box per extension, in the order of the extension codes.
    QList<QWidget *> rows() const;

private:
    void rebuildRows();

    QPointer<CustomerInfoCubit> cubit_;
    OnAddExtension onAddExtension_;
    QVBoxLayout *rowsLayout_ = nullptr;
    QPointer<QWidget> rows_;
};

} // namespace palvik
