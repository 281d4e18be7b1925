// PricelistPricesListWidget: the searchable table of a price list's prices in the price list
// dialog, read page by page, with the new price, from date and from time of every row editable
// in place as pending edits, the saved values struck through above what differs, several rows
// marked and priced, dated or deleted together, and the switch for the prices valid now.
// PricelistFocusManager: the focus node of the first row's new-price field.
#pragma once

#include "core/focus/focus_node.h"
#include "features/pricelists/pricelist_price_infinite_pagination_cubit.h"

#include <QPointer>
#include <QWidget>

namespace palvik {

class InfinitePaginationListViewBase;
class PricelistOpenCubit;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

class PricelistFocusManager : public QObject {
    Q_OBJECT
public:
    explicit PricelistFocusManager(QObject *parent = nullptr) : QObject(parent), firstPriceFocusNode_(new FocusNode(this)) {}
    FocusNode *firstPriceFocusNode() const { return firstPriceFocusNode_; }

private:
    FocusNode *firstPriceFocusNode_;
};

// The kit's fields must not be deleted while they hold the focus: a dialog of this area lets it
// go first.
void releaseFocusWithin(QWidget *root);

// The old value above an edited field: struck through in red, its room kept while hidden.
QWidget *pricelistOldValueWidget(const QString &text, bool visible);

class PricelistPricesListWidget : public QWidget {
    Q_OBJECT
public:
    using Cubit = PricelistPriceInfinitePaginationCubit;
    using ListView = InfinitePaginationListView<PricelistPrice, PricelistPriceListResponse, NoFilter, Cubit>;

    // Both holders and the focus manager are the dialog's and outlive the list.
    PricelistPricesListWidget(PricelistOpenCubit *open, Cubit *pagination, PricelistFocusManager *focus,
                              QWidget *parent = nullptr);
    ~PricelistPricesListWidget() override;

    InfinitePaginationListViewBase *listView() const;
    Cubit *cubit() const { return pagination_; }

private:
    QWidget *buildHeader(QWidget *context, bool allSelected, std::function<void()> toggleAll);
    QWidget *buildRow(QWidget *context, const PricelistPrice &price, int index, bool selected);

    QPointer<PricelistOpenCubit> open_;
    QPointer<Cubit> pagination_;
    QPointer<PricelistFocusManager> focus_;
    ListView *list_ = nullptr;
};

} // namespace palvik
