// The label print dialog with its choices and its table.
#include "features/products/label_print/product_label_print_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "app/device_manager.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/global_button_outline.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/client_enum.h"
#include "data/models/enums/products_enum_operations.h"
#include "data/repository/repositories.h"
#include "features/printer/future_printer_dropdown_widget.h"
#include "features/products/search/product_search_dialogs.h"
#include "features/products/search/store_product_search_filter_dialog.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace {

constexpr char32_t addIcon = 0xE145;

using C = ProductLabelPrintTableColumnConfig;

QWidget *headerLabel(const QString &text) { return plainLabel(text, currentTextTheme().bodySmall.withWeight(600)); }

bool isInside(const QWidget *area, const QWidget *w) { return area && w && (w == area || area->isAncestorOf(w)); }

// Out of its layout now, deleted later: it may be the one whose choice is being reported.
void dropLater(QWidget *w) {
    if (!w) return;
    if (QWidget *host = w->parentWidget(); host && host->layout()) host->layout()->removeWidget(w);
    w->hide();
    w->deleteLater();
}

GlobalItemsActionDialog *dialogAround(QWidget *w) {
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *d = qobject_cast<GlobalItemsActionDialog *>(p)) return d;
    return nullptr;
}

QWidget *twoLines(const QString &text) {
    QLabel *label = plainLabel(text, currentTextTheme().bodyMedium);
    label->setWordWrap(true);
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
    return label;
}

// "5", or "2.5" with a decimal point.
QString pieces(qint64 hundredths) {
    if (hundredths % 100 == 0) return QString::number(hundredths / 100);
    return QString::number(double(hundredths) / 100.0, 'f', hundredths % 10 == 0 ? 1 : 2);
}

QCoro::Task<> addMoreProducts(QPointer<QWidget> from, ProductLabelPrintCubit *cubit) {
    QPointer<CubitBase> alive(cubit);
    StoreProductSearchSelectDialogOptions options;
    options.title = AppLocalizations::current().addProducts();
    options.alreadyAddedProductUids = cubit->state().productUids().values();
    options.filter = StoreProductSearchFilter::productsPage();
    options.onFilterPressed = [](QWidget *context) { StoreProductSearchFilterDialog::open(context); };
    const std::optional<QList<StoreProduct>> picked = co_await openStoreProductSearchSelectDialog(from, options);
    if (!alive || !from || !picked || picked->isEmpty()) co_return;
    cubit->onProductsAdded(*picked);
}

} // namespace

ProductLabelPrintTopFormWidget::ProductLabelPrintTopFormWidget(ProductLabelPrintCubit *cubit, const DeviceInfo &device,
                                                               QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    FuturePrinterDropdownArgs printerArgs;
    printerArgs.action = AvailablePrintActionENUM::product;
    printerArgs.selectedPrinter = cubit->state().selectedDevicePrinter;
    printerArgs.onChanged = [cubit](const BasicPrinter &printer) { cubit->onDevicePrinterChanged(printer); };
    printer_ = new FuturePrinterDropdownWidget(device, std::move(printerArgs));

    auto *half = new QWidget;
    auto *column = new QVBoxLayout(half);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(printer_);
    auto *choices = new QHBoxLayout;
    choices->setSpacing(12);
    sizeHost_ = new QWidget;
    sizeHost_->setLayout(new QVBoxLayout);
    sizeHost_->layout()->setContentsMargins(0, 0, 0, 0);
    typeHost_ = new QWidget;
    typeHost_->setLayout(new QVBoxLayout);
    typeHost_->layout()->setContentsMargins(0, 0, 0, 0);
    choices->addWidget(sizeHost_, 1);
    choices->addWidget(typeHost_, 2);
    column->addLayout(choices);

    // The left half; the right half stays empty.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 16);
    row->addWidget(half, 1);
    row->addStretch(1);

    buildSize();
    buildType();
    // A drop-down is made anew only when what it shows differs from the state, never for its own
    // choice (which may still be running in it).
    cubit->listen(this, [this](const ProductLabelPrintState &previous, const ProductLabelPrintState &state) {
        const bool printerChanged = previous.selectedDevicePrinter != state.selectedDevicePrinter;
        const bool sizesChanged = previous.selectableLabelSizes != state.selectableLabelSizes;
        const auto *sizes = static_cast<GlobalDropDownButtonWidget<LabelSizeENUM> *>(size_.data());
        if (printerChanged || sizesChanged || !sizes || sizes->value() != state.selectedLabelSize) buildSize();
        const auto *types = static_cast<GlobalDropDownButtonWidget<LabelMetadata> *>(type_.data());
        const bool typeEnabled = state.selectedDevicePrinter && state.selectedLabelSize;
        if (previous.selectableLabels != state.selectableLabels || !types || types->value() != state.selectedLabel ||
            types->isEnabled() != typeEnabled)
            buildType();
    });
}

void ProductLabelPrintTopFormWidget::buildSize() {
    const AppLocalizations &t = AppLocalizations::current();
    const ProductLabelPrintState &s = cubit_->state();
    const bool hadFocus = isInside(sizeHost_, QApplication::focusWidget());
    dropLater(size_);
    GlobalDropDownArgs<LabelSizeENUM> a;
    a.items = s.selectableLabelSizes;
    a.itemLabel = [](LabelSizeENUM size) { return label(size); };
    a.value = s.selectedLabelSize;
    a.label = t.size();
    a.searchHintText = t.search();
    a.isRequired = false;
    a.variant = DropdownVariant::outlined;
    ProductLabelPrintCubit *cubit = cubit_;
    a.onChanged = [cubit](const std::optional<LabelSizeENUM> &size) { cubit->onSizeChanged(size); };
    auto *drop = new GlobalDropDownButtonWidget<LabelSizeENUM>(std::move(a));
    drop->setObjectName(QStringLiteral("labelSizeDropdown"));
    sizeHost_->layout()->addWidget(drop);
    size_ = drop;
    if (hadFocus) drop->setFocus();
}

void ProductLabelPrintTopFormWidget::buildType() {
    const AppLocalizations &t = AppLocalizations::current();
    const ProductLabelPrintState &s = cubit_->state();
    const bool hadFocus = isInside(typeHost_, QApplication::focusWidget());
    dropLater(type_);
    GlobalDropDownArgs<LabelMetadata> a;
    a.items = s.selectableLabels;
    a.itemLabel = [](const LabelMetadata &l) { return labelWithoutSize(l.key); };
    a.value = s.selectedLabel;
    a.label = t.type();
    a.searchHintText = t.search();
    a.isRequired = false;
    a.disabled = !s.selectedDevicePrinter || !s.selectedLabelSize;
    a.variant = DropdownVariant::outlined;
    ProductLabelPrintCubit *cubit = cubit_;
    a.onChanged = [cubit](const std::optional<LabelMetadata> &l) { cubit->onLabelChanged(l); };
    auto *drop = new GlobalDropDownButtonWidget<LabelMetadata>(std::move(a));
    drop->setObjectName(QStringLiteral("labelTypeDropdown"));
    typeHost_->layout()->addWidget(drop);
    type_ = drop;
    if (hadFocus && drop->isEnabled()) drop->setFocus();
}

ProductLabelPrintTableHeaderWidget::ProductLabelPrintTableHeaderWidget(ProductLabelPrintCubit *cubit,
                                                                       GlobalItemsActionDialogFocusManager *focus,
                                                                       QWidget *rows, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto *columns = new GlobalTouchListItemBodyColumnsWidget(
        {GlobalListItemBodyColumnWidget::of(C::quantity, headerLabel(t.quantity())),
         GlobalListItemBodyColumnWidget::of(C::print, new QWidget),
         GlobalListItemBodyColumnWidget::of(C::sku, headerLabel(t.sku())),
         GlobalListItemBodyColumnWidget::of(C::name, headerLabel(t.name()))});
    header_ = new GlobalListHeaderWidget({.showSelectAll = true,
                                          .columns = columns,
                                          .onSelectAllToggle = [cubit] { cubit->onItemSelectionToggledAll(); },
                                          .allSelected = cubit->state().isAllSelected()});
    col->addWidget(header_);
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    QPointer<QWidget> rowsRef(rows);
    cubit->listen(this, [this, f, rowsRef](const ProductLabelPrintState &previous, const ProductLabelPrintState &state) {
        header_->setAllSelected(state.isAllSelected());
        if (previous.isAllSelected() == state.isAllSelected() || !f) return;
        if (state.isAllSelected()) {
            f->selectedActionInitialFocusNode()->requestFocusDelayed(20);
        } else if (!isInside(rowsRef, QApplication::focusWidget())) {
            f->focusFirstItem();
        }
    });
}

ProductLabelPrintItemTableRowWidget::ProductLabelPrintItemTableRowWidget(ProductLabelPrintCubit *cubit,
                                                                         const ProductPrintActionItem &line,
                                                                         GlobalItemsActionDialogFocusManager *focus,
                                                                         QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    const QString uid = line.itemUid();
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);

    GlobalListItemNumberFieldArgs q;
    q.value = line.inputDetails.quantity;
    q.allowDecimal = false;
    q.focusNode = focus ? focus->getItemFocusNode(uid) : nullptr;
    q.onEnter = [f, this] {
        if (f) f->onFocusNext(this);
    };
    q.onChanged = [cubit, uid](qint64 value) { cubit->onItemChanged(uid, {value}); };
    quantity_ = new GlobalListItemNumberFieldWidget(std::move(q));
    quantity_->setObjectName(QStringLiteral("labelQuantity"));
    auto *quantityBox = new QWidget;
    auto *quantityColumn = new QVBoxLayout(quantityBox);
    quantityColumn->setContentsMargins(0, 0, 0, 0);
    quantityColumn->addWidget(quantity_);
    quantityBox->setFixedHeight(48);

    QPointer<ProductLabelPrintItemTableRowWidget> self(this);
    print_ = new GlobalButtonOutline({.label = t.print(),
                                      .onPressed = [self, cubit, uid] {
                                          if (!self) return;
                                          GlobalItemsActionDialog *dialog = dialogAround(self);
                                          if (dialog && !dialog->validate()) return;
                                          if (const auto current = cubit->state().getItem(uid))
                                              cubit->onPrintLabelsForProduct(*current);
                                      },
                                      .icon = Icons::print,
                                      .disabled = line.inputDetails.quantity == 0});
    print_->setObjectName(QStringLiteral("labelPrintLine"));

    auto *cells = new GlobalTouchListItemBodyColumnsWidget(
        {GlobalListItemBodyColumnWidget::of(C::quantity, quantityBox),
         GlobalListItemBodyColumnWidget::of(C::print, print_),
         GlobalListItemBodyColumnWidget::of(C::sku, twoLines(line.item.sku)),
         GlobalListItemBodyColumnWidget::of(C::name, twoLines(line.item.name))});

    auto shared = std::make_shared<ProductPrintActionItem>(line);
    auto *row = new GlobalItemsActionDialogActionItemWidget(
        {.isSelected = line.isSelected(),
         .onFocused = [f, shared] { if (f) f->onItemFocused(shared); },
         .onFocusNext = [f, this] { if (f) f->onFocusNext(this); },
         .onToggle = [cubit, uid] { cubit->onItemSelectionToggled(uid); },
         .child = cells});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row);

    // Up to the element above; Down on as the focus manager decides.
    KeyRouter &keys = KeyRouter::instance();
    keys.bind(this, {Qt::Key_Up}, [] {
        QWidget *from = QApplication::focusWidget();
        return from && moveFocusInDirection(from, FocusDirection::up) ? KeyResult::handled : KeyResult::ignored;
    });
    keys.bindAction(this, {Qt::Key_Down}, [f, this] {
        if (f) f->onFocusNext(this);
    });
}

ProductLabelPrintTableRowsWidget::ProductLabelPrintTableRowsWidget(ProductLabelPrintCubit *cubit,
                                                                   GlobalItemsActionDialogFocusManager *focus,
                                                                   QWidget *parent)
    : QWidget(parent), cubit_(cubit), focus_(focus) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addStretch(1);
    build();
    cubit_->listen(this, [this](const ProductLabelPrintState &previous, const ProductLabelPrintState &state) {
        if (previous.allItems != state.allItems) build();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (focus_ && isInside(this, old) && !isInside(this, now)) focus_->onNoneFocused();
    });
}

// A line that changed gets a new row; all rows are made anew when the number of lines changes.
void ProductLabelPrintTableRowsWidget::build() {
    const std::vector<ProductPrintActionItem> lines = cubit_->state().visibleItems();
    QString focusedUid;
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
        if (isInside(it.value(), QApplication::focusWidget())) focusedUid = it.key();
    const bool fresh = qsizetype(lines.size()) != rows_.size();
    auto *col = static_cast<QVBoxLayout *>(layout());
    QHash<QString, QPointer<ProductLabelPrintItemTableRowWidget>> kept;
    QHash<QString, std::shared_ptr<const ProductPrintActionItem>> made;
    bool refocus = false;
    int index = 0;
    for (const ProductPrintActionItem &line : lines) {
        const QString uid = line.itemUid();
        ProductLabelPrintItemTableRowWidget *row = fresh ? nullptr : rows_.value(uid).data();
        const auto before = made_.value(uid);
        if (!row || !before || !(*before == line)) {
            if (row) {
                col->removeWidget(row);
                row->hide();
                row->deleteLater();
                rows_.remove(uid);
            }
            if (uid == focusedUid) refocus = true;
            row = new ProductLabelPrintItemTableRowWidget(cubit_, line, focus_);
            row->setObjectName(uid);
        }
        col->removeWidget(row);
        col->insertWidget(index++, row);
        row->show();
        kept.insert(uid, row);
        made.insert(uid, std::make_shared<const ProductPrintActionItem>(line));
    }
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
        if (kept.contains(it.key()) || !it.value()) continue;
        col->removeWidget(it.value());
        it.value()->hide();
        it.value()->deleteLater();
    }
    rows_ = std::move(kept);
    made_ = std::move(made);
    if (refocus && focus_)
        if (FocusNode *node = focus_->getItemFocusNode(focusedUid)) node->requestFocus();
}

GlobalItemsActionDialog *ProductLabelPrintDialog::create(QWidget *from, std::optional<QList<LabelPrintProduct>> products,
                                                         std::optional<QList<QString>> productUids) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &repositories = scope->repositories();
    DeviceManager &device = scope->deviceManager();
    auto *cubit = new ProductLabelPrintCubit(repositories.configRepository(), repositories.printerRepository(),
                                             repositories.productRepository(), device, std::move(products),
                                             std::move(productUids));
    auto dialogRef = std::make_shared<QPointer<GlobalItemsActionDialog>>();
    GlobalItemsActionDialogArgs args;
    args.title = AppLocalizations::current().printLabels();
    // Not while a print runs.
    args.onClose = [cubit, dialogRef] {
        if (cubit->state().printLabelsState.isInProgress() || !*dialogRef) return;
        if (Route *route = (*dialogRef)->route()) route->pop(std::any{});
    };
    args.createFocusManager = [](QWidget *, const GlobalItemsActionDialogFocusManager::Lines &lines) {
        auto *focus = new ProductLabelPrintFocusManager(false);
        focus->init(lines);
        return static_cast<GlobalItemsActionDialogFocusManager *>(focus);
    };
    const DeviceInfo deviceInfo = device.deviceInfo();
    args.childBuilder = [cubit, deviceInfo](QWidget *, GlobalItemsActionDialogFocusManager *focus) -> QWidget * {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new ProductLabelPrintTopFormWidget(cubit, deviceInfo));
        auto *rows = new ProductLabelPrintTableRowsWidget(cubit, focus);
        column->addWidget(
            globalItemsActionDialogTableSection(new ProductLabelPrintTableHeaderWidget(cubit, focus, rows), rows, focus),
            1);
        return content;
    };
    args.selectedActionsBuilder = [cubit](QWidget *context, std::function<void()> submit) {
        const AppLocalizations &t = AppLocalizations::current();
        const ProductLabelPrintState &s = cubit->state();
        QList<QWidget *> buttons;
        // The print of the selected lines takes the first focus when it is there.
        if (s.selectedItems().size() > 1) {
            auto *print = new GlobalButtonPrimary(
                {.label = t.printLabels() + QStringLiteral(" (") + pieces(s.totalQuantityToPrint()) + u')',
                 .onPressed = submit});
            print->setObjectName(QStringLiteral("labelPrintSelected"));
            buttons << print;
        }
        QPointer<QWidget> from(context);
        auto *add = new GlobalButtonSecondary({.label = t.productPrintLabelsDialogAddMoreProductsButtonLabel(),
                                               .onPressed = [from, cubit] { addMoreProducts(from, cubit); },
                                               .icon = addIcon});
        add->setObjectName(QStringLiteral("labelAddMoreProducts"));
        buttons << add;
        return buttons;
    };
    auto *dialog = new GlobalItemsActionDialog(cubit, std::move(args));
    *dialogRef = dialog;
    cubit->listen(dialog, [dialog](const ProductLabelPrintState &previous, const ProductLabelPrintState &state) {
        if (previous.printLabelsState == state.printLabelsState) return;
        GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog);
        const AppLocalizations &t = AppLocalizations::current();
        if (state.printLabelsState.isInProgress()) {
            if (overlay) overlay->show();
        } else if (state.printLabelsState.isComplete()) {
            if (overlay) overlay->hide();
            GlobalBanner::showSuccessBanner(t.labelPrintDialogLabelsPrintedBanner());
            if (Route *route = dialog->route()) route->pop(std::any{});
        } else if (state.printLabelsState.isError()) {
            if (overlay) overlay->hide();
            const QString error = state.printLabelsState.error.value_or(QString());
            GlobalBanner::showErrorBanner(error.isEmpty() ? t.somethingWentWrong() : error);
        } else if (previous.printLabelsState.isInProgress() && overlay) {
            overlay->hide();
        }
    });
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });
    return dialog;
}

QCoro::Task<> ProductLabelPrintDialog::open(QWidget *from, std::optional<QList<LabelPrintProduct>> products,
                                            std::optional<QList<QString>> productUids) {
    GlobalItemsActionDialog *dialog = create(from, std::move(products), std::move(productUids));
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("ProductLabelPrintDialog"), false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
