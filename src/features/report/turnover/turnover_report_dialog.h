// TurnoverReportDialog: the turnover report ("Quick totals") of a basis, with the store tab and
// the seller tab; each tab's state holder lives from its first showing until the dialog closes.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/enums/screens_enum_operations.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class GlobalTabViewHorizontalWidget;
class QuickTotalsCubit;
class QuickTotalsView;
class TurnoverReportSellersCubit;
class TurnoverReportSellersView;

// No Q_OBJECT: the client enumerations clash with hand-declared ones in the moc unit.
class TurnoverReportDialog : public GlobalDialog {
public:
    TurnoverReportDialog(AppScope &scope, TurnoverReportBasisENUM basis, QWidget *parent = nullptr);
    ~TurnoverReportDialog() override;

    // Completes when the dialog has closed.
    static QCoro::Task<> open(QWidget *from, TurnoverReportBasisENUM basis);
    // Under the name the main menu opens it by, with {"basis": "settled"} or {"basis": "ordered"}.
    static void registerView();

    GlobalTabViewHorizontalWidget *tabs() const { return tabs_; }
    QuickTotalsCubit *quickTotalsCubit() const { return quickTotals_; }
    // Null until the seller tab was first shown.
    TurnoverReportSellersCubit *sellersCubit() const { return sellers_; }
    // The page of the current tab; the other is null.
    QuickTotalsView *quickTotalsView() const;
    TurnoverReportSellersView *sellersView() const;

private:
    QWidget *buildQuickTotals();
    QWidget *buildSellers();
    void onLeaveTabBar(int index);
    void focusTabBar();
    void close();

    AppScope &scope_;
    TurnoverReportBasisENUM basis_;
    GlobalTabViewHorizontalWidget *tabs_ = nullptr;
    QuickTotalsCubit *quickTotals_ = nullptr;
    TurnoverReportSellersCubit *sellers_ = nullptr;
};

} // namespace palvik
