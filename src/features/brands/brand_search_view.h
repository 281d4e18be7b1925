// BrandSearchView: the paged brand search with check boxes, in columns (name, date created and the
// caller's), brands the caller already holds shown without a box; and the dialog around it.
#pragma once

#include "core/ui/list/infinite_pagination_list_data.h"
#include "features/brands/brand_infinite_pagination_cubit.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct BrandSearchViewArgs {
    using Cubit = BrandInfinitePaginationCubit;

    InfinitePaginationItemSelectionData<Cubit> selectionData;
    QList<QString> alreadyAddedBrandUids;
    std::function<QList<InfinitePaginationSearchColumn<Brand>>(QWidget *context)> additionalColumnsBuilder;
    AppScope *scope = nullptr;
};

class BrandSearchView : public QWidget {
    Q_OBJECT
public:
    using Cubit = BrandInfinitePaginationCubit;
    using ListView = InfinitePaginationListView<Brand, BrandListResponse, NoFilter, Cubit>;

    // Throws AppException when no scope is given and none is above the parent.
    BrandSearchView(QWidget *parent, BrandSearchViewArgs args);
    ~BrandSearchView() override;

    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

private:
    QList<InfinitePaginationSearchColumn<Brand>> columns(QWidget *context) const;
    QWidget *buildHeader(QWidget *context);
    QWidget *buildRow(QWidget *context, const InfinitePaginationItemBuilderData<Brand> &data);

    BrandSearchViewArgs args_;
    QPointer<AppScope> scope_;
    ListView *list_ = nullptr;
};

// Ends the brand dialog around context with the chosen brands; from the event loop, so the key or
// button that did it goes first.
void closeBrandSearchSelectDialog(QWidget *context, QList<Brand> brands);

// The brands the selection actions closed it with (through closeBrandSearchSelectDialog); none
// when dismissed.
QCoro::Task<std::optional<QList<Brand>>> openBrandSearchSelectDialog(
    QWidget *from, std::function<QList<InfinitePaginationSearchColumn<Brand>>(QWidget *context)> additionalColumnsBuilder,
    QString title, QList<QString> alreadyAddedBrandUids, InfinitePaginationItemSelectionData<BrandInfinitePaginationCubit> selectionData);

} // namespace palvik
