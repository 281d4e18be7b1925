// The label print state holder.
#include "features/products/label_print/product_label_print_cubit.h"

#include "app/device_manager.h"
#include "data/models/enums/client_enum.h"
#include "data/models/enums/products_enum_operations.h"
#include "data/models/product/product.h"
#include "data/models/product/product_barcode_print.h"
#include "data/models/product/store_product.h"
#include "data/repository/config_repository.h"
#include "data/repository/printer_repository.h"
#include "data/repository/product_repository.h"
#include "l10n/exception_message.h"

#include <QHash>
#include <QPointer>
#include <algorithm>

namespace palvik {

QSet<QString> ProductLabelPrintState::productUids() const {
    QSet<QString> uids;
    for (const ProductPrintActionItem &line : allItems) uids.insert(line.item.productUid);
    return uids;
}

qint64 ProductLabelPrintState::totalQuantityToPrint() const {
    qint64 total = 0;
    for (const ProductPrintActionItem &line : selectedItems()) total += line.inputDetails.quantity;
    return total;
}

QList<LabelSizeENUM> labelSizesOf(const QList<LabelMetadata> &labels) {
    QList<LabelSizeENUM> sizes;
    for (const LabelSizeENUM size : enumMembers<LabelSizeENUM>())
        if (std::any_of(labels.cbegin(), labels.cend(), [size](const LabelMetadata &l) { return l.size == size; }))
            sizes << size;
    return sizes;
}

QList<LabelMetadata> labelsOfSize(const QList<LabelMetadata> &labels, LabelSizeENUM size) {
    QList<LabelMetadata> out;
    for (const LabelMetadata &l : labels)
        if (l.size == size) out << l;
    std::stable_sort(out.begin(), out.end(),
                     [](const LabelMetadata &a, const LabelMetadata &b) { return label(a.key) < label(b.key); });
    return out;
}

std::optional<api::LabelTypeENUM> labelTypeOf(LabelENUM key) {
    switch (key) {
    case LabelENUM::value_40x50BarcodeNameSku:
    case LabelENUM::value_40x27BarcodeNameSku:
    case LabelENUM::value_51x25BarcodeNameSku:
    case LabelENUM::value_36x20BarcodeNameSku: return api::LabelTypeENUM::barcodeNameSku;
    case LabelENUM::value_40x50BarcodeNameSkuPrice:
    case LabelENUM::value_40x27BarcodeNameSkuPrice:
    case LabelENUM::value_51x25BarcodeNameSkuPrice:
    case LabelENUM::value_36x20BarcodeNameSkuPrice: return api::LabelTypeENUM::barcodeNameSkuPrice;
    case LabelENUM::swaggerGeneratedUnknown: break;
    }
    return std::nullopt;
}

std::optional<LabelSizeENUM> labelSizeFromSetting(const QString &value) {
    for (const LabelSizeENUM size : enumMembers<LabelSizeENUM>())
        if (const std::optional<QString> wire = enumValue(size); wire && *wire == value) return size;
    return std::nullopt;
}

namespace {

ProductLabelPrintState initialState() {
    ProductLabelPrintState s;
    s.hideFinishedItems = true;
    return s;
}

std::vector<ProductPrintActionItem> linesOf(const QList<LabelPrintProduct> &products) {
    std::vector<ProductPrintActionItem> lines;
    for (const LabelPrintProduct &p : products) lines.emplace_back(p, LabelPrintActionInputDetails{p.quantity});
    return lines;
}

QString defaultLabelSizeOf(const Printer &printer) {
    for (const GeneralParameterResponse &p : printer.settings)
        if (p.key == QLatin1String("DEFAULT_LABEL_SIZE")) return p.value.value_or(QString());
    return {};
}

} // namespace

ProductLabelPrintCubit::ProductLabelPrintCubit(ConfigRepository &configRepository, PrinterRepository &printerRepository,
                                               ProductRepository &productRepository, DeviceManager &device,
                                               std::optional<QList<LabelPrintProduct>> products,
                                               std::optional<QList<QString>> productUids, QObject *parent)
    : GlobalItemsActionDialogCubit(initialState(), parent), config_(configRepository), printers_(printerRepository),
      products_(productRepository), device_(device), openingProducts_(std::move(products)),
      openingProductUids_(std::move(productUids)) {
    onInit();
}

QList<LabelPrintProduct> ProductLabelPrintCubit::initWithLabelData(const QList<LabelPrintProduct> &lines) {
    QList<LabelPrintProduct> merged;
    QHash<QString, qsizetype> at;
    for (const LabelPrintProduct &line : lines) {
        const auto found = at.constFind(line.productUid);
        if (found == at.cend()) {
            at.insert(line.productUid, merged.size());
            merged << line;
        } else {
            merged[*found].quantity += line.quantity;
        }
    }
    return merged;
}

QCoro::Task<std::optional<ProductPrintActionItem>> ProductLabelPrintCubit::updateItem(ProductPrintActionItem line,
                                                                                      LabelPrintUpdate update) {
    co_return line.copyWith(line.inputDetails.copyWith(update.quantity));
}

QCoro::Task<> ProductLabelPrintCubit::onInit() {
    QPointer self(this);
    {
        ProductLabelPrintState s = state().next();
        s.initStatus = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    try {
        const LabelMetadataListResponse labels = co_await config_.listLabels();
        if (!self) co_return;
        {
            ProductLabelPrintState s = state().next();
            s.availableLabels = labels.items;
            s.selectableLabelSizes = labelSizesOf(labels.items);
            s.selectableLabels = {};
            s.selectedDevicePrinter.reset();
            s.selectedLabel.reset();
            s.selectedLabelSize.reset();
            emit(std::move(s));
        }
        QList<LabelPrintProduct> products;
        if (openingProducts_) {
            products = initWithLabelData(*openingProducts_);
        } else if (openingProductUids_ && !openingProductUids_->isEmpty()) {
            ProductSearchOptions options;
            options.hideVariants = false;
            options.sortBy = QStringLiteral("name");
            const QList<QString> uids = *openingProductUids_;
            const QString tenant = device_.tenantUid();
            const RequestOptions plain;
            const ProductListResponse found =
                co_await products_.searchProduct(false, 1, uids.size(), uids, tenant, options, plain);
            if (!self) co_return;
            for (const Product &p : found.items) products << LabelPrintProduct::fromProduct(p);
        }
        ProductLabelPrintState s = state().next();
        s.allItems = linesOf(products);
        s.initStatus = AsyncState<>::complete();
        emit(std::move(s));
    } catch (...) {
        if (!self) co_return;
        ProductLabelPrintState s = state().next();
        s.initStatus = AsyncState<>::failed(exceptionMessage(std::current_exception()));
        emit(std::move(s));
    }
}

std::optional<LabelMetadata> ProductLabelPrintCubit::matchSavedLabel(const QList<LabelMetadata> &labels) const {
    if (labels.isEmpty()) return std::nullopt;
    if (const std::optional<api::LabelTypeENUM> saved = device_.lastUsedProductLabelType())
        for (const LabelMetadata &l : labels)
            if (labelTypeOf(l.key) == saved) return l;
    return labels.first();
}

QCoro::Task<> ProductLabelPrintCubit::onDevicePrinterChanged(std::optional<BasicPrinter> printer) {
    const quint64 read = ++printerRead_;
    if (!printer) {
        ProductLabelPrintState s = state().next();
        s.selectedDevicePrinter.reset();
        s.selectableLabels = {};
        emit(std::move(s));
        co_return;
    }
    std::optional<LabelSizeENUM> size;
    QList<LabelMetadata> layouts;
    std::optional<LabelMetadata> layout;
    const QList<LabelSizeENUM> sizes = labelSizesOf(state().availableLabels);
    if (!sizes.isEmpty()) {
        QPointer self(this);
        QString setting;
        try {
            const QString uid = printer->printerUid;
            const QString tenant = device_.tenantUid();
            const Printer full = co_await printers_.getPrinter(uid, tenant);
            setting = defaultLabelSizeOf(full);
        } catch (...) {
            // Read as a printer without a default size.
        }
        // Dropped when the dialog went or another printer was chosen meanwhile.
        if (!self || read != printerRead_) co_return;
        size = labelSizeFromSetting(setting).value_or(sizes.first());
        layouts = labelsOfSize(state().availableLabels, *size);
        layout = matchSavedLabel(layouts);
    }
    ProductLabelPrintState s = state().next();
    s.selectedDevicePrinter = printer;
    s.selectedLabelSize = size;
    s.selectableLabels = layouts;
    s.selectedLabel = layout;
    emit(std::move(s));
}

void ProductLabelPrintCubit::onSizeChanged(std::optional<LabelSizeENUM> size) {
    if (!size) return;
    ProductLabelPrintState s = state().next();
    s.selectableLabels = labelsOfSize(s.availableLabels, *size);
    s.selectedLabel = matchSavedLabel(s.selectableLabels);
    s.selectedLabelSize = size;
    emit(std::move(s));
}

QCoro::Task<> ProductLabelPrintCubit::onLabelChanged(std::optional<LabelMetadata> label) {
    if (label) {
        ProductLabelPrintState s = state().next();
        s.selectedLabel = label;
        emit(std::move(s));
    }
    if (!label) co_return;
    if (const std::optional<api::LabelTypeENUM> type = labelTypeOf(label->key))
        co_await device_.setLastUsedProductLabelType(type);
}

void ProductLabelPrintCubit::onItemChanged(const QString &productUid, LabelPrintUpdate update) {
    const std::optional<ProductPrintActionItem> line = state().getItem(productUid);
    if (!line) return;
    ProductLabelPrintState s = state().next();
    s.allItems = getUpdatedItems(productUid, line->copyWith(line->inputDetails.copyWith(update.quantity)));
    emit(std::move(s));
}

void ProductLabelPrintCubit::onProductsAdded(const QList<StoreProduct> &products) {
    {
        ProductLabelPrintState s = state().next();
        s.initStatus = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    ProductLabelPrintState s = state().next();
    for (const StoreProduct &p : products)
        s.allItems.emplace_back(LabelPrintProduct::fromStoreProduct(p), LabelPrintActionInputDetails{100});
    s.initStatus = AsyncState<>::complete();
    emit(std::move(s));
}

QCoro::Task<> ProductLabelPrintCubit::onSubmitted() {
    std::vector<ProductPrintActionItem> lines = state().selectedItems();
    if (lines.empty()) co_return;
    co_await printLabels(std::move(lines));
}

QCoro::Task<> ProductLabelPrintCubit::onPrintLabelsForProduct(ProductPrintActionItem line) {
    std::vector<ProductPrintActionItem> lines{std::move(line)};
    co_await printLabels(std::move(lines));
}

QCoro::Task<> ProductLabelPrintCubit::printLabels(std::vector<ProductPrintActionItem> lines) {
    // The overlay covers the dialog while a run goes; a key must not start a second one.
    if (state().printLabelsState.isInProgress()) co_return;
    const ProductLabelPrintState start = state();
    if (!start.selectedDevicePrinter || !start.selectedLabel || !start.selectedLabelSize) {
        // The same refusal again is reported again.
        if (!start.printLabelsState.isIdle()) emit(start.next());
        ProductLabelPrintState s = state().next();
        s.printLabelsState = AsyncState<>::failed(QString());
        emit(std::move(s));
        co_return;
    }
    QPointer self(this);
    {
        ProductLabelPrintState s = state().next();
        s.printLabelsState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const QString tenant = device_.tenantUid();
    ProductBarcodePrint print;
    print.storeUid = device_.storeUid();
    print.type = ProductBarcodeTypeENUM::barcode;
    print.template_ = start.selectedLabel->key;
    print.printerUid = start.selectedDevicePrinter->printerUid;
    try {
        for (const ProductPrintActionItem &line : lines) {
            print.copies = line.inputDetails.quantity / 100;
            const QString productUid = line.item.productUid;
            co_await products_.printLabelForProduct(print, productUid, tenant);
            if (!self) co_return;
        }
    } catch (...) {
        if (!self) co_return;
        ProductLabelPrintState s = state().next();
        s.printLabelsState = AsyncState<>::failed(exceptionMessage(std::current_exception()));
        emit(std::move(s));
        co_return;
    }
    ProductLabelPrintState s = state().next();
    s.printLabelsState = AsyncState<>::complete();
    emit(std::move(s));
}

} // namespace palvik
