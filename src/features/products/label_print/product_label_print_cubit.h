// ProductLabelPrintCubit with its line, input, update and state: the products to print labels
// for with the number of labels each, the printer, size and layout choices with their defaults,
// and the print run (one backend print per line, one after the other).
#pragma once

#include "api/gen/label_type_enum.h"
#include "core/async_data.h"
#include "core/ui/items_action/global_items_action_dialog_cubit.h"
#include "data/models/config/printer.h"
#include "data/models/product/label_print_product.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace palvik {

class ConfigRepository;
class DeviceManager;
class PrinterRepository;
class ProductRepository;
struct StoreProduct;

struct LabelPrintActionInputDetails {
    // Hundredths: the labels chosen for the line.
    qint64 quantity = 0;
    LabelPrintActionInputDetails copyWith(qint64 newQuantity) const { return {newQuantity}; }
    bool operator==(const LabelPrintActionInputDetails &) const = default;
};

struct ProductPrintActionItem : GlobalItemsActionItem<LabelPrintProduct, LabelPrintActionInputDetails> {
    using GlobalItemsActionItem::GlobalItemsActionItem;

    QString itemUid() const override { return item.productUid; }
    // Label lines are never barred nor finished.
    bool isAllowed() const override { return true; }
    bool isFinished() const override { return false; }
    bool isSelected() const override { return inputDetails.quantity != 0; }
    bool isFullySelected() const override { return inputDetails.quantity == item.quantity; }

    ProductPrintActionItem copyWith(LabelPrintActionInputDetails details) const {
        return ProductPrintActionItem(item, details);
    }
    bool operator==(const ProductPrintActionItem &) const = default;
};

struct LabelPrintUpdate {
    qint64 quantity = 0;
    bool operator==(const LabelPrintUpdate &) const = default;
};

struct ProductLabelPrintState : GlobalItemsActionDialogState<ProductPrintActionItem> {
    QList<LabelMetadata> availableLabels;
    QList<LabelMetadata> selectableLabels;
    QList<LabelSizeENUM> selectableLabelSizes;
    std::optional<LabelMetadata> selectedLabel;
    std::optional<LabelSizeENUM> selectedLabelSize;
    std::optional<BasicPrinter> selectedDevicePrinter;
    // An error without text is a print refused for a missing choice.
    AsyncState<> printLabelsState;

    // Every change starts here: the last print's outcome is reported once.
    ProductLabelPrintState next() const {
        ProductLabelPrintState copy = *this;
        copy.printLabelsState = {};
        return copy;
    }
    QSet<QString> productUids() const;
    // Hundredths, over the selected lines.
    qint64 totalQuantityToPrint() const;
    bool operator==(const ProductLabelPrintState &) const = default;
};

// The distinct sizes of the layouts in their declaration order.
QList<LabelSizeENUM> labelSizesOf(const QList<LabelMetadata> &labels);
// The layouts of one size, by their label text in the current language.
QList<LabelMetadata> labelsOfSize(const QList<LabelMetadata> &labels, LabelSizeENUM size);
// The content kind of a layout; none for one the client does not know.
std::optional<api::LabelTypeENUM> labelTypeOf(LabelENUM label);
// The size a printer's "DEFAULT_LABEL_SIZE" names, compared exactly; none for any other text.
std::optional<LabelSizeENUM> labelSizeFromSetting(const QString &value);

class ProductLabelPrintCubit final
    : public GlobalItemsActionDialogCubit<ProductPrintActionItem, LabelPrintUpdate, ProductLabelPrintState> {
public:
    // Starts onInit at once.
    ProductLabelPrintCubit(ConfigRepository &configRepository, PrinterRepository &printerRepository,
                           ProductRepository &productRepository, DeviceManager &device,
                           std::optional<QList<LabelPrintProduct>> products,
                           std::optional<QList<QString>> productUids = std::nullopt, QObject *parent = nullptr);

    LabelPrintUpdate getToggleOnUpdate(const ProductPrintActionItem &line) const override {
        return {line.item.quantity};
    }
    LabelPrintUpdate toggleOffUpdate() const override { return {0}; }
    QCoro::Task<std::optional<ProductPrintActionItem>> updateItem(ProductPrintActionItem line,
                                                                  LabelPrintUpdate update) override;
    QCoro::Task<> onInit() override;
    // Prints the selected lines; nothing without any.
    QCoro::Task<> onSubmitted() override;

    QCoro::Task<> onDevicePrinterChanged(std::optional<BasicPrinter> printer);
    void onSizeChanged(std::optional<LabelSizeENUM> size);
    QCoro::Task<> onLabelChanged(std::optional<LabelMetadata> label);
    void onItemChanged(const QString &productUid, LabelPrintUpdate update);
    void onProductsAdded(const QList<StoreProduct> &products);
    QCoro::Task<> onPrintLabelsForProduct(ProductPrintActionItem line);

    // One line per product in order of first appearance, with the quantities summed.
    static QList<LabelPrintProduct> initWithLabelData(const QList<LabelPrintProduct> &lines);

private:
    QCoro::Task<> printLabels(std::vector<ProductPrintActionItem> lines);
    std::optional<LabelMetadata> matchSavedLabel(const QList<LabelMetadata> &labels) const;

    ConfigRepository &config_;
    PrinterRepository &printers_;
    ProductRepository &products_;
    DeviceManager &device_;
    std::optional<QList<LabelPrintProduct>> openingProducts_;
    std::optional<QList<QString>> openingProductUids_;
    // The newest printer choice; an older one's late answer is dropped.
    quint64 printerRead_ = 0;
};

} // namespace palvik
