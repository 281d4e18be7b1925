// The price list search view.
#include "features/pricelists/pricelist_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/day_boundaries.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/ui/list/name_and_date_created_columns.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

namespace {

using PricelistRowData = InfinitePaginationItemBuilderData<Pricelist>;

QList<InfinitePaginationSearchColumn<Pricelist>> pricelistColumns() {
    return nameAndDateCreatedColumns<Pricelist>(&Pricelist::name, &Pricelist::createdAt);
}

} // namespace

PricelistSearchView::PricelistSearchView(QWidget *parent, PricelistSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)) {
    AppScope *scope = AppScope::of(parent);
    if (!scope)
        throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the price lists"));
    PriceRepository *repository = &scope->repositories().priceRepository();
    ListView::Args list;
    list.createCubit = [repository](QWidget *) { return SearchStateHolder<Cubit>::made(std::make_unique<Cubit>(*repository)); };
    list.searchData.hintText = AppLocalizations::current().pricelistSearchHintText();
    list.autofocusSearch = true;
    if (args_.actions) list.actions = [this](QWidget *context, const Cubit::State &) { return args_.actions(context); };
    list.extraShortcuts = args_.extraShortcuts;
    list.itemData.headerBuilder = [](QWidget *, bool, std::function<void()>) {
        QList<QWidget *> cells;
        for (const auto &column : pricelistColumns()) cells << column.toHeaderColumnWidget();
        GlobalListHeaderArgs header;
        header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
        return static_cast<QWidget *>(new GlobalListHeaderWidget(std::move(header)));
    };
    list.itemData.itemBuilder = [this](QWidget *context, const PricelistRowData &data) -> QWidget * {
        QList<QWidget *> cells;
        for (const auto &column : pricelistColumns()) cells << column.toBodyColumnWidget(context, data);
        QPointer<QWidget> ctx(context);
        GlobalListItemArgs row;
        row.child = new GlobalTouchListItemBodyColumnsWidget(cells);
        row.autofocus = false;
        row.onTap = [this, ctx, pricelist = data.item] {
            if (ctx && args_.onOpen) args_.onOpen(ctx, pricelist);
        };
        auto *item = new GlobalListItem(std::move(row));
        item->setObjectName(QStringLiteral("pricelistRow"));
        item->setProperty("pricelistUid", data.item.pricelistUid);
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 2);
        layout->addWidget(item);
        return box;
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

PricelistSearchView::~PricelistSearchView() {
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    delete list_;
}

PricelistSearchView::Cubit *PricelistSearchView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *PricelistSearchView::listView() const { return list_; }

} // namespace palvik
