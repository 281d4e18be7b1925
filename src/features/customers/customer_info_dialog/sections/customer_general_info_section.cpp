// The general information section and its send-SMS link.
#include "features/customers/customer_info_dialog/sections/customer_general_info_section.h"

#include "core/color_theme.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_popover.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/rich_text_builder.h"
#include "features/customers/customer_info_dialog/sections/customer_info_section_container.h"
#include "features/customers/customer_info_dialog/sections/customer_represented_store_note.h"
#include "features/notifications/notification_services.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

CustomerSendSmsButton::CustomerSendSmsButton(Customer customer, bool smsExtension, const TextStyle &textStyle,
                                             QWidget *parent)
    : QWidget(parent), customer_(std::move(customer)), smsExtension_(smsExtension) {
    GlobalButtonTextArgs args;
    args.label = AppLocalizations::current().sendSms();
    args.compact = true;
    args.color = currentColorTheme().primary;
    args.onPressed = [this] { onPressed(); };
    auto *link = new GlobalButtonText(std::move(args));
    link->setObjectName(QStringLiteral("customerSendSmsLink"));
    QFont font = textStyle.withSize(textStyle.size - 1).withWeight(500).toFont();
    link->setFont(font);
    link_ = link;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(link_);
}

QCoro::Task<> CustomerSendSmsButton::onPressed() {
    if (smsExtension_) {
        CreateSmsNotificationArgs args;
        args.recipientMobileNumber = customer_.mobile;
        args.recipientName = customer_.displayName;
        args.customerUid = customer_.customerUid;
        co_await NotificationServices::current()->openCreateSmsNotificationDialog(this, args);
        co_return;
    }
    const auto note = [](QWidget *) -> QWidget * {
        QLabel *text = plainLabel(AppLocalizations::current().smsExtensionNotConfigured());
        text->setObjectName(QStringLiteral("customerSmsNotConfiguredText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        return text;
    };
    std::function<QWidget *(QWidget *)> builder = note;
    co_await GlobalPopover::show<bool>(link_, builder, PopoverDirection::top);
}

CustomerGeneralInfoSection::CustomerGeneralInfoSection(CustomerGeneralInfoSectionArgs args, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("customerGeneralInfoSection"));
    const AppLocalizations &t = AppLocalizations::current();
    const Customer &c = args.customer;
    const TextStyle &style = args.textStyle;
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto add = [&](const char *name, QWidget *row, bool divider = true) {
        row->setObjectName(QString::fromLatin1(name));
        column->addWidget(row);
        if (divider) column->addWidget(new CustomerInfoDivider);
    };

    add("customerInfoNameRow", customerInfoKeyValue(t.name(), c.displayName, false, style));
    if (!c.customerNumber.isEmpty())
        add("customerInfoNumberRow", customerInfoKeyValue(t.customerNumber(), c.customerNumber, true, style));
    add("customerInfoTypeRow", customerInfoKeyValue(t.type(), label(c.customerType), false, style));
    if (c.representedStore)
        add("customerInfoRepresentedStoreRow",
            customerInfoKeyValue(t.customerRepresentedStoreLabel(), c.representedStore->name, false, style));
    if (c.isCompanyOrB2B())
        add("customerInfoVatRow", customerInfoKeyValue(t.vatNumber(), c.vatNumber, true, style));
    if (!args.ledgerNumber.isEmpty())
        add("customerInfoLedgerRow", customerInfoKeyValue(t.ledgerNumber(), args.ledgerNumber, true, style));

    // The telephone: the number to copy and the SMS link, or a dash.
    auto *phone = new QWidget;
    auto *phoneRow = new QHBoxLayout(phone);
    phoneRow->setContentsMargins(0, 0, 0, 0);
    phoneRow->setSpacing(0);
    QLabel *phoneLabel = plainLabel(t.mobile(), style.withWeight(700));
    phoneLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    phoneRow->addWidget(phoneLabel, 2);
    auto *value = new QWidget;
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *valueRow = new QHBoxLayout(value);
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->setSpacing(0);
    if (!c.mobile.isEmpty()) {
        QLabel *number =
            RichTextBuilder{
                .spans = {SimpleRichTextX::normalCopyable(c.mobile, t.copiedFeedbackText(t.mobile()))},
                .style = style,
                .addSpaces = false,
                .selectable = false}
                .build();
        number->setObjectName(QStringLiteral("customerInfoMobileValue"));
        valueRow->addWidget(GlobalTooltip::pressToCopy(number));
        valueRow->addSpacing(20);
        auto *sms = new CustomerSendSmsButton(c, args.smsExtension, style);
        sms->setObjectName(QStringLiteral("customerSendSmsButton"));
        valueRow->addWidget(sms);
    } else {
        QLabel *dash = plainLabel(QStringLiteral("-"), style);
        dash->setObjectName(QStringLiteral("customerInfoMobileValue"));
        valueRow->addWidget(dash);
    }
    valueRow->addStretch(1);
    phoneRow->addWidget(value, 3);
    add("customerInfoMobileRow", phone);

    add("customerInfoEmailRow", customerInfoKeyValue(t.email(), c.email, true, style));
    if (c.representedStore)
        column->addWidget(new CustomerRepresentedStoreNote(
            t.customerRepresentedStoreSalesOrderAddressInfo(c.representedStore->name)));
    add("customerInfoAddressRow", customerInfoKeyValue(t.address(), c.displayAddress(), false, style),
        !c.externalId.isEmpty());
    if (!c.externalId.isEmpty())
        add("customerInfoExternalIdRow", customerInfoKeyValue(t.externalId(), c.externalId, true, style),
            false);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomerInfoSectionContainer(rows));
}

} // namespace palvik
