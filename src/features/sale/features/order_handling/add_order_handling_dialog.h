// AddOrderHandlingDialog: sets or clears the order handling of the open order; the choice starts
// from the order's handling once the tenant's handlings are read.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/handling/handling.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalDropDownButtonCore;
class SaleCubit;
struct SaleState;

class AddOrderHandlingDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "AddOrderHandlingDialog";

    explicit AddOrderHandlingDialog(SaleCubit &sale, QWidget *parent = nullptr);

    // Completes when it closed; needs an open order.
    static QCoro::Task<> open(QWidget *from);

    const std::optional<Handling> &chosen() const { return chosen_; }
    // The drop-down while the handlings are loaded, else nullptr.
    GlobalDropDownButtonCore *dropDown() const { return dropDown_; }
    // What the body shows instead of the drop-down: the loading error's text, else empty.
    QString shownError() const { return error_; }
    void submit();

private:
    void follow(const SaleState &previous, const SaleState &state);
    // Takes the order's handling as the choice, once, when the handlings are there.
    void initialiseChoice(const SaleState &state);
    void showHandlings(const SaleState &state);

    SaleCubit &sale_;
    std::optional<Handling> chosen_;
    bool initialised_ = false;
    QWidget *content_ = nullptr;
    GlobalDropDownButtonCore *dropDown_ = nullptr;
    QString error_;
};

} // namespace palvik
