// OfferChangeExpirationDateDialog: a new expiration date for the open offer, written by the
// sale state holder; the dialog follows that write and closes when it is done.
#pragma once

#include "core/date_time.h"
#include "core/ui/dialog/global_dialog.h"

#include <QPointer>

namespace palvik {

class GlobalButtonBody;
class GlobalDateFieldWidget;
class SaleCubit;

class OfferChangeExpirationDateDialog final : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "OfferChangeExpirationDateDialog";

    OfferChangeExpirationDateDialog(SaleCubit &sale, QWidget *parent = nullptr);
    ~OfferChangeExpirationDateDialog() override;

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from);
    static void registerView();

    GlobalDateFieldWidget *dateField() const { return date_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    DateTime initialDate() const { return initialDate_; }

private:
    void submit();

    QPointer<SaleCubit> sale_;
    DateTime firstDate_;
    DateTime initialDate_;
    DateTime chosenDate_;
    GlobalDateFieldWidget *date_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    bool writing_ = false;
};

} // namespace palvik
