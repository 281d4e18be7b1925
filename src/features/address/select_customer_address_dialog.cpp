// The stored-address choice.
#include "features/address/select_customer_address_dialog.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_bounded_height_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace palvik {

namespace {

constexpr char32_t locationIcon = 0xE55F;

using Kind = SelectCustomerAddressResult::Kind;

void answer(const QPointer<QWidget> &dialog, SelectCustomerAddressResult result) {
    Route *route = dialog ? Route::of(dialog) : nullptr;
    if (route && route->isPending()) route->pop(std::move(result));
}

QCoro::Task<> confirmRemove(QPointer<QWidget> dialog) {
    if (!dialog) co_return;
    GlobalConfirmDialogOpenArgs ask;
    ask.title = AppLocalizations::current().remove();
    const std::optional<bool> confirmed = co_await GlobalConfirmDialog::open(dialog, GlobalConfirmDialogType::remove, ask);
    // Only while the choice is still shown.
    if (!dialog || confirmed != std::optional<bool>(true)) co_return;
    SelectCustomerAddressResult removed{Kind::removeAddress, std::nullopt};
    answer(dialog, std::move(removed));
}

} // namespace

QCoro::Task<std::optional<SelectCustomerAddressResult>>
SelectCustomerAddressDialog::open(QWidget *from, SelectCustomerAddressDialogArgs args) {
    const AppLocalizations &t = AppLocalizations::current();
    auto held = std::make_shared<QPointer<QWidget>>();
    const bool none = args.addresses.isEmpty();

    QList<QWidget *> tiles;
    for (qsizetype i = 0; i < args.addresses.size(); ++i) {
        const CustomerAddress &address = args.addresses[i];
        GlobalListTileArgs tile;
        tile.icon = locationIcon;
        tile.title = address.displayTitle();
        const QString line = address.displayAddress();
        if (!line.isEmpty()) tile.subtitle = plainLabel(line);
        tile.autofocus = i == 0;
        tile.onTap = [held, address] { answer(*held, {Kind::address, address}); };
        auto *w = new GlobalListTileWidget(std::move(tile));
        w->setObjectName(QStringLiteral("address"));
        tiles << w;
    }
    if (args.showSearchForCustomer) {
        GlobalListTileArgs tile;
        tile.icon = Icons::search;
        tile.title = t.searchForCustomer();
        tile.autofocus = none;
        tile.onTap = [held] { answer(*held, {Kind::searchForCustomer, std::nullopt}); };
        auto *w = new GlobalListTileWidget(std::move(tile));
        w->setObjectName(QStringLiteral("searchForCustomer"));
        tiles << w;
    }
    {
        GlobalListTileArgs tile;
        tile.icon = Icons::editOutline;
        tile.title = t.enterAddress();
        tile.autofocus = none && !args.showSearchForCustomer;
        tile.onTap = [held] { answer(*held, {Kind::enterAddress, std::nullopt}); };
        auto *w = new GlobalListTileWidget(std::move(tile));
        w->setObjectName(QStringLiteral("enterAddress"));
        tiles << w;
    }
    if (args.showClear) {
        GlobalListTileArgs tile;
        tile.icon = Icons::close;
        tile.title = t.remove();
        tile.color = currentColorTheme().error;
        tile.onTap = [held] { startUnawaited(confirmRemove(*held), held->data()); };
        auto *w = new GlobalListTileWidget(std::move(tile));
        w->setObjectName(QStringLiteral("removeAddress"));
        tiles << w;
    }

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    if (none && args.noAddressesText) {
        QLabel *text = plainLabel(*args.noAddressesText);
        text->setObjectName(QStringLiteral("noAddressesText"));
        text->setWordWrap(true);
        column->addWidget(text);
    }
    auto *list = new GlobalKeyboardTraversalListWidget(
        tiles, {.gap = 12, .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *bounded = new GlobalBoundedHeightWidget(maxListHeight);
    bounded->setObjectName(QStringLiteral("addressList"));
    auto *boundedColumn = new QVBoxLayout(bounded);
    boundedColumn->setContentsMargins(0, 0, 0, 0);
    boundedColumn->addWidget(new GlobalFittingScrollArea(list));
    column->addWidget(bounded);

    GlobalDialogArgs frame;
    frame.title = t.choose();
    frame.child = body;
    auto *dialog = new GlobalDialog(std::move(frame));
    dialog->setObjectName(QString::fromLatin1(routeName));
    *held = dialog;
    co_return co_await GlobalDialog::open<SelectCustomerAddressResult>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
