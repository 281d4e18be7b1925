// The internal purchase order dialog: its route and holder, its views, the action dialog and the
// listener that reports the holder's results.
#include "features/internal_purchase_orders/features/internal_purchase_order_open/internal_purchase_order_open_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_stepper_widget.h"
#include "core/ui/table/global_table_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "data/models/product/label_print_product.h"
#include "data/repository/repositories.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/cubit/internal_purchase_order_open_form_cubit.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/dialogs/internal_purchase_order_status_dialogs.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_add_product_form_table_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_item_table_row_widget.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/widgets/internal_purchase_order_open_items_table_widget.h"
#include "features/products/label_print/product_label_print_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QVariantMap>
#include <any>
#include <memory>

namespace palvik {

namespace {

using Status = InternalPurchaseOrderStatusENUM;
using Action = InternalPurchaseOrderOpenActionENUM;
using State = InternalPurchaseOrderOpenFormState;

constexpr QRgb redAction = 0xFFD5110F;
constexpr QRgb cancelledText = 0xFFC20A0A;
constexpr QRgb cancelledFill = 0xFFF8DDD7;

QString ipoErrorText(const std::optional<QString> &error) {
    return error && !error->isEmpty() ? *error : AppLocalizations::current().somethingWentWrong();
}

char32_t actionIcon(Action action) {
    switch (action) {
    case Action::saveAndClose: return 0xE161;
    case Action::readyForConfirmation:
    case Action::confirmFromStore:
    case Action::readyToSend: return 0xE5CA;
    case Action::confirmArrivalAtStore: return 0xEA77;
    case Action::receiveItemsToWarehouse: return 0xEBB8;
    case Action::addNote:
    case Action::editNote: return 0xE745;
    case Action::downloadPdf: return 0xE2C4;
    case Action::printPdf:
    case Action::printLabels: return 0xE8AD;
    case Action::cancel: return 0xE5C9;
    case Action::delete_: return 0xE872;
    }
    return 0xE5CA;
}

const char *actionName(Action action) {
    switch (action) {
    case Action::saveAndClose: return "ipoActionSaveAndClose";
    case Action::readyForConfirmation: return "ipoActionReadyForConfirmation";
    case Action::confirmFromStore: return "ipoActionConfirmFromStore";
    case Action::readyToSend: return "ipoActionReadyToSend";
    case Action::confirmArrivalAtStore: return "ipoActionConfirmArrivalAtStore";
    case Action::receiveItemsToWarehouse: return "ipoActionReceiveItemsToWarehouse";
    case Action::addNote: return "ipoActionAddNote";
    case Action::editNote: return "ipoActionEditNote";
    case Action::downloadPdf: return "ipoActionDownloadPdf";
    case Action::printPdf: return "ipoActionPrintPdf";
    case Action::printLabels: return "ipoActionPrintLabels";
    case Action::cancel: return "ipoActionCancel";
    case Action::delete_: return "ipoActionDelete";
    }
    return "ipoAction";
}

struct StepInfo {
    Status status;
    QString text;
    char32_t icon;
};

QList<StepInfo> steps() {
    const AppLocalizations &t = AppLocalizations::current();
    return {{Status::new_, t.internalPurchaseOrderProgressStepTextAddProducts(), 0xE03B},
            {Status::readyForConfirmation, t.internalPurchaseOrderProgressStepTextWaitingForConfirmation(), 0xE88B},
            {Status::preparingForShipment, t.internalPurchaseOrderProgressStepTextConfirmQuantitySent(), 0xE1A1},
            {Status::inTransit, t.internalPurchaseOrderProgressStepTextWaitingForDelivery(), 0xE558},
            {Status::arrived, t.internalPurchaseOrderProgressStepTextControlDelivery(), 0xEA77},
            {Status::complete, t.internalPurchaseOrderProgressStepTextReceived(), 0xE876}};
}

GlobalStepperWidget *progressStepper(Status status) {
    QList<GlobalStepperStepItem> items;
    int active = -1;
    const QList<StepInfo> all = steps();
    for (qsizetype i = 0; i < all.size(); ++i) {
        items << GlobalStepperStepItem{all[i].icon, label(all[i].status), all[i].text};
        if (all[i].status == status) active = int(i);
    }
    auto *stepper = new GlobalStepperWidget(active, items);
    stepper->setObjectName(QStringLiteral("InternalPurchaseOrderOpenProgressStepperWidget"));
    return stepper;
}

QLabel *plainLabel(const QString &text, const char *name = nullptr) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (name) label->setObjectName(QString::fromLatin1(name));
    return label;
}

// "From"/"To", the store's name, its address (or the placeholder) and postal code with city.
QWidget *storeInfo(const QString &caption, const Store &store, const char *name) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *box = new QWidget;
    box->setObjectName(QString::fromLatin1(name));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *title = new QLabel(caption.toHtmlEscaped() + QStringLiteral(" <b>") + store.name.toHtmlEscaped() +
                             QStringLiteral("</b>"));
    title->setTextFormat(Qt::RichText);
    title->setObjectName(QStringLiteral("storeName"));
    column->addWidget(title);
    QLabel *address = plainLabel(store.address.isEmpty() ? t.addressMissingPlaceholder() : store.address, "storeAddress");
    if (store.address.isEmpty()) address->setStyleSheet(QStringLiteral("color: #8a8a8a;"));
    column->addWidget(address);
    column->addWidget(plainLabel(store.postalCode + u' ' + store.city, "storeCity"));
    return box;
}

void scrollRowsToTop(InternalPurchaseOrderOpenItemsTableWidget *table) {
    if (!table || !table->table() || !table->table()->scrollView()) return;
    if (QScrollArea *area = table->table()->scrollView()->scrollArea()) area->verticalScrollBar()->setValue(0);
}

// The listener of the dialog: banners, the overlay, closing, scrolling and the search focus.
class PurchaseOrderFormCubitListener final : public QObject {
public:
    PurchaseOrderFormCubitListener(InternalPurchaseOrderOpenDialog *dialog) : QObject(dialog), dialog_(dialog) {}
    ~PurchaseOrderFormCubitListener() override { setOverlay(false); }

    void onState(const State &previous, const State &s) {
        const AppLocalizations &t = AppLocalizations::current();
        if (const std::optional<QString> error = s.actionError()) GlobalBanner::showErrorBanner(*error);
        setOverlay(s.updateGeneralDataState.isInProgress() || s.updateStatusState.isInProgress() ||
                   s.downloadOrderAsPdfState.isInProgress() || s.printOrderAsPdfState.isInProgress() ||
                   s.deleteOrderState.isInProgress());
        const std::optional<InternalPurchaseOrder> &order = s.order.data ? s.order.data : previous.order.data;
        const QString number = order ? order->internalPurchaseOrderNumber : QString();
        bool close = false;
        if (!(previous.updateGeneralDataState == s.updateGeneralDataState)) {
            if (s.updateGeneralDataState.isComplete())
                GlobalBanner::showSuccessBanner(t.internalPurchaseOrderWasUpdated(number));
            else if (s.updateGeneralDataState.isError())
                GlobalBanner::showErrorBanner(ipoErrorText(s.updateGeneralDataState.error));
        }
        bool focusRowsLater = false;
        if (!(previous.updateStatusState == s.updateStatusState)) {
            if (s.updateStatusState.isComplete() && s.updateStatusState.data) {
                const Status status = *s.updateStatusState.data;
                GlobalBanner::showSuccessBanner(t.internalPurchaseOrderStatusWasChanged(number, label(status)));
                if (status == Status::preparingForShipment) focusRowsLater = true;
                else if (status != Status::arrived) close = true;
            } else if (s.updateStatusState.isError()) {
                GlobalBanner::showErrorBanner(ipoErrorText(s.updateStatusState.error));
            }
        }
        if (!(previous.downloadOrderAsPdfState == s.downloadOrderAsPdfState) && s.downloadOrderAsPdfState.isComplete())
            GlobalBanner::showSuccessBanner(t.fileWasDownloaded(s.downloadOrderAsPdfState.data.value_or(QString())));
        if (!(previous.printOrderAsPdfState == s.printOrderAsPdfState) && s.printOrderAsPdfState.isError())
            GlobalBanner::showErrorBanner(ipoErrorText(s.printOrderAsPdfState.error));
        if (!(previous.deleteOrderState == s.deleteOrderState)) {
            if (s.deleteOrderState.isComplete()) {
                GlobalBanner::showSuccessBanner(t.internalPurchaseOrderWasDeleted(number));
                close = true;
            } else if (s.deleteOrderState.isError()) {
                GlobalBanner::showErrorBanner(ipoErrorText(s.deleteOrderState.error));
            }
        }
        if (close) {
            setOverlay(false);
            dialog_->closeWithResult();
            return;
        }
        if (focusRowsLater) {
            // After the view of the new status is built: its rows take the focus.
            QPointer<InternalPurchaseOrderOpenDialog> dialog = dialog_;
            QMetaObject::invokeMethod(
                dialog_,
                [dialog] {
                    if (dialog) dialog->focusRows(20);
                },
                Qt::QueuedConnection);
        }
        if (previous.order.data && s.order.data && s.order.data->items.size() > previous.order.data->items.size()) {
            scrollRowsToTop(dialog_->itemsTable());
        }
        if (s.order.data && s.order.data->items.isEmpty() && dialog_->searchField())
            dialog_->searchField()->setFocus(Qt::OtherFocusReason);
    }

private:
    void setOverlay(bool busy) {
        if (busy == overlayShown_ || !dialog_) return;
        GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog_);
        if (!overlay) return;
        overlayShown_ = busy;
        busy ? overlay->show() : overlay->hide();
    }

    QPointer<InternalPurchaseOrderOpenDialog> dialog_;
    bool overlayShown_ = false;
};

bool hasLabelPrinter(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    return (scope ? scope->deviceManager() : DeviceManager::instance()).deviceInfo().hasProductLabelPrinter();
}

} // namespace

// ---- the action dialog

QString InternalPurchaseOrderOpenExitDialog::labelOf(Action action) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (action) {
    case Action::saveAndClose: return t.saveAndClose();
    case Action::readyForConfirmation: return t.internalPurchaseOrderActionDialogReadyForConfirmationLabel();
    case Action::confirmFromStore: return t.internalPurchaseOrderActionDialogConfirmFromStoreLabel();
    case Action::readyToSend: return t.internalPurchaseOrderActionDialogReadyToSendLabel();
    case Action::confirmArrivalAtStore: return t.internalPurchaseOrderActionDialogConfirmArrivalAtStoreLabel();
    case Action::receiveItemsToWarehouse: return t.internalPurchaseOrderActionDialogReceiveItemsToWarehouseLabel();
    case Action::addNote: return t.internalPurchaseOrderActionDialogAddNoteLabel();
    case Action::editNote: return t.internalPurchaseOrderActionDialogEditNoteLabel();
    case Action::downloadPdf: return t.downloadPdf();
    case Action::printPdf: return t.printPdf();
    case Action::printLabels: return t.printLabels();
    case Action::cancel: return t.internalPurchaseOrderActionDialogCancelLabel();
    case Action::delete_: return t.deletee();
    }
    return {};
}

QList<InternalPurchaseOrderOpenExitDialog::Entry> InternalPurchaseOrderOpenExitDialog::entries(const State &state,
                                                                                              bool labelPrinter) {
    QList<Entry> out;
    if (!state.order.data) return out;
    const InternalPurchaseOrder &order = *state.order.data;
    const auto allowed = [&](Status status) { return order.allowedStatuses.contains(status); };
    out << Entry{Action::saveAndClose};
    if (allowed(Status::readyForConfirmation)) out << Entry{Action::readyForConfirmation, order.items.isEmpty()};
    if (allowed(Status::preparingForShipment)) out << Entry{Action::confirmFromStore};
    if (allowed(Status::inTransit)) out << Entry{Action::readyToSend, state.itemsWithSendQuantity().isEmpty()};
    if (allowed(Status::arrived)) out << Entry{Action::confirmArrivalAtStore};
    if (allowed(Status::complete)) out << Entry{Action::receiveItemsToWarehouse};
    out << Entry{order.note.isEmpty() ? Action::addNote : Action::editNote};
    if (!order.items.isEmpty()) out << Entry{Action::downloadPdf} << Entry{Action::printPdf};
    out << Entry{Action::printLabels, !labelPrinter};
    if (order.status == Status::new_) out << Entry{Action::delete_};
    else if (allowed(Status::cancelled)) out << Entry{Action::cancel};
    return out;
}

QCoro::Task<std::optional<Action>> InternalPurchaseOrderOpenExitDialog::open(QWidget *from, QList<Entry> entries) {
    auto dialog = std::make_shared<QPointer<GlobalDialog>>();
    QList<QWidget *> tiles;
    bool first = true;
    for (const Entry &entry : entries) {
        GlobalListTileArgs args;
        args.autofocus = first && !entry.disabled;
        if (!entry.disabled) first = false;
        args.disabled = entry.disabled;
        args.icon = actionIcon(entry.action);
        args.title = labelOf(entry.action);
        if (entry.action == Action::cancel || entry.action == Action::delete_) args.color = QColor::fromRgba(redAction);
        if (entry.action == Action::printLabels && entry.disabled)
            args.disabledNote = AppLocalizations::current().noLabelPrinterConnected();
        const Action action = entry.action;
        args.onTap = [dialog, action] {
            if (*dialog)
                if (Route *route = (*dialog)->route()) route->pop(std::any(action));
        };
        auto *tile = new GlobalListTileWidget(std::move(args));
        tile->setObjectName(QString::fromLatin1(actionName(entry.action)));
        tiles << tile;
    }
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().choose();
    args.canClose = true;
    args.child = new GlobalKeyboardTraversalListWidget(
        tiles, {.gap = 12, .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
                .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *frame = new GlobalDialog(std::move(args));
    frame->setObjectName(QString::fromLatin1(routeName));
    *dialog = frame;
    co_return co_await GlobalDialog::open<Action>(from, frame, QString::fromLatin1(routeName));
}

QCoro::Task<> openInternalPurchaseOrderOpenExitDialog(QWidget *from) {
    QPointer<InternalPurchaseOrderOpenDialog> dialog = InternalPurchaseOrderOpenDialog::of(from);
    if (!dialog) co_return;
    InternalPurchaseOrderOpenFormCubit *cubit = dialog->cubit();
    const State state = cubit->state();
    if (!state.order.data || !state.fromStore.data || !state.toStore.data) co_return;
    const InternalPurchaseOrder order = *state.order.data;
    const QList<InternalPurchaseOrderOpenExitDialog::Entry> entries =
        InternalPurchaseOrderOpenExitDialog::entries(state, hasLabelPrinter(dialog));
    const std::optional<Action> chosen = co_await InternalPurchaseOrderOpenExitDialog::open(dialog, entries);
    if (!dialog || !chosen) co_return;
    // A holder that moved on to another order in the meantime takes no step meant for this one.
    const auto sameOrder = [&] {
        return dialog && dialog->cubit()->state().order.data &&
               dialog->cubit()->state().order.data->internalPurchaseOrderUid == order.internalPurchaseOrderUid;
    };
    if (!sameOrder()) co_return;
    switch (*chosen) {
    case Action::saveAndClose: dialog->closeWithResult(); break;
    case Action::readyForConfirmation: {
        const auto answer = co_await InternalPurchaseOrderOpenConfirmReadyForConfirmationDialog::open(
            dialog, *state.fromStore.data, order, *state.toStore.data);
        if (sameOrder() && answer && answer->confirmed) co_await cubit->onSetStatusToReadyForConfirmation();
        break;
    }
    case Action::confirmFromStore: co_await cubit->onSetStatusToConfirmedByStore(); break;
    case Action::readyToSend: {
        QList<InternalPurchaseOrderItemWithWarehouse> lines;
        for (const InternalPurchaseOrderItem &item : state.itemsWithSendQuantity())
            lines << InternalPurchaseOrderItemWithWarehouse{item, state.itemShipFromWarehouse(item)};
        const auto answer = co_await InternalPurchaseOrderConfirmSetInTransitDialog::open(dialog, lines);
        if (sameOrder() && answer) co_await cubit->onSetStatusToInTransit(answer->trackingNumber);
        break;
    }
    case Action::confirmArrivalAtStore: co_await cubit->onSetStatusToArrived(); break;
    case Action::receiveItemsToWarehouse: {
        const std::optional<QString> warehouse =
            co_await InternalPurchaseOrderOpenSelectReceiveWarehouseDialog::open(dialog, *state.toStore.data);
        if (sameOrder() && warehouse) co_await cubit->onSetStatusToReceived(*warehouse);
        break;
    }
    case Action::addNote:
    case Action::editNote: {
        const std::optional<QString> note = co_await InternalPurchaseOrderOpenNoteDialog::open(dialog, order.note);
        if (sameOrder() && note) co_await cubit->onUpdateOrderNote(*note);
        break;
    }
    case Action::downloadPdf: co_await cubit->onDownloadOrderAsPdf(); break;
    case Action::printPdf: co_await cubit->onPrintOrderAsPdf(); break;
    case Action::printLabels: {
        QList<LabelPrintProduct> products;
        for (const InternalPurchaseOrderItem &item : order.items)
            products << LabelPrintProduct::fromInternalPurchaseOrderItem(item);
        co_await ProductLabelPrintDialog::open(dialog, products);
        break;
    }
    case Action::cancel: {
        GlobalConfirmDialogOpenArgs args;
        args.title = AppLocalizations::current().internalPurchaseOrderActionDialogCancelLabel();
        args.bodyText = AppLocalizations::current().internalPurchaseOrderCancelDialogBodyText();
        const std::optional<bool> confirmed =
            co_await GlobalConfirmDialog::open(dialog, GlobalConfirmDialogType::cancel, std::move(args));
        if (sameOrder() && confirmed.value_or(false)) co_await cubit->onSetToCancelled();
        break;
    }
    case Action::delete_: co_await cubit->onDelete(); break;
    }
}

// ---- the dialog

namespace {

GlobalDialogArgs ipoFrameArgs(QWidget *header, std::function<void()> onClose) {
    GlobalDialogArgs args;
    args.header = header;
    args.fullWidth = true;
    args.expanded = true;
    args.canClose = true;
    args.onClose = std::move(onClose);
    args.child = new QWidget;
    return args;
}

QWidget *ipoHeader() {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("InternalPurchaseOrderOpenDialogHeaderWidget"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *title = new QLabel;
    title->setTextFormat(Qt::RichText);
    title->setObjectName(QStringLiteral("ipoHeaderTitle"));
    row->addWidget(title);
    row->addStretch(1);
    return box;
}

} // namespace

InternalPurchaseOrderOpenDialog::InternalPurchaseOrderOpenDialog(InternalPurchaseOrderOpenFormCubit *cubit,
                                                                 Store fromStore, QString orderUid, Store toStore,
                                                                 QWidget *parent)
    : GlobalDialog(ipoFrameArgs(ipoHeader(), [this] { onCloseRequest(); }), parent), cubit_(cubit) {
    setObjectName(QString::fromLatin1(routeName));
    header_ = findChild<QWidget *>(QStringLiteral("InternalPurchaseOrderOpenDialogHeaderWidget"));
    title_ = header_->findChild<QLabel *>(QStringLiteral("ipoHeaderTitle"));
    cubit_->setParent(this);
    slot_ = body();
    auto *layout = new QVBoxLayout(slot_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *listener = new PurchaseOrderFormCubitListener(this);
    listener_ = listener;
    cubit_->listen(this, [this, listener](const State &previous, const State &state) {
        onState(previous, state);
        listener->onState(previous, state);
    });
    rebuild();
    cubit_->onInit(std::move(fromStore), std::move(orderUid), std::move(toStore));
}

InternalPurchaseOrderOpenDialog::~InternalPurchaseOrderOpenDialog() {
    delete listener_;
    listener_ = nullptr;
    cubit_->close();
}

InternalPurchaseOrderOpenDialog *InternalPurchaseOrderOpenDialog::of(QWidget *w) {
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *dialog = qobject_cast<InternalPurchaseOrderOpenDialog *>(p)) return dialog;
    return nullptr;
}

InternalPurchaseOrderOpenDialog::Key InternalPurchaseOrderOpenDialog::keyOf() const {
    const State &s = cubit_->state();
    Key key;
    key.failed = !s.order.data && s.order.isError();
    key.loaded = s.order.data.has_value();
    if (s.order.data) key.status = s.order.data->status;
    return key;
}

void InternalPurchaseOrderOpenDialog::onState(const State &, const State &) {
    updateHeader();
    updateInfo();
    if (rebuildPending_ || shownKey_ == keyOf()) return;
    rebuildPending_ = true;
    // After the listeners of the view shown now have seen the state.
    QMetaObject::invokeMethod(
        this,
        [this] {
            rebuildPending_ = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

void InternalPurchaseOrderOpenDialog::rebuild() {
    const Key key = keyOf();
    if (shownKey_ == key) return;
    shownKey_ = key;
    const AppLocalizations &t = AppLocalizations::current();
    updateHeader();
    if (key.failed) {
        // Without the frame's order there is no action dialog: Close is the way out.
        auto *error = new GlobalErrorWidget({.message = ipoErrorText(cubit_->state().order.error),
                                             .actions = {{.label = t.close(), .onPressed = [this] { closeWithResult(); }}},
                                             .showIcon = true});
        error->setObjectName(QStringLiteral("ipoError"));
        showView(View::error, error);
        if (!error->buttons().isEmpty()) error->buttons().first()->setFocus(Qt::OtherFocusReason);
    } else if (!key.loaded) {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setAlignment(Qt::AlignCenter);
        auto *indicator = new GlobalWorkingIndicatorWidget(20);
        indicator->setObjectName(QStringLiteral("ipoLoadingIndicator"));
        column->addWidget(indicator, 0, Qt::AlignCenter);
        showView(View::loading, box);
    } else {
        showView(View::order, orderView());
        updateInfo();
        const State &s = cubit_->state();
        if (!focusedOnce_) {
            focusedOnce_ = true;
            if (s.order.data->items.isEmpty() && search_) search_->setFocus(Qt::OtherFocusReason);
            else if (s.canEditItems()) focusRows();
            else content_->setFocus(Qt::OtherFocusReason);
        } else if (s.order.data->items.isEmpty() && search_) {
            search_->setFocus(Qt::OtherFocusReason);
        } else if (!QApplication::focusWidget() || !isAncestorOf(QApplication::focusWidget())) {
            if (s.canEditItems()) focusRows();
            else content_->setFocus(Qt::OtherFocusReason);
        }
    }
}

QWidget *InternalPurchaseOrderOpenDialog::orderView() {
    const AppLocalizations &t = AppLocalizations::current();
    const State &s = cubit_->state();
    const InternalPurchaseOrder &order = *s.order.data;
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("ipoOrderView"));
    view->setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (order.status != Status::cancelled) {
        stepper_ = progressStepper(order.status);
        column->addWidget(stepper_);
        column->addSpacing(4);
    }

    // Info row: both stores, the creator, modifier and note, and Continue.
    auto *info = new QWidget;
    info->setObjectName(QStringLiteral("InternalPurchaseOrderOpenDialogInfoRowWidget"));
    infoRow_ = info;
    auto *row = new QHBoxLayout(info);
    row->setContentsMargins(0, 0, 0, 0);
    auto *stores = new QHBoxLayout;
    stores->addWidget(storeInfo(t.from(), s.fromStore.data.value_or(Store{}), "ipoFromStore"), 1);
    stores->addWidget(plainLabel(QString(QChar(0x2192)), "ipoArrow"));
    stores->addWidget(storeInfo(t.to(), s.toStore.data.value_or(Store{}), "ipoToStore"), 1);
    row->addLayout(stores, 1);
    auto *keys = new QVBoxLayout;
    created_ = plainLabel({}, "ipoCreated");
    modified_ = plainLabel({}, "ipoModified");
    note_ = plainLabel({}, "ipoNote");
    note_->setWordWrap(true);
    note_->setMaximumHeight(note_->fontMetrics().lineSpacing() * 2 + 2);
    keys->addWidget(created_);
    keys->addWidget(modified_);
    keys->addWidget(note_);
    row->addLayout(keys, 1);
    QPointer<InternalPurchaseOrderOpenDialog> self(this);
    GlobalButtonArgs continueArgs;
    continueArgs.label = t.continuee();
    continueArgs.shortcutHint = QStringLiteral("Esc");
    continueArgs.onPressed = [self] {
        if (self) openInternalPurchaseOrderOpenExitDialog(self);
    };
    auto *continueButton = new GlobalButtonPrimary(std::move(continueArgs));
    continueButton->setObjectName(QStringLiteral("ipoContinueButton"));
    row->addWidget(continueButton, 0, Qt::AlignVCenter);
    KeyRouter::instance().bind(info, {Qt::Key_Down}, [self] {
        if (!self || !self->table_ || self->table_->rows().isEmpty()) return KeyResult::ignored;
        self->focusRows();
        return KeyResult::handled;
    });
    column->addWidget(info);
    column->addSpacing(20);

    search_ = nullptr;
    AppScope *scope = AppScope::of(this);
    if (s.canDeleteOrderItem() && scope) {
        auto *form = new InternalPurchaseOrderOpenAddProductFormTableWidget(*cubit_, scope->repositories().productRepository());
        search_ = form->table()->searchLineEdit();
        KeyRouter::instance().bind(search_, {Qt::Key_Down}, [self] {
            if (!self || !self->table_ || self->table_->rows().isEmpty()) return KeyResult::ignored;
            scrollRowsToTop(self->table_);
            self->focusRows();
            return KeyResult::handled;
        });
        column->addWidget(form);
        column->addSpacing(36);
    }
    table_ = new InternalPurchaseOrderOpenItemsTableWidget(*cubit_, search_);
    column->addWidget(table_, 1);
    return view;
}

void InternalPurchaseOrderOpenDialog::updateHeader() {
    const AppLocalizations &t = AppLocalizations::current();
    const State &s = cubit_->state();
    if (!s.order.data) {
        title_->clear();
        return;
    }
    const auto bold = [](const QString &text) { return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>"); };
    // The catalogue's text with its three values in semi-bold; the rest escaped.
    const QString a = QStringLiteral("\x01"), b = QStringLiteral("\x02"), c = QStringLiteral("\x03");
    QString text = t.internalPurchaseOrderOpenDialogHeaderTitle(a, b, c).toHtmlEscaped();
    text.replace(a, bold(s.order.data->internalPurchaseOrderNumber))
        .replace(b, bold(s.fromStore.data ? s.fromStore.data->name : QString()))
        .replace(c, bold(s.toStore.data ? s.toStore.data->name : QString()));
    title_->setText(text);
    const bool cancelled = s.order.data->status == Status::cancelled;
    if (cancelled && !chip_) {
        QLabel *chipText = plainLabel(t.internalPurchaseOrderStatusCancelledEnumLabel(), "ipoCancelledChipText");
        QPalette p = chipText->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgba(cancelledText));
        chipText->setPalette(p);
        chip_ = new GlobalChipWidget({.backgroundColor = QColor::fromRgba(cancelledFill), .child = chipText});
        chip_->setObjectName(QStringLiteral("ipoCancelledChip"));
        static_cast<QHBoxLayout *>(header_->layout())->insertWidget(1, chip_);
    } else if (!cancelled && chip_) {
        delete chip_.data();
    }
}

void InternalPurchaseOrderOpenDialog::updateInfo() {
    const State &s = cubit_->state();
    if (!s.order.data || !created_) return;
    const AppLocalizations &t = AppLocalizations::current();
    const InternalPurchaseOrder &o = *s.order.data;
    created_->setText(t.createdBy() + QStringLiteral(": ") + o.createdBy + QStringLiteral(" - ") +
                      formatDateTime(o.createdAt));
    modified_->setText(t.lastModifiedBy() + QStringLiteral(": ") + o.lastModifiedBy + QStringLiteral(" - ") +
                       formatDateTime(o.lastModifiedAt));
    const QString note = t.note() + QStringLiteral(": ") + o.note;
    note_->setText(note_->fontMetrics().elidedText(note, Qt::ElideRight, qMax(200, note_->width()) * 2));
}

void InternalPurchaseOrderOpenDialog::showView(View view, QWidget *content) {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    if (view != View::order) {
        table_ = nullptr;
        search_ = nullptr;
    }
    view_ = view;
    content_ = content;
    slot_->layout()->addWidget(content);
    content->show();
    if (Route *r = route()) r->relayout();
}

void InternalPurchaseOrderOpenDialog::focusRows(int msDelay) {
    if (!table_ || table_->rows().isEmpty()) return;
    FocusNode *node = table_->rows().first()->rowFocusNode();
    if (!node) return;
    if (msDelay > 0) node->requestFocusDelayed(msDelay);
    else node->requestFocus();
}

void InternalPurchaseOrderOpenDialog::onCloseRequest() {
    if (view_ == View::error) {
        closeWithResult();
        return;
    }
    if (view_ == View::order) openInternalPurchaseOrderOpenExitDialog(this);
}

void InternalPurchaseOrderOpenDialog::closeWithResult() {
    Route *r = route();
    if (!r || !r->isPending()) return;
    r->pop(std::any(InternalPurchaseOrderOpenDialogResult{true}));
}

QCoro::Task<std::optional<InternalPurchaseOrderOpenDialogResult>>
InternalPurchaseOrderOpenDialog::open(QWidget *from, Store fromStore, InternalPurchaseOrder order, Store toStore) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    const DeviceContext *device = DeviceContext::current();
    auto *cubit = new InternalPurchaseOrderOpenFormCubit(r.internalPurchaseRepository(),
                                                         device ? device->organizationUid() : QString(),
                                                         r.stockRepository(), UserManager::instance().user(),
                                                         r.warehouseRepository());
    auto *dialog = new InternalPurchaseOrderOpenDialog(cubit, std::move(fromStore), order.internalPurchaseOrderUid,
                                                       std::move(toStore));
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName), false);
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<InternalPurchaseOrderOpenDialogResult>(route);
}

InternalPurchaseOrderServicesImpl::InternalPurchaseOrderServicesImpl() { registerInternalPurchaseOrderOpenDialogView(); }

QCoro::Task<> InternalPurchaseOrderServicesImpl::openInternalPurchaseOrderDialog(QWidget *from, Store sendingStore,
                                                                                 InternalPurchaseOrder order,
                                                                                 Store receivingStore) {
    co_await InternalPurchaseOrderOpenDialog::open(from, std::move(sendingStore), std::move(order),
                                                   std::move(receivingStore));
}

void registerInternalPurchaseOrderOpenDialogView() {
    AppViewRegistry::instance().registerDialog(
        QString::fromLatin1(InternalPurchaseOrderOpenDialog::routeName),
        [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            InternalPurchaseOrder order;
            order.internalPurchaseOrderUid = args.value(QStringLiteral("internalPurchaseOrderUid")).toString();
            Store sending;
            sending.storeUid = args.value(QStringLiteral("sendingStoreUid")).toString();
            Store receiving;
            receiving.storeUid = args.value(QStringLiteral("receivingStoreUid")).toString();
            co_await InternalPurchaseOrderOpenDialog::open(from, std::move(sending), std::move(order),
                                                           std::move(receiving));
        });
}

} // namespace palvik
