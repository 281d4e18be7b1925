// ProductServices: what other areas use of the products area (the store product search, the
// tenant product search with its presets, the warehouse choice with access roles, the serial
// number of one unit, a package's slots and the product information). Each default opens the registry's placeholder of its dialog and answers
// none until the products area installs its own; tests install recording fakes.
#pragma once

#include "core/ui/dropdowns/warehouse_info.h"
#include "core/ui/list/filter_value.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/infinite_pagination_list_data.h"
#include "core/ui/search/type_ahead_search_services.h"
#include "data/models/enums/client_enums.h"
#include "data/models/order/order_item.h"
#include "data/models/product/product.h"
#include "data/models/product/store_product.h"

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QWidget;

namespace palvik {

// The preset of the store product search's filter.
enum class StoreProductSearchPreset {
    // The device's store, fixed and hidden, variants hidden.
    sale,
    // The base filter (or a fresh preset) restricted to the variant uids and the store.
    variants,
    // The products of service screens in the store given (variants shown); rows select.
    service,
};

struct StoreProductSearchDialogArgs {
    QString title;
    StoreProductSearchPreset preset = StoreProductSearchPreset::sale;
    // Variants: the filter the parent product was found with, or none.
    std::shared_ptr<const StoreProductSearchFilter> baseFilter;
    QList<QString> variantProductUids;
    QString storeUid;
    QString initialSearchText;
    // The variant properties shown in the rows.
    QList<QString> visibleProductVariantPropertyUids;
};

// The tenant product search's filter, as far as other areas preset it.
struct ProductSearchFilter : BaseFilter {
    BoolFilterValue hideVariants;
    // Empty: every product.
    ListFilterValue<QString> productUids;

    QList<const FilterValueBase *> filterValues() const override { return {&hideVariants, &productUids}; }
    bool operator==(const ProductSearchFilter &o) const { return equals(o); }

    // Products without their variants; both fixed.
    static ProductSearchFilter orderSearchFilter();
    // Only these products, variants included; both fixed.
    static ProductSearchFilter orderSearchFilterVariants(QList<QString> productUids);
    // Every product, variants included; the variants criterion can be changed.
    static ProductSearchFilter allProducts();
};

struct ProductSearchDialogArgs {
    ProductSearchFilter filter;
    QString title;
    // None: the dialog's own size.
    std::optional<QSize> dialogSize;
    // Each row's actions; close ends the search with that product (nothing once it is closed).
    std::function<std::vector<GlobalListItemAction>(QWidget *context, const Product &product,
                                                    std::function<void(Product)> close)>
        itemActionsBuilder;
    // Extra columns after the price.
    std::function<QList<InfinitePaginationSearchColumn<Product>>(QWidget *context)> additionalColumnsBuilder;
};

struct SelectWarehouseWithAccessDialogArgs {
    bool nowLocked = false;
    WarehouseAccessRoleENUM accessRole = WarehouseAccessRoleENUM::deliver;
    bool isNow = true;
    bool isReturn = false;
    ProductTypeENUM productType = ProductTypeENUM::stock;
    QString productUid;
    QString storeUid;
    std::optional<QString> subtitle;
    bool operator==(const SelectWarehouseWithAccessDialogArgs &) const = default;
};

// For a product without stock keeping the warehouse uid is empty.
struct SelectWarehouseResult {
    WarehouseInfo warehouse;
    bool isNow = true;
    bool operator==(const SelectWarehouseResult &) const = default;
};

enum class SerialnumberAvailabilityType { deliver, receive };
enum class SerialnumberValidation { none, whenNotEmpty, always };

struct SerialnumberInputDialogResult {
    QString serialnumber;
    std::optional<QString> warehouseUid;
    std::optional<bool> reserveStock;
    bool operator==(const SerialnumberInputDialogResult &) const = default;
};

struct SerialnumberInputDialogArgs {
    SerialnumberAvailabilityType availability = SerialnumberAvailabilityType::deliver;
    QString productName;
    QString productUid;
    SerialnumberValidation validation = SerialnumberValidation::none;
    // None: the device store's default warehouse.
    std::optional<QString> warehouseUid;
    QList<QString> unavailableSerialnumbers;
    // The reserve-stock option, shown with this value; none: not offered.
    std::optional<bool> reserveStock;
    bool showWarehouseSelection = true;
    std::optional<QString> initialValue;
    QString helperText;
    // Only this number, trimmed in any case, is accepted; no stock check then.
    std::optional<QString> serialnumberToCompareWith;
    bool skipAvailabilityCheck = false;
    // Asked first on every submit with the typed text; true closes the dialog without a result.
    std::function<QCoro::Task<bool>(QWidget *dialog, QString text)> onSubmittedAndMaybeCancelSerialnumber;
    // Made once, shown under the field; closeWith closes the dialog with that result.
    std::function<QWidget *(std::function<void(SerialnumberInputDialogResult)> closeWith)> bottomBuilder;
};

class ProductServices {
public:
    virtual ~ProductServices() = default;

    // The product an add action closed the dialog with, and the list's filter at that moment.
    virtual QCoro::Task<std::optional<StoreProductSearchPick>>
    openStoreProductSearchDialog(QWidget *from, StoreProductSearchDialogArgs args);
    // The tenant's products (not one store's); the product a row action closed it with.
    virtual QCoro::Task<std::optional<Product>> openProductSearchDialog(QWidget *from, ProductSearchDialogArgs args);
    virtual QCoro::Task<std::optional<SelectWarehouseResult>>
    openSelectWarehouseWithAccessDialog(QWidget *from, SelectWarehouseWithAccessDialogArgs args);
    virtual QCoro::Task<std::optional<SerialnumberInputDialogResult>>
    openSerialnumberInputDialog(QWidget *from, SerialnumberInputDialogArgs args);
    // True when the user accepts the package.
    virtual QCoro::Task<std::optional<bool>> openProductPackageSlotsDialog(QWidget *from, StoreProduct product);
    // Outside a sale; the same as the form below without a sale context.
    virtual QCoro::Task<> openProductInfoDialog(QWidget *from, QString productUid);
    // In a sale the add-on pages add to it, to parentOrderItem for insurance and service.
    virtual QCoro::Task<> openProductInfoDialog(QWidget *from, QString productUid, bool inSaleContext,
                                                std::optional<OrderItem> parentOrderItem);

    // The installed services, or nullptr. The caller keeps ownership.
    static ProductServices *current();
    static void install(ProductServices *services);
    // The installed services, else the placeholders.
    static ProductServices &get();
};

// One product of the tenant search through the installed services, each row with select and
// show; selecting a product with variants opens a second search over its variants ("Select
// variant"), and the variant chosen there closes both.
QCoro::Task<std::optional<Product>> openProductSearchWithVariantChoice(QWidget *from, QString title,
                                                                       ProductSearchFilter filter);

} // namespace palvik
