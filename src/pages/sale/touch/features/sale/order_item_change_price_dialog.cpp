// The price dialog of a sale line.
#include "pages/sale/touch/features/sale/order_item_change_price_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/api_number_helpers.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/keys/scan_detector.h"
#include "core/price.h"
#include "core/string_x.h"
#include "core/ui/dropdowns/reason_dropdown_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/widgets/price_reduction_reason_widget.h"
#include "features/sale/widgets/sale_line_write_follower.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs priceFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().orderItemChangePriceDialogTitle();
    frame.child = new QWidget;
    return frame;
}

QString amountText(qint64 hundredths) { return Price::fromInt(hundredths).displayableRaw(); }

// The amount a field's text stands for; none for a text that is no number.
std::optional<qint64> amountOf(const QString &text) {
    try {
        return parseStringToApiDecimalValue(text);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

std::optional<qint64> OrderItemChangePriceDialog::factorValue(const QString &text, qint64 itemCost) {
    if (!text.startsWith(u'*')) return std::nullopt;
    const QString factorText = StringX::trimAll(text.mid(1));
    if (factorText.isEmpty()) return std::nullopt;
    const std::optional<double> factor = StringX::tryToDouble(factorText);
    if (!factor) return std::nullopt;
    return doubleToApiValue(*factor * (double(itemCost) / 100.0));
}

OrderItemChangePriceDialog::OrderItemChangePriceDialog(SaleCubit &sale, QList<DeviceReason> reasons, OrderItem item,
                                                       QWidget *parent)
    : GlobalDialog(priceFrame(), parent), sale_(&sale), reasons_(std::move(reasons)), item_(std::move(item)),
      priceValue_(item_.itemPrice) {
    setObjectName(QString::fromLatin1(routeName));
    new GlobalIgnoreScan(this);
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderItemChangePriceDialog> self(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *line = new GlobalListItemBodyOrderItemBasic(item_, 64);
    line->setFocusPolicy(Qt::NoFocus);
    column->addWidget(line);

    GlobalAmountTextFieldArgs price;
    price.autofocus = true;
    price.initialValue = amountText(item_.itemPrice);
    price.label = t.orderItemChangePriceDialogPriceFieldLabel();
    price.textAlign = Qt::AlignCenter;
    price.allowDecimal = true;
    price.allowZero = true;
    price.allowMultiplyCharacter = true;
    price.allowNegative = item_.isAllowed(AllowedActionENUM::negativePrice);
    price.selectAllOnFocus = true;
    price.onChanged = [self](const QString &text) {
        if (self) self->onPriceChanged(text);
    };
    price.onSubmitted = [self](const QString &) {
        if (self) self->onEnter(self->price_);
    };
    price_ = new GlobalAmountTextFieldWidget(std::move(price));
    price_->setObjectName(QStringLiteral("priceField"));
    column->addWidget(price_);
    factorHint_ = new QLabel(t.priceFactorInstruction());
    factorHint_->setTextFormat(Qt::PlainText);
    factorHint_->setAlignment(Qt::AlignHCenter);
    factorHint_->hide();
    column->addWidget(factorHint_);

    if (item_.isAllowed(AllowedActionENUM::costPrice)) {
        GlobalAmountTextFieldArgs cost;
        cost.initialValue = amountText(item_.itemCost);
        cost.label = t.costPrice();
        cost.allowDecimal = true;
        cost.allowZero = true;
        cost.allowNegative = true;
        cost.allowMultiplyCharacter = true;
        cost.onSubmitted = [self](const QString &) {
            if (self) self->onEnter(self->cost_);
        };
        cost_ = new GlobalAmountTextFieldWidget(std::move(cost));
        cost_->setObjectName(QStringLiteral("costField"));
        column->addWidget(cost_);
    }
    if (item_.isAllowed(AllowedActionENUM::productName)) {
        GlobalTextFieldArgs name;
        name.initialValue = item_.name;
        name.label = t.productName();
        name.textInputAction = TextInputAction::next;
        name.onSubmitted = [self](const QString &) {
            if (self) self->focusNextChild();
        };
        name_ = new GlobalTextFieldWidget(std::move(name));
        name_->setObjectName(QStringLiteral("productNameField"));
        column->addWidget(name_);
    }

    // The reduction's reason, and its reference when the reason asks for one.
    reduction_ = new PriceReductionReasonWidget(reasons_, true, false);
    column->addWidget(reduction_);

    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.fixedWidth = submitWidth});
    column->addWidget(submit_, 0, Qt::AlignHCenter);
    reduction_->setNext(submit_);

    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        }, {.enabled = [self] { return self && !self->isFactorInput(); }});

    follower_ = new SaleLineWriteFollower(this, sale, t.orderItemChangePriceDialogUpdatedBanner());
    sync();
}

bool OrderItemChangePriceDialog::isFactorInput() const { return price_->text().startsWith(u'*'); }

bool OrderItemChangePriceDialog::isPriceReduction() const {
    return !reasons_.isEmpty() && item_.originalItemPrice != 0 && priceValue_ < item_.originalItemPrice;
}

void OrderItemChangePriceDialog::onPriceChanged(const QString &text) {
    if (!text.startsWith(u'*')) {
        if (const std::optional<qint64> value = amountOf(text)) priceValue_ = *value;
    }
    sync();
}

void OrderItemChangePriceDialog::sync() {
    const bool factor = isFactorInput();
    factorHint_->setVisible(factor);
    submit_->setButtonDisabled(factor);
    const bool reduction = isPriceReduction() && !factor;
    if (reduction_->isVisibleTo(this) != reduction) reduction_->setVisible(reduction);
}

void OrderItemChangePriceDialog::onEnter(GlobalAmountTextFieldWidget *field) {
    const QString text = field->text();
    if (text.startsWith(u'*')) {
        // From the cost stored on the line, not from the cost field's text.
        const std::optional<qint64> value = factorValue(text, item_.itemCost);
        if (!value) return;
        field->setText(amountText(*value));
        if (field == price_) priceValue_ = *value;
        sync();
        return;
    }
    if (!cost_ && !name_ && !isPriceReduction()) {
        submit();
        return;
    }
    focusNextChild();
}

void OrderItemChangePriceDialog::submit() {
    if (!sale_ || isFactorInput() || !follower_->canStart()) return;
    // Each field shows its own error; the hidden reason block is not asked.
    bool valid = price_->validate();
    if (cost_) valid = cost_->validate() && valid;
    if (name_) valid = name_->validate() && valid;
    const bool reduction = isPriceReduction();
    if (reduction) valid = GlobalForm::validate(reduction_) && valid;
    if (!valid) return;
    const std::optional<qint64> price = amountOf(price_->text());
    if (!price) return;
    PriceChangeOptions options;
    if (cost_ && !cost_->text().isEmpty()) {
        options.itemCostPrice = amountOf(cost_->text());
        if (!options.itemCostPrice) return;
    }
    if (name_ && !name_->text().isEmpty()) options.productName = name_->text();
    if (reduction) {
        options.discountReasonCode = reduction_->reasonCode();
        options.discountReference = reduction_->reference();
    }
    follower_->started();
    startUnawaited(sale_->onOrderItemPriceChanged(item_, *price, std::move(options)), this);
}

QCoro::Task<> OrderItemChangePriceDialog::open(QWidget *from, OrderItem item) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    if (!scope) co_return;
    QList<DeviceReason> reasons;
    try {
        reasons = scope->deviceManager().deviceInfo().availableReasons.discountReasons;
    } catch (...) {
        // Without device information there are no reasons to offer.
    }
    auto *dialog = new OrderItemChangePriceDialog(scope->saleCubit(), std::move(reasons), std::move(item));
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

void OrderItemChangePriceDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(routeName),
                                               [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        AppScope *scope = AppScope::of(from);
        if (!scope) co_return;
        const std::optional<OrderItem> item =
            scope->saleCubit().state().getOrderItem(args.value(QStringLiteral("orderItemUid")).toString());
        if (!item) co_return;
        co_await OrderItemChangePriceDialog::open(from, *item);
    });
}

} // namespace palvik
