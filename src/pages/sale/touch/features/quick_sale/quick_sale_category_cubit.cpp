// QuickSaleCategoryCubit.
#include "pages/sale/touch/features/quick_sale/quick_sale_category_cubit.h"

#include "api/device_context.h"
#include "core/user_manager.h"
#include "data/repository/category_repository.h"
#include "l10n/exception_message.h"

#include <QDebug>
#include <QPointer>

namespace palvik {

QuickSaleCategoryCubit::QuickSaleCategoryCubit(CategoryRepository &repository, QString rootCategoryUid,
                                               QObject *parent)
    : Cubit(QuickSaleCategoryState{}, parent), repository_(repository), root_(std::move(rootCategoryUid)) {
    onInit();
}

void QuickSaleCategoryCubit::onInit() {
    // An empty uid would read the categories collection itself.
    if (root_.isEmpty()) return;
    getCategory(root_);
}

void QuickSaleCategoryCubit::onCategorySelected(const ChildCategory &category) { getCategory(category.categoryUid); }

void QuickSaleCategoryCubit::onGoBack() {
    const AsyncData<Category> &shown = state().category;
    if (!shown.data || shown.data->parentUid.isEmpty()) {
        qDebug() << "No parent category onGoBack";
        return;
    }
    getCategory(shown.data->parentUid);
}

QList<QuickSaleItem> QuickSaleCategoryCubit::itemsOf(const Category &category) {
    QList<QuickSaleItem> items;
    items.reserve(category.categories.size() + category.products.size());
    for (const ChildCategory &c : category.categories) items << QuickSaleItem(c);
    for (const StoreProduct &p : category.products) items << QuickSaleItem(p);
    return items;
}

QCoro::Task<> QuickSaleCategoryCubit::getCategory(QString categoryUid) {
    QPointer<QuickSaleCategoryCubit> self(this);
    const qint64 read = ++reads_;
    emit(QuickSaleCategoryState{AsyncData<Category>::inProgress()});
    CategoryRepository *repository = &repository_;
    std::optional<Category> category;
    std::exception_ptr failure;
    try {
        const QString storeUid = requireDeviceContext().storeUid();
        const QString tenantUid = UserManager::instance().user().tenantUid;
        const Category answer = co_await repository->getCategory(categoryUid, storeUid, tenantUid);
        category = Category::sortedByName(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->isClosed() || read != self->reads_) co_return;
    if (failure) self->emit(QuickSaleCategoryState{AsyncData<Category>::failed(exceptionMessage(failure))});
    else self->emit(QuickSaleCategoryState{AsyncData<Category>::complete(std::move(*category))});
}

} // namespace palvik
