// ReturnShortcutDialog: starts a return or exchange from a settled order's number (typed or
// scanned), from the settled-order search, or as an empty return.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonSecondary;
class GlobalTextFieldWidget;
class OrderRepository;
class ReturnShortcutDialogCubit;
struct ReturnShortcutDialogState;

class ReturnShortcutDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "ReturnShortcutDialog";

    // origin: where the dialogs that follow open once this one closed.
    ReturnShortcutDialog(OrderRepository &orderRepository, QWidget *origin, QWidget *parent = nullptr);
    ~ReturnShortcutDialog() override;

    // Completes when it closed.
    static QCoro::Task<> open(QWidget *from);

    GlobalTextFieldWidget *field() const { return field_; }
    GlobalButtonSecondary *searchButton() const { return search_; }
    GlobalButtonSecondary *createEmptyButton() const { return createEmpty_; }
    ReturnShortcutDialogCubit *cubit() const { return cubit_; }

private:
    void follow(const ReturnShortcutDialogState &previous, const ReturnShortcutDialogState &state);
    QCoro::Task<> onOrderFound(Order order);
    void close();

    ReturnShortcutDialogCubit *cubit_ = nullptr;
    QPointer<QWidget> origin_;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalButtonSecondary *search_ = nullptr;
    GlobalButtonSecondary *createEmpty_ = nullptr;
    QString searched_;
};

} // namespace palvik
