// The EHF and credit sections.
#include "features/customers/customer_info_dialog/sections/customer_ehf_section.h"

#include "core/price.h"
#include "core/ui/global_key_value_widget.h"
#include "features/customers/customer_info_dialog/sections/customer_info_section_container.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

QVBoxLayout *framedColumn(QWidget *owner) {
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomerInfoSectionContainer(rows));
    return column;
}

} // namespace

CustomerEhfSection::CustomerEhfSection(const Customer &customer, const TextStyle &textStyle, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("customerEhfSection"));
    const AppLocalizations &t = AppLocalizations::current();
    QVBoxLayout *column = framedColumn(this);
    QWidget *enabled =
        customerInfoKeyValue(t.ehfInvoice(), customer.ehf.enabled ? t.yes() : t.no(), false, textStyle);
    enabled->setObjectName(QStringLiteral("customerEhfEnabledRow"));
    column->addWidget(enabled);
    if (!customer.ehf.enabled) return;
    column->addWidget(new CustomerInfoDivider);
    QWidget *address = customerInfoKeyValue(t.ehfAddress(), customer.ehf.address, true, textStyle);
    address->setObjectName(QStringLiteral("customerEhfAddressRow"));
    column->addWidget(address);
}

bool CustomerCreditSection::hasContent(const Customer &customer) {
    return customer.credit.limit != 0 || customer.credit.balance != 0 || customer.paymentTerms > 0;
}

CustomerCreditSection::CustomerCreditSection(const Customer &customer, const TextStyle &textStyle,
                                             QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("customerCreditSection"));
    const AppLocalizations &t = AppLocalizations::current();
    QVBoxLayout *column = framedColumn(this);
    bool first = true;
    const auto add = [&](const char *name, const QString &label, const QString &value) {
        if (!first) column->addWidget(new CustomerInfoDivider);
        first = false;
        QWidget *row = customerInfoKeyValue(label, value, false, textStyle);
        row->setObjectName(QString::fromLatin1(name));
        column->addWidget(row);
    };
    if (customer.credit.limit != 0)
        add("customerCreditLimitRow", t.customerCreditLimitLabel(),
            toPrice(customer.credit.limit).displayable());
    if (customer.credit.balance != 0)
        add("customerCreditBalanceRow", t.customerCreditBalanceLabel(),
            toPrice(customer.credit.balance).displayable());
    if (customer.paymentTerms > 0)
        add("customerPaymentTermsRow", t.customerPaymentTermsLabel(), QString::number(customer.paymentTerms));
}

} // namespace palvik
