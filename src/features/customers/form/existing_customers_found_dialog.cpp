// The duplicates dialog of the customer form.
#include "features/customers/form/existing_customers_found_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

QString titleOf(CustomerDuplicateFieldENUM field) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (field) {
    case CustomerDuplicateFieldENUM::vatNumber:
        return t.customerFormAlreadyExistingCompanyCustomersFoundDialogTitle();
    case CustomerDuplicateFieldENUM::email:
        return t.customerFormAlreadyExistingCustomersFoundWithEmailDialogTitle();
    default:
        return t.customerFormAlreadyExistingPersonCustomersFoundDialogTitle();
    }
}

// One line per duplicate: the number the form asks about in bold.
QWidget *duplicateBox(const Customer &c, CustomerTypeENUM formType) {
    using namespace SimpleRichTextX;
    auto *box = new QFrame;
    box->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(box);
    row->setSpacing(16);
    RichTextBuilder text;
    text.addSpaces = false;
    text.spans << normal(c.displayName);
    if (isCompanyOrB2B(formType))
        text.spans << normal(QStringLiteral(", ")) << bold(c.vatNumber) << normal(QStringLiteral(", "))
                   << normal(c.mobile);
    else
        text.spans << normal(QStringLiteral(", ")) << bold(c.mobile);
    if (!c.email.isEmpty())
        text.spans << normal(QStringLiteral(", ")) << normal(c.email);
    const QString address = c.displayAddress();
    if (!address.isEmpty())
        text.spans << normal(QStringLiteral(", ")) << normal(address);
    row->addWidget(text.build(), 1);
    return box;
}

} // namespace

QCoro::Task<bool> onOpenExistingCustomersFoundDialog(QWidget *from, CustomerTypeENUM customerType,
                                                     ExistingCustomersFound found, bool isNew) {
    const AppLocalizations &t = AppLocalizations::current();
    const TenantSettings settings = AppScope::of(from)->deviceManager().deviceInfo().tenantInfo.settings;
    const bool checkOn = found.field == CustomerDuplicateFieldENUM::vatNumber
                             ? settings.duplicateCheckCustomerVatNumber
                             : settings.duplicateCheckCustomerPhoneNumber;

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto *list = new QWidget;
    auto *boxes = new QVBoxLayout(list);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(12);
    for (const Customer &c : found.customers)
        boxes->addWidget(duplicateBox(c, customerType));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("existingCustomers"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(300);
    scroll->setWidget(list);
    column->addWidget(scroll);
    if (!checkOn) {
        column->addSpacing(36);
        QLabel *question = plainLabel(isNew ? t.customerFormAlreadyExistingCustomersFoundDialogCreateConfirmText()
                                            : t.customerFormAlreadyExistingCustomersFoundDialogUpdateConfirmText());
        question->setObjectName(QStringLiteral("existingCustomersQuestion"));
        question->setAlignment(Qt::AlignHCenter);
        column->addWidget(question);
    }

    GlobalConfirmDialogOpenArgs args;
    args.title = titleOf(found.field) + u' ' + found.value;
    args.bodyContent = body;
    args.width = 600;
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(
        from, checkOn ? GlobalConfirmDialogType::none : GlobalConfirmDialogType::yesNo, std::move(args));
    co_return answer.value_or(false);
}

} // namespace palvik
