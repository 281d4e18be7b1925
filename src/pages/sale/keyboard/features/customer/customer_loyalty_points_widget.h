// CustomerLoyaltyPointsWidget: the sale customer's loyalty-point balance line with a refresh
// button, rebuilt on every change of the sale.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace palvik {

class GlobalButtonIcon;
class SaleCubit;
struct SaleState;

class CustomerLoyaltyPointsWidget : public QWidget {
    Q_OBJECT
public:
    explicit CustomerLoyaltyPointsWidget(SaleCubit &sale, QWidget *parent = nullptr);

    QLabel *line() const { return line_; }
    GlobalButtonIcon *refreshButton() const { return refresh_; }

private:
    void sync(const SaleState &state);

    QPointer<SaleCubit> sale_;
    QLabel *line_ = nullptr;
    GlobalButtonIcon *refresh_ = nullptr;
};

} // namespace palvik
