// CreateOfferDialog: turns the open sale's order into an offer with an expiration date, and
// can e-mail it at once. The read-only order on the left, the form on the right.
#pragma once

#include "core/date_time.h"
#include "core/ui/dialog/global_dialog.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QVBoxLayout;

namespace palvik {

class CreateOfferCubit;
struct CreateOfferState;
class GlobalButtonBody;
class GlobalCheckboxWidget;
class GlobalDateFieldWidget;
class GlobalDialogFooterWidget;
class GlobalTextFieldWidget;
class SaleCubit;

class CreateOfferDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "CreateOfferDialog";

    // Takes the state holder.
    CreateOfferDialog(CreateOfferCubit *cubit, SaleCubit &sale, QSize size, QWidget *parent = nullptr);
    ~CreateOfferDialog() override;

    static void registerView();

    CreateOfferCubit *cubit() const { return cubit_; }
    // Null until the order is read.
    GlobalDateFieldWidget *dateField() const { return date_; }
    GlobalCheckboxWidget *sendCheckBox() const { return send_; }
    GlobalTextFieldWidget *emailField() const { return email_; }
    GlobalButtonBody *confirmButton() const;
    GlobalButtonBody *cancelButton() const;
    QWidget *orderView() const { return orderView_; }

    // Validates the form, then creates the offer; an order that comes back goes to the sale.
    void submit();

private:
    void onStateChanged(const CreateOfferState &previous, const CreateOfferState &current);
    void buildContent();
    void rebuildOrderView();
    void syncForm();

    CreateOfferCubit *cubit_;
    QPointer<SaleCubit> sale_;
    QVBoxLayout *column_ = nullptr;
    QWidget *indicator_ = nullptr;
    QWidget *form_ = nullptr;
    QVBoxLayout *orderLayout_ = nullptr;
    QWidget *orderView_ = nullptr;
    GlobalDateFieldWidget *date_ = nullptr;
    GlobalCheckboxWidget *send_ = nullptr;
    GlobalTextFieldWidget *email_ = nullptr;
    GlobalDialogFooterWidget *footer_ = nullptr;
};

// The create offer dialog for the order, with the default expiration date 14 days ahead;
// completes when it closes.
QCoro::Task<> createOfferDialog(QWidget *from, QString orderUid);

} // namespace palvik
