// CountingHelpDialog: counting the cash drawer coin by coin and note by note, with the counted
// total against the expected one while the till is open; answers the counted lines and total.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/till/till_cash_report.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class CountingHelpCubit;
class CountingHelperDenominationWidget;
class GlobalButtonPrimary;
class GlobalButtonText;
class TillCubit;
struct CurrencyDenomination;

class CountingHelpDialog : public GlobalDialog {
    Q_OBJECT
public:
    // cashDetails: an earlier count, or empty for a first one.
    CountingHelpDialog(TillCubit &till, QList<CashDetail> cashDetails, QList<CurrencyDenomination> denominations,
                       QString currencyCode, QWidget *parent = nullptr);
    ~CountingHelpDialog() override;

    static QCoro::Task<std::optional<CashDetailsWithTotalAmount>> open(QWidget *from, QList<CashDetail> cashDetails);

    CountingHelpCubit &cubit() const { return *cubit_; }
    // Coins first, then notes, as shown.
    const QList<CountingHelperDenominationWidget *> &rows() const { return rows_; }
    // Nothing while the till is not open.
    QWidget *totals() const { return totals_; }
    QLabel *countedLabel() const { return counted_; }
    QLabel *expectedLabel() const { return expected_; }
    QLabel *differenceLabel() const { return difference_; }
    GlobalButtonText *drawerButton() const { return drawer_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }

    void submit();

private:
    void refreshTotals();
    void moveFocus(int step);

    TillCubit &till_;
    CountingHelpCubit *cubit_;
    QList<CountingHelperDenominationWidget *> rows_;
    QWidget *totals_ = nullptr;
    QLabel *counted_ = nullptr;
    QLabel *expected_ = nullptr;
    QLabel *difference_ = nullptr;
    GlobalButtonText *drawer_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
};

} // namespace palvik
