// The purchase order dialog's info row.
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_info_row_widget.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_dialog_header_box.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_state.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

QString amount(const Price &price) { return price.displayableRaw(); }

// Key and value pairs under each other, keys in bold.
class PairsWidget final : public QWidget {
public:
    explicit PairsWidget(const char *name, QWidget *parent = nullptr) : QWidget(parent) {
        setObjectName(QString::fromLatin1(name));
        grid_ = new QGridLayout(this);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setHorizontalSpacing(12);
        grid_->setVerticalSpacing(4);
        grid_->setColumnStretch(1, 1);
    }
    QLabel *add(const QString &key, const QString &value) {
        const TextTheme text = currentTextTheme();
        QLabel *k = plainLabel(key, text.bodyMedium.withWeight(700), this);
        QLabel *v = plainLabel(value, text.bodyMedium, this);
        v->setObjectName(QStringLiteral("value"));
        const int row = grid_->rowCount();
        grid_->addWidget(k, row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid_->addWidget(v, row, 1, Qt::AlignLeft | Qt::AlignTop);
        lines_ << key + QStringLiteral(": ") + value;
        return v;
    }
    QStringList lines_;

private:
    QGridLayout *grid_;
};

} // namespace

PurchaseOrderAddressInfoWidget::PurchaseOrderAddressInfoWidget(const Texts &texts, QWidget *parent) : QWidget(parent) {
    const TextTheme text = currentTextTheme();
    const ColorTheme &colors = currentColorTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    const auto line = [&](const QString &value, const TextStyle &style, const char *name) {
        QLabel *label = plainLabel(value, style, this);
        label->setObjectName(QString::fromLatin1(name));
        column->addWidget(label);
        return label;
    };
    line(texts.title, text.labelMedium.withColor(colors.secondaryText), "addressTitle");
    line(texts.name, text.bodyMedium.withWeight(600), "addressName");
    if (texts.phone && !texts.phone->isEmpty()) line(*texts.phone, text.bodyMedium, "addressPhone");
    if (texts.email && !texts.email->isEmpty()) line(*texts.email, text.bodyMedium, "addressEmail");
    if (texts.address.isEmpty())
        line(AppLocalizations::current().addressMissingPlaceholder(), text.bodyMedium.withColor(colors.hint),
             "addressMissing");
    else
        line(texts.address, text.bodyMedium, "addressStreet");
    line((texts.postalCode + QLatin1Char(' ') + texts.city).trimmed(), text.bodyMedium, "addressPostalCity");
    column->addStretch(1);
}

PurchaseOrderDialogInfoRowWidget::PurchaseOrderDialogInfoRowWidget(const PurchaseOrderOpenState &state, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("purchaseOrderInfoRow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!state.purchaseOrder.data || !state.supplier.data) return;
    const AppLocalizations &t = AppLocalizations::current();
    const PurchaseOrder &po = *state.purchaseOrder.data;
    const Supplier &supplier = *state.supplier.data;

    // 1. From and to.
    auto *addresses = new QWidget;
    addresses->setObjectName(QStringLiteral("purchaseOrderAddresses"));
    auto *addressRow = new QHBoxLayout(addresses);
    addressRow->setContentsMargins(0, 0, 0, 0);
    auto *from = new PurchaseOrderAddressInfoWidget({.title = t.supplier(),
                                                     .name = supplier.name,
                                                     .address = supplier.address,
                                                     .postalCode = supplier.postalCode,
                                                     .city = supplier.city,
                                                     .phone = supplier.phone,
                                                     .email = supplier.email});
    from->setObjectName(QStringLiteral("supplierAddress"));
    auto *to = new PurchaseOrderAddressInfoWidget({.title = t.deliveryAddress(),
                                                   .name = po.deliveryName,
                                                   .address = po.deliveryAddress,
                                                   .postalCode = po.deliveryPostalCode,
                                                   .city = po.deliveryCity});
    to->setObjectName(QStringLiteral("deliveryAddress"));
    addressRow->addWidget(from, 1);
    addressRow->addWidget(iconLabel(Icons::arrowForward, 20, currentColorTheme().mainText), 0, Qt::AlignCenter);
    addressRow->addWidget(to, 1);

    // 2. General facts.
    auto *general = new PairsWidget("purchaseOrderGeneralInfo");
    general->add(t.createdBy(), po.createdBy + QStringLiteral(" - ") + formatDateTime(po.createdAt));
    general->add(t.lastModifiedBy(), po.lastModifiedBy + QStringLiteral(" - ") + formatDateTime(po.lastModifiedAt));
    if (!po.externalId.isEmpty())
        general->add(t.externalId(), po.externalId)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!po.supplierReferenceNumber.isEmpty())
        general->add(t.supplierReferenceNumberAbbr(), po.supplierReferenceNumber)
            ->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel *note = general->add(t.note(), po.note);
    note->setWordWrap(true);
    note->setMaximumHeight(note->fontMetrics().lineSpacing() * 2);
    if (po.reserveAfter)
        general->add(t.purchaseOrderReservationsAllowedAfterLabel(), DateTimeX::toUserFacedTime(po.reserveAfter, true));

    // 3. Totals.
    auto *amounts = new PairsWidget("purchaseOrderAmounts");
    const QString code = state.currencyCode();
    if (!state.isCurrencyDefault()) amounts->add(t.currency(), code);
    amounts->add(t.purchaseOrderTotalExcludingFreightLabel(), amount(toPrice(po.totalCostWithoutFreight())));
    amounts->add(t.freightCost(), amount(toPrice(po.freight)));
    amounts->add(t.total() + QStringLiteral(" (") + code + QLatin1Char(')'), amount(state.totalCost()));
    if (!state.isCurrencyDefault())
        amounts->add(t.total() + QStringLiteral(" (") + PurchaseOrderOpenState::deviceCurrencyCode() + QLatin1Char(')'),
                     amount(state.totalCostInDefaultCurrency()));
    amountLines_ = amounts->lines_;

    layout->addWidget(new GlobalDialogHeaderBox({{2, addresses}, {1, general}, {1, amounts}}));
}

} // namespace palvik
