// The four product notices.
#include "features/sale/widgets/product_notice_dialogs.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_content_box_widget.h"
#include "data/models/product/store_product.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

struct NoticeButton {
    QString label;
    // Closes with true; otherwise the button closes without a result.
    bool confirms = false;
};

GlobalDialog *noticeDialog(const StoreProduct &product, std::optional<QString> subtitle, const QString &content,
                           std::optional<NoticeButton> button) {
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = getTextTheme(colors, TextStyle{}, colors.setting);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    auto *label = new QLabel(content);
    label->setObjectName(QStringLiteral("noticeContent"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(text.bodyMedium.toFont());
    column->addWidget(new GlobalContentBoxWidget({.child = label}));

    GlobalDialogArgs frame;
    frame.title = product.name;
    frame.subtitle = std::move(subtitle);
    frame.dialogType = GlobalDialogType::info;
    frame.child = body;
    auto *dialog = new GlobalDialog(std::move(frame));
    if (button) {
        QPointer<GlobalDialog> self(dialog);
        GlobalButtonArgs args;
        args.label = button->label;
        args.autofocus = true;
        args.expandWidth = true;
        const bool confirms = button->confirms;
        args.onPressed = [self, confirms] {
            if (!self || !self->route()) return;
            if (confirms) self->route()->pop(true);
            else self->route()->dismiss();
        };
        auto *primary = new GlobalButtonPrimary(std::move(args));
        primary->setObjectName(QStringLiteral("noticeButton"));
        column->addWidget(primary);
    }
    return dialog;
}

QString dayMonthYear(const DateTime &date) { return DateTimeX::toUserFacedTime(date, {.excludeTime = true, .includeDate = true}); }

} // namespace

QCoro::Task<> ProductAllowSaleNoticeDialog::open(QWidget *from, StoreProduct product) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const QString content = product.allowSale == AllowSaleENUM::notBeforeDate
                                ? l10n.productAllowSaleDateDialogContent(dayMonthYear(product.allowSaleDate))
                                : l10n.productAllowSaleDialogContent();
    co_await GlobalDialog::open<bool>(from, noticeDialog(product, std::nullopt, content, std::nullopt),
                                      QStringLiteral("ProductAllowSaleNoticeDialog"));
}

QCoro::Task<std::optional<bool>> ProductAgeRestrictionNoticeDialog::open(QWidget *from, StoreProduct product) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDialog *dialog = noticeDialog(
        product, l10n.productCustomerAgeRestrictionDialogTitle(),
        l10n.productCustomerAgeRestrictionDialogContent(QString::number(product.customerAgeRestriction)),
        NoticeButton{l10n.continuee(), true});
    co_return co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("ProductAgeRestrictionNoticeDialog"));
}

QCoro::Task<std::optional<bool>> ProductInternalInfoNoticeDialog::open(QWidget *from, StoreProduct product) {
    GlobalDialog *dialog = noticeDialog(product, std::nullopt, product.internalInfo,
                                        NoticeButton{AppLocalizations::current().continuee(), true});
    co_return co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("ProductInternalInfoNoticeDialog"));
}

QCoro::Task<> ProductNoVariantsNoticeDialog::open(QWidget *from, StoreProduct product) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDialog *dialog =
        noticeDialog(product, std::nullopt, l10n.noVariantsAvailableDialogText(), NoticeButton{l10n.close(), false});
    co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("ProductNoVariantsNoticeDialog"));
}

} // namespace palvik
