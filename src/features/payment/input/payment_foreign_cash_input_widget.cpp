// Cash tiles and the foreign cash rows: their conversion, selection and focus.
#include "features/payment/input/payment_foreign_cash_input_widget.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/form_validator.h"
#include "core/price.h"
#include "core/text_theme.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_denomination_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace palvik {

namespace {

KitFlowLayout *tileRow(QVBoxLayout *column) {
    auto *row = new QWidget;
    auto *flow = new KitFlowLayout(row, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row);
    return flow;
}

} // namespace

PaymentCashDenominationsWidget::PaymentCashDenominationsWidget(const QList<CurrencyDenomination> &denominations,
                                                               std::function<void(qint64)> onTap, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PaymentCashDenominations"));
    setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    KitFlowLayout *notes = tileRow(column);
    KitFlowLayout *coins = tileRow(column);
    for (const CurrencyDenomination &d : denominations) {
        const bool coin = d.material == CurrencyDenominationMaterialENUM::coin;
        auto *tile = new GlobalDenominationWidget(d.material, Price::fromInt(d.denomination).displayableRaw(), tileSize,
                                                  [onTap, value = d.denomination] {
                                                      if (onTap) onTap(value);
                                                  });
        tile->setFocusPolicy(Qt::NoFocus);
        (coin ? coins : notes)->addWidget(tile);
        tiles_ << tile;
    }
}

ForeignCashCurrencyRow::ForeignCashCurrencyRow(CurrencyWithName currency, qint64 remainingAmount,
                                               std::optional<double> maxLocalUnits,
                                               std::function<void(const QString &)> onSelect,
                                               std::function<void()> onSubmit, QWidget *parent)
    : QAbstractButton(parent), currency_(std::move(currency)), negative_(remainingAmount < 0),
      onSelect_(std::move(onSelect)) {
    setObjectName(QStringLiteral("ForeignCashCurrencyRow_") + currency_.currency.currencyCode);
    setFocusPolicy(Qt::StrongFocus);
    const qint64 rate = currency_.currency.exchangeRate;
    if (rate > 0) {
        convertedText_ = (Price::fromInt(remainingAmount) * qint64(100) / rate).displayableRaw();
        if (maxLocalUnits) maxInCurrency_ = std::ceil(*maxLocalUnits / (double(rate) / 100.0));
    }
    text_ = convertedText_;

    const TextTheme text = currentTextTheme();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    mark_ = new QLabel;
    mark_->setFocusPolicy(Qt::NoFocus);
    mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark_, 0, Qt::AlignVCenter);
    RichTextBuilder name;
    name.spans = {SimpleRichTextX::normal(currency_.name)};
    name.style = text.bodyLarge;
    name.maxLines = 2;
    QLabel *nameLabel = name.build();
    nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(nameLabel, 1, Qt::AlignVCenter);

    GlobalAmountTextFieldArgs args;
    args.initialValue = convertedText_;
    args.decoration = InputDecoration{.hint = AppLocalizations::current().amount(),
                                      .suffixText = currency_.currency.currencyCode};
    args.required = true;
    args.allowDecimal = true;
    args.allowZero = false;
    args.allowPercentageCharacter = false;
    args.allowNegative = negative_;
    args.forceNegative = negative_;
    args.autovalidateMode = AutovalidateMode::onUserInteraction;
    args.textAlign = Qt::AlignRight;
    args.hideErrorLine = true;
    QPointer<ForeignCashCurrencyRow> self(this);
    args.onChanged = [self](const QString &value) {
        if (!self) return;
        self->text_ = value;
        if (self->onSelect_) self->onSelect_(value);
    };
    args.onSubmitted = [onSubmit](const QString &) {
        if (onSubmit) onSubmit();
    };
    field_ = new GlobalAmountTextFieldWidget(args);
    field_->setFixedWidth(200);
    row->addWidget(field_, 0, Qt::AlignVCenter);
    connect(this, &QAbstractButton::clicked, this, &ForeignCashCurrencyRow::onPressed);
    setSelectedRow(false);
}

void ForeignCashCurrencyRow::setSelectedRow(bool selected) {
    const bool was = selected_;
    selected_ = selected;
    mark_->setText(selected ? QStringLiteral("\u25C9") : QStringLiteral("\u25CB"));
    field_->setEnabled(selected);
    // Only the chosen row checks its amount against the maximum.
    if (!selected) field_->reset();
    if (was && !selected) {
        QPointer<ForeignCashCurrencyRow> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self || self->selected_) return;
            self->text_ = self->convertedText_;
            self->field_->setText(self->convertedText_);
        });
    }
    update();
}

void ForeignCashCurrencyRow::onPressed() {
    setFocus(Qt::MouseFocusReason);
    if (selected_) {
        field_->focusNode()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!hasRate()) return;
    if (onSelect_) onSelect_(text_);
}

void ForeignCashCurrencyRow::focusInEvent(QFocusEvent *event) {
    QAbstractButton::focusInEvent(event);
    update();
}

void ForeignCashCurrencyRow::focusOutEvent(QFocusEvent *event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

void ForeignCashCurrencyRow::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hasFocus() ? colors.primary : colors.enabledBorder, hasFocus() ? 2 : 1));
    p.setBrush(selected_ ? colors.primary.lighter(185) : Qt::transparent);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}

PaymentForeignCashInputWidget::PaymentForeignCashInputWidget(PaymentInputCubit &cubit, std::function<void()> goBack,
                                                             std::function<void()> onSubmit, QWidget *parent)
    : QWidget(parent), cubit_(cubit), goBack_(std::move(goBack)), onSubmit_(std::move(onSubmit)),
      column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("PaymentForeignCashInput"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    onState(cubit_.state());
    cubit_.listen(this, [this](const PaymentInputState &, const PaymentInputState &state) { onState(state); });
}

ForeignCashCurrencyRow *PaymentForeignCashInputWidget::selectedRow() const {
    for (ForeignCashCurrencyRow *row : rows_)
        if (row->isSelectedRow()) return row;
    return nullptr;
}

void PaymentForeignCashInputWidget::onState(const PaymentInputState &state) {
    const auto &currencies = state.currenciesWithName;
    const AppLocalizations &t = AppLocalizations::current();
    if (currencies.isError()) {
        const QString message = currencies.error.value_or(QString());
        GlobalBanner::showErrorBanner(message.isEmpty() ? t.somethingWentWrong() : message);
    }
    const bool listShown = currencies.isComplete() && shownList_ == currencies.data;
    const bool errorShown = currencies.isError() && error_;
    const bool workingShown = !currencies.isComplete() && !currencies.isError() && working_;
    if (listShown || errorShown || workingShown) return;

    while (QLayoutItem *item = column_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    rows_.clear();
    shownList_.reset();
    if (currencies.isError()) {
        QPointer<PaymentForeignCashInputWidget> self(this);
        GlobalErrorArgs args;
        args.message = t.paymentDialogForeignCashGetCurrenciesErrorText();
        args.subtitle = currencies.error;
        args.showIcon = true;
        args.actions << GlobalErrorActionItem{t.retry(), [self] {
                                                  if (self) startUnawaited(self->cubit_.onGetCurrencies(), self);
                                              }};
        args.actions << GlobalErrorActionItem{t.goBack(), [self] {
                                                  if (self && self->goBack_) self->goBack_();
                                              }};
        error_ = new GlobalErrorWidget(args);
        column_->addWidget(error_);
        return;
    }
    if (!currencies.isComplete()) {
        working_ = new GlobalWorkingIndicatorWidget(50);
        column_->addWidget(working_);
        return;
    }
    shownList_ = currencies.data;
    const qint64 remaining = state.remainingAmountToSettle();
    std::optional<double> max;
    if (state.hasMaxAmountToSettle()) max = double(state.maxRemainingAmountToSettle()) / 100.0;
    QPointer<PaymentForeignCashInputWidget> self(this);
    for (const CurrencyWithName &currency : *currencies.data) {
        auto *row = new ForeignCashCurrencyRow(currency, remaining, max, {}, onSubmit_);
        // A method whose amount is not the cashier's to change keeps the list out of the focus.
        if (!state.paymentMethod.canEditAmount() || state.fixedAmountToSettle) {
            row->setFocusPolicy(Qt::NoFocus);
            row->field()->focusNode()->setFocusPolicy(Qt::NoFocus);
        }
        QPointer<ForeignCashCurrencyRow> rowGuard(row);
        rows_ << row;
        column_->addWidget(row);
        // Set after the row exists, so the callback can name it.
        row->setSelectCallback([self, rowGuard](const QString &text) {
            if (self && rowGuard) self->select(rowGuard, text);
        });
    }
    if (!rows_.isEmpty() && rows_.first()->focusPolicy() != Qt::NoFocus) rows_.first()->setFocus(Qt::OtherFocusReason);
}

void PaymentForeignCashInputWidget::select(ForeignCashCurrencyRow *row, const QString &text) {
    const QString uid = row->currency().currency.currencyUid;
    if (uid != selectedUid_) {
        selectedUid_ = uid;
        for (ForeignCashCurrencyRow *other : rows_)
            other->setSelectedRow(other == row);
        const PaymentParamInputs &params = cubit_.state().paramKeyInputs;
        if (!params.isEmpty())
            startUnawaited(cubit_.onPaymentParameterChanged(params.first().first, row->currency().currency.currencyCode),
                           this);
    }
    cubit_.onAmountInputChanged(text);
}

} // namespace palvik
