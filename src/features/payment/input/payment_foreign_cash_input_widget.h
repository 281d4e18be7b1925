// PaymentCashDenominationsWidget: the notes and coins of the device's currency as tiles that add
// to the cash amount. PaymentForeignCashInputWidget and ForeignCashCurrencyRow: one row per
// currency of the tenant with the remaining amount converted at its rate; the chosen row's code
// and amount feed the input's state.
#pragma once

#include "data/models/currency/currency_details.h"
#include "features/payment/payment_input_cubit.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalDenominationWidget;

class PaymentCashDenominationsWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double tileSize = 60;
    // onTap: the tapped denomination, in hundredths.
    PaymentCashDenominationsWidget(const QList<CurrencyDenomination> &denominations,
                                   std::function<void(qint64 denomination)> onTap, QWidget *parent = nullptr);
    QList<GlobalDenominationWidget *> tiles() const { return tiles_; }

private:
    QList<GlobalDenominationWidget *> tiles_;
};

class ForeignCashCurrencyRow : public QAbstractButton {
    Q_OBJECT
public:
    // maxLocalUnits: the most that may be settled, in whole local units, or none.
    ForeignCashCurrencyRow(CurrencyWithName currency, qint64 remainingAmount, std::optional<double> maxLocalUnits,
                           std::function<void(const QString &amountText)> onSelect,
                           std::function<void()> onSubmit, QWidget *parent = nullptr);

    const CurrencyWithName &currency() const { return currency_; }
    // A rate of 0 or below converts nothing: the row offers no amount and cannot be chosen.
    bool hasRate() const { return currency_.currency.exchangeRate > 0; }
    QString convertedText() const { return convertedText_; }
    std::optional<double> maxInCurrency() const { return maxInCurrency_; }
    GlobalAmountTextFieldWidget *field() const { return field_; }
    bool isSelectedRow() const { return selected_; }
    void setSelectedRow(bool selected);
    void setSelectCallback(std::function<void(const QString &amountText)> onSelect) { onSelect_ = std::move(onSelect); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onPressed();

    CurrencyWithName currency_;
    bool negative_;
    std::function<void(const QString &)> onSelect_;
    QString convertedText_;
    std::optional<double> maxInCurrency_;
    bool selected_ = false;
    QLabel *mark_ = nullptr;
    GlobalAmountTextFieldWidget *field_ = nullptr;
    QString text_;
};

class PaymentForeignCashInputWidget : public QWidget {
    Q_OBJECT
public:
    PaymentForeignCashInputWidget(PaymentInputCubit &cubit, std::function<void()> goBack,
                                  std::function<void()> onSubmit, QWidget *parent = nullptr);

    QList<ForeignCashCurrencyRow *> rows() const { return rows_; }
    // The chosen row, or nullptr.
    ForeignCashCurrencyRow *selectedRow() const;
    QWidget *errorView() const { return error_; }

private:
    void onState(const PaymentInputState &state);
    void select(ForeignCashCurrencyRow *row, const QString &text);

    PaymentInputCubit &cubit_;
    std::function<void()> goBack_;
    std::function<void()> onSubmit_;
    QVBoxLayout *column_;
    QList<ForeignCashCurrencyRow *> rows_;
    QPointer<QWidget> error_;
    QPointer<QWidget> working_;
    std::optional<QList<CurrencyWithName>> shownList_;
    QString selectedUid_;
};

} // namespace palvik
