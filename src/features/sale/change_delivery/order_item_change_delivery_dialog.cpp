// The change-delivery dialog, its not-saved report and its folded line lists.
#include "features/sale/change_delivery/order_item_change_delivery_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/sale/change_delivery/change_delivery_sections.h"
#include "features/sale/change_delivery/change_delivery_tasks.h"
#include "features/sale/change_delivery/change_delivery_tiles.h"
#include "features/sale/change_delivery/fra_warehouse_dropdown_widget.h"
#include "features/sale/change_delivery/order_item_change_delivery_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/change_delivery.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

// A scroll area that asks for as much height as its content wants.
class GrowingScrollArea final : public QScrollArea {
public:
    QSize sizeHint() const override {
        QSize hint = widget() ? widget()->sizeHint() : QSize();
        return {hint.width(), hint.height() + 2};
    }
    bool event(QEvent *event) override {
        if (event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::event(event);
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            if (Route *r = Route::of(this)) QTimer::singleShot(0, r, [r] { r->relayout(); });
        }
        return QScrollArea::eventFilter(watched, event);
    }
};

QString titleOf(const QList<OrderItem> &items) {
    if (items.size() == 1) return items.first().name;
    return AppLocalizations::current().changeDeliveryItemCount(int(items.size()));
}

GlobalDialogArgs dialogArgs(const QList<OrderItem> &items) {
    GlobalDialogArgs args;
    args.title = titleOf(items);
    args.width = 650;
    args.flexible = true;
    args.child = new QWidget;
    return args;
}

QWidget *lineRow(const OrderItem &item, QWidget *trailing = nullptr) {
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("line:") + item.orderItemUid);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(new GlobalListItemBodyOrderItemBasic(item, 40), 1);
    if (trailing) layout->addWidget(trailing);
    return row;
}

} // namespace

// --- folded line lists --------------------------------------------------------------------------

ChangeDeliveryFoldedLinesWidget::ChangeDeliveryFoldedLinesWidget(QWidget *header, QList<QWidget *> rows, QColor tint,
                                                                 QWidget *parent)
    : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("foldedLinesFrame"));
    if (tint.isValid()) {
        frame->setAttribute(Qt::WA_StyledBackground);
        frame->setStyleSheet(QStringLiteral("#foldedLinesFrame { background: %1; border-radius: 6px; }").arg(tint.name()));
    }
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    chevron_ = new QLabel;
    GlobalListTileArgs args;
    args.titleWidget = header;
    args.trailing = chevron_;
    args.dense = true;
    args.onTap = [this] { toggle(); };
    tile_ = new GlobalListTileWidget(args);
    inner->addWidget(tile_);
    list_ = new QWidget;
    auto *listLayout = new QVBoxLayout(list_);
    listLayout->setContentsMargins(16, 0, 16, 8);
    listLayout->setSpacing(0);
    for (QWidget *row : rows) listLayout->addWidget(row);
    list_->hide();
    inner->addWidget(list_);
    layout->addWidget(frame);
    setIcon(chevron_, Icons::chevronRight, 20, currentColorTheme().mainText);
}

void ChangeDeliveryFoldedLinesWidget::toggle() {
    expanded_ = !expanded_;
    list_->setVisible(expanded_);
    // A chevron down while open.
    setIcon(chevron_, expanded_ ? char32_t(0xE5CF) : Icons::chevronRight, 20, currentColorTheme().mainText);
}

namespace {

QWidget *excludedHeader(int count) {
    const ColorTheme &colors = currentColorTheme();
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel;
    setIcon(icon, Icons::infoOutline, 20, colors.infoDark);
    row->addWidget(icon);
    QLabel *text = plainLabel(AppLocalizations::current().changeDeliveryExcludedItems(count),
                              currentTextTheme().bodyMedium.withColor(colors.infoDark));
    text->setObjectName(QStringLiteral("excludedItemsText"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return header;
}

QList<QWidget *> excludedRows(const QList<std::pair<OrderItem, DeliveryNotAllowedReason>> &items) {
    const AppLocalizations &t = AppLocalizations::current();
    QList<QWidget *> rows;
    for (const auto &[item, reason] : items) {
        QLabel *why = plainLabel(reason == DeliveryNotAllowedReason::freight ? t.itemFlowNotAllowedReasonFreight()
                                                                             : t.itemFlowNotAllowedReasonNotDeliverable(),
                                 currentTextTheme().bodyMedium.withColor(currentColorTheme().infoDark));
        why->setObjectName(QStringLiteral("excludedReason"));
        rows << lineRow(item, why);
    }
    return rows;
}

QList<QWidget *> plainRows(const QList<OrderItem> &items) {
    QList<QWidget *> rows;
    for (const OrderItem &item : items) rows << lineRow(item);
    return rows;
}

QWidget *countHeader(int count) {
    QLabel *label = plainLabel(AppLocalizations::current().changeDeliveryItemCount(count),
                               currentTextTheme().bodyLarge.withWeight(700));
    label->setObjectName(QStringLiteral("orderItemsCount"));
    return label;
}

} // namespace

ExcludedItemsNoteWidget::ExcludedItemsNoteWidget(const QList<std::pair<OrderItem, DeliveryNotAllowedReason>> &items,
                                                 QWidget *parent)
    : ChangeDeliveryFoldedLinesWidget(excludedHeader(int(items.size())), excludedRows(items),
                                      currentColorTheme().infoBackground, parent) {
    setObjectName(QStringLiteral("ExcludedItemsNoteWidget"));
}

OrderItemsSectionWidget::OrderItemsSectionWidget(const QList<OrderItem> &items, QWidget *parent)
    : ChangeDeliveryFoldedLinesWidget(countHeader(int(items.size())), plainRows(items), QColor(), parent) {
    setObjectName(QStringLiteral("OrderItemsSectionWidget"));
}

// --- the dialog ---------------------------------------------------------------------------------

OrderItemChangeDeliveryDialog::OrderItemChangeDeliveryDialog(OrderItemChangeDeliveryDialogArgs args,
                                                             ChangeDeliveryRepositories repositories, QWidget *parent)
    : GlobalDialog(
          [&] {
              GlobalDialogArgs a = dialogArgs(args.orderItems);
              a.onClose = [this] { closeWithResultOnClose(); };
              return a;
          }(),
          parent) {
    setObjectName(QStringLiteral("OrderItemChangeDeliveryDialog"));
    OrderItemChangeDeliveryArgs holderArgs{args.deliveries, args.order, args.orderItems, args.storePickupDeliveries};
    cubit_ = new OrderItemChangeDeliveryCubit(std::move(holderArgs), repositories, this);

    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(16);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("changeDeliveryBody"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(16);
    if (args.orderItems.size() >= 2) column->addWidget(new OrderItemsSectionWidget(args.orderItems));
    if (!args.refused.isEmpty()) column->addWidget(new ExcludedItemsNoteWidget(args.refused));

    OrderItemChangeDeliveryCubit &cubit = *cubit_;
    itemSource_ = new ItemSourceSectionWidget(cubit);
    QPointer<ItemSourceSectionWidget> itemSource(itemSource_);
    auto *options = new DeliverOutOptionsSectionWidget(cubit, [itemSource]() -> QWidget * {
        return itemSource ? itemSource->warehouseButton() : nullptr;
    });
    sections_ << options << itemSource_ << new WarehouseSectionWidget(cubit);
    for (ChangeDeliverySection *s : std::as_const(sections_)) column->addWidget(s);
    fraWarehouse_ = new FraWarehouseDropdownWidget(cubit);
    column->addWidget(fraWarehouse_);
    auto *serials = new SerialnumberSectionWidget(cubit);
    auto *purchase = new PurchaseOrderSectionWidget(cubit);
    auto *address = new DeliverToAddressSectionWidget(cubit);
    auto *pickups = new StorePickupSectionWidget(cubit);
    auto *leaving = new LeavingDeliveriesSectionWidget(cubit);
    auto *sharedDataError = new SharedDataErrorSectionWidget(cubit);
    sections_ << serials << purchase << address << pickups << leaving << sharedDataError;
    for (QWidget *w : std::initializer_list<QWidget *>{serials, purchase, address, pickups, leaving, sharedDataError})
        column->addWidget(w);
    column->addStretch();

    auto *scroll = new GrowingScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    content->installEventFilter(scroll);
    outer->addWidget(scroll, 1);

    QPointer self(this);
    const auto submit = [self] {
        if (self) startUnawaited(self->onSubmit(), self);
    };
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit(submit, wide);
    submit_->setObjectName(QStringLiteral("changeDeliverySubmit"));
    outer->addWidget(submit_);
    new GlobalFormShortcuts(this, {.submit = submit});

    cubit_->listen(this, [this](const OrderItemChangeDeliveryState &previous, const OrderItemChangeDeliveryState &current) {
        onState(previous, current);
    });
    const OrderItemChangeDeliveryState &state = cubit_->state();
    onState(state, state);
}

OrderItemChangeDeliveryDialog::~OrderItemChangeDeliveryDialog() {
    setOverlay(false);
    // The tiles go before the widgets that show them.
    if (cubit_) cubit_->close();
}

QCoro::Task<std::optional<OrderItemChangeDeliveryResult>>
OrderItemChangeDeliveryDialog::open(QWidget *from, OrderItemChangeDeliveryDialogArgs args) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    Repositories &r = scope->repositories();
    ChangeDeliveryRepositories repositories{r.customerRepository(), r.deliveryRepository(), r.orderRepository(),
                                            r.productRepository(),  r.purchaseRepository(), r.stockRepository(),
                                            r.timeslotRepository(), r.warehouseRepository()};
    auto *dialog = new OrderItemChangeDeliveryDialog(std::move(args), repositories);
    co_return co_await GlobalDialog::open<OrderItemChangeDeliveryResult>(from, dialog, QString::fromLatin1(routeName));
}

void OrderItemChangeDeliveryDialog::onState(const OrderItemChangeDeliveryState &previous,
                                            const OrderItemChangeDeliveryState &current) {
    for (ChangeDeliverySection *s : std::as_const(sections_)) s->refresh(current);
    fraWarehouse_->setVisible(current.showWarehouseDropdown());
    submit_->setButtonDisabled(!current.canSubmit());
    if (!(previous.submission == current.submission)) onSubmissionChanged(current);
}

QCoro::Task<> OrderItemChangeDeliveryDialog::onSubmit() {
    if (submitting_) co_return;
    submitting_ = true;
    QPointer self(this);
    std::exception_ptr failure;
    try {
        co_await onSubmitChangeDelivery(this, *cubit_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) self->submitting_ = false;
    if (failure) std::rethrow_exception(failure);
}

void OrderItemChangeDeliveryDialog::setOverlay(bool shown) {
    if (shown == overlayShown_) return;
    overlayShown_ = shown;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) shown ? overlay->show() : overlay->hide();
}

void OrderItemChangeDeliveryDialog::onSubmissionChanged(const OrderItemChangeDeliveryState &state) {
    const ChangeDeliverySubmission &submission = state.submission;
    if (submission.isInProgress()) {
        setOverlay(true);
    } else if (submission.isComplete()) {
        setOverlay(false);
        const std::optional<OrderItemChangeDeliveryResult> result = submission.data;
        QPointer self(this);
        // Not inside the holder's emit: popping lets the dialog and its holder go.
        QTimer::singleShot(0, this, [self, result] {
            if (!self || !self->route()) return;
            if (result)
                self->route()->pop(*result);
            else
                self->route()->dismiss();
        });
    } else if (submission.isError()) {
        setOverlay(false);
        startUnawaited(reportNotSaved(submission.error.value_or(QList<ChangeDeliveryTaskResult>())), this);
    }
}

QCoro::Task<> OrderItemChangeDeliveryDialog::reportNotSaved(QList<ChangeDeliveryTaskResult> results) {
    QPointer self(this);
    co_await ChangeDeliveryNotSavedDialog::open(this, std::move(results));
    if (!self) co_return;
    co_await self->cubit_->onReloadAfterFailedSave();
}

void OrderItemChangeDeliveryDialog::closeWithResultOnClose() {
    Route *r = route();
    if (!r) return;
    const OrderItemChangeDeliveryState &state = cubit_->state();
    const std::optional<OrderItemChangeDeliveryResult> result =
        resultOnClose(state.hasSavedPartially, state.obtainedPurchaseOrder);
    if (result)
        r->pop(*result);
    else
        r->dismiss();
}

// --- the not-saved report -----------------------------------------------------------------------

namespace {

GlobalDialogArgs notSavedArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().changeDeliveryNotAllSavedTitle();
    args.width = 500;
    args.child = new QWidget;
    return args;
}

QString taskText(const ChangeDeliveryTask &task) {
    if (const auto *line = std::get_if<ChangeDeliveryItemTask>(&task))
        return AppLocalizations::current().changeDeliveryTaskUpdateItem(line->name);
    return changeDeliveryTaskLabel(task);
}

QWidget *resultRow(const ChangeDeliveryTaskResult &result, int index) {
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = currentTextTheme();
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("taskResult%1").arg(index));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    auto *icon = new QLabel;
    switch (result.status) {
    case ChangeDeliveryTaskStatus::done:
        icon->setObjectName(QStringLiteral("taskDone"));
        setIcon(icon, Icons::checkCircle, 22, colors.green);
        break;
    case ChangeDeliveryTaskStatus::failed:
        icon->setObjectName(QStringLiteral("taskFailed"));
        // A cross in a circle.
        setIcon(icon, char32_t(0xE5C9), 22, colors.error);
        break;
    case ChangeDeliveryTaskStatus::notRun:
        icon->setObjectName(QStringLiteral("taskNotRun"));
        // A horizontal bar.
        setIcon(icon, char32_t(0xE15B), 22, colors.secondaryText);
        break;
    }
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    const bool greyed = result.status == ChangeDeliveryTaskStatus::notRun;
    QLabel *label = plainLabel(taskText(result.task), greyed ? text.bodyLarge.withColor(colors.secondaryText)
                                                             : text.bodyLarge);
    label->setObjectName(QStringLiteral("taskText"));
    label->setWordWrap(true);
    column->addWidget(label);
    if (result.error) {
        QLabel *error = plainLabel(*result.error, text.bodyMedium.withColor(colors.error));
        error->setObjectName(QStringLiteral("taskError"));
        error->setWordWrap(true);
        column->addWidget(error);
    }
    layout->addWidget(texts, 1);
    return row;
}

} // namespace

ChangeDeliveryNotSavedDialog::ChangeDeliveryNotSavedDialog(QList<ChangeDeliveryTaskResult> results, QWidget *parent)
    : GlobalDialog(notSavedArgs(), parent) {
    setObjectName(QStringLiteral("ChangeDeliveryNotSavedDialog"));
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (qsizetype i = 0; i < results.size(); ++i) column->addWidget(resultRow(results[i], int(i)));
    GlobalButtonArgs close;
    close.label = AppLocalizations::current().changeDeliveryNotAllSavedCloseButtonLabel();
    close.expandWidth = true;
    close.autofocus = true;
    QPointer self(this);
    close.onPressed = [self] {
        if (self) self->requestClose();
    };
    close_ = new GlobalButtonPrimary(close);
    close_->setObjectName(QStringLiteral("notSavedClose"));
    column->addSpacing(8);
    column->addWidget(close_);
}

QCoro::Task<> ChangeDeliveryNotSavedDialog::open(QWidget *from, QList<ChangeDeliveryTaskResult> results) {
    auto *dialog = new ChangeDeliveryNotSavedDialog(std::move(results));
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName), false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
