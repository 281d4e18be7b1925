// The receivement history dialog: the paged list of one line's receivements and its rows.
#include "features/purchase_orders/receivement/history/purchase_order_receivement_history_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_touch_user_initials_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_body.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "data/repository/warehouse_repository.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/receivement/history/receivement_history_cubit.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr QRgb lightBlue = 0xFFE3F2FD;
constexpr QRgb lightAmber = 0xFFFFF8E1;
constexpr char32_t chatIcon = 0xE0B7;

using SimpleRichTextX::normal;
using SimpleRichTextX::semiBold;

int screenWidth(const QWidget *w) {
    if (const QWidget *top = w ? w->window() : nullptr) return top->width();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 1280;
}

// A rounded box at most half the window wide, its text on at most three lines.
QWidget *contentBox(const QColor &background, QWidget *leading, const QString &text, const QString &name, int maxWidth) {
    auto *box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 6px; }").arg(name, background.name(QColor::HexArgb)));
    box->setMaximumWidth(maxWidth);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    row->addWidget(leading, 0, Qt::AlignTop);
    RichTextBuilder body{.spans = {normal(text)}, .style = currentTextTheme().bodyMedium, .maxLines = 3};
    QLabel *label = body.build();
    label->setObjectName(QStringLiteral("contentBoxText"));
    row->addWidget(label, 1);
    return box;
}

QWidget *snBadge() {
    QLabel *badge = plainLabel(QStringLiteral("sn"), currentTextTheme().bodySmall.withWeight(600));
    badge->setObjectName(QStringLiteral("snBadge"));
    badge->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 4px; padding: 0 4px; }")
                             .arg(currentColorTheme().mainText.name()));
    return badge;
}

} // namespace

ReceivementHistoryItemBody::ReceivementHistoryItemBody(QString storeUid, Receivement receivement,
                                                       QList<ReceivementItem> lines, WarehouseRepository &warehouses,
                                                       QWidget *parent)
    : QWidget(parent), receivement_(std::move(receivement)), lines_(std::move(lines)), warehouses_(warehouses) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const std::optional<QString> person = ReceivementHistory::receivedBy(receivement_, lines_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *badge = new GlobalTouchUserInitialsWidget(std::nullopt, person.value_or(QString()));
    badge->setObjectName(QStringLiteral("receivedByBadge"));
    badge->setFixedSize(40, 40);
    initials_ = badge->initials();
    row->addWidget(badge);

    warehouseSlot_ = new QWidget;
    auto *slot = new QHBoxLayout(warehouseSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->addWidget(new GlobalWorkingIndicatorWidget(16, Qt::AlignLeft | Qt::AlignVCenter));
    row->addWidget(warehouseSlot_, 2);

    RichTextBuilder cost{.spans = {normal(t.costPrice() + QStringLiteral(":")),
                                   semiBold(ReceivementHistory::costPrice(lines_).displayable())},
                         .style = text.bodyMedium};
    QLabel *costLabel = cost.build();
    costLabel->setObjectName(QStringLiteral("costPrice"));
    row->addWidget(costLabel, 1);
    RichTextBuilder total{.spans = {normal(t.total() + QStringLiteral(":")),
                                    semiBold(ReceivementHistory::total(lines_).displayable())},
                          .style = text.bodyMedium};
    QLabel *totalLabel = total.build();
    totalLabel->setObjectName(QStringLiteral("total"));
    row->addWidget(totalLabel, 1);

    QList<SimpleTextSpanItem> when{normal(t.purchaseOrderStatusReceivedLabel() + u' '),
                                   semiBold(DateTimeX::toUserFacedTime(receivement_.receivedAt))};
    if (person) when << semiBold(QStringLiteral(" - ") + *person);
    if (!receivement_.packingList.isEmpty()) when << normal(u'\n' + t.packageSlip() + u' ' + receivement_.packingList);
    RichTextBuilder whenText{.spans = when, .style = text.bodyMedium, .addSpaces = false};
    QLabel *whenLabel = whenText.build();
    whenLabel->setObjectName(QStringLiteral("receivedAt"));
    row->addWidget(whenLabel, 1);
    column->addLayout(row);

    const int maxWidth = screenWidth(parent) / 2;
    QStringList serials;
    bool anyNote = false;
    for (const ReceivementItem &l : lines_) {
        if (l.serialnumber && !l.serialnumber->isEmpty()) serials << *l.serialnumber;
        if (!l.note.isEmpty()) anyNote = true;
    }
    if (!serials.isEmpty())
        column->addWidget(contentBox(QColor::fromRgba(lightBlue), snBadge(), serials.join(QStringLiteral(", ")),
                                     QStringLiteral("serialnumbersBox"), maxWidth),
                          0, Qt::AlignLeft);
    // The first line's note, as the row shows one note.
    if (anyNote)
        column->addWidget(contentBox(QColor::fromRgba(lightAmber), iconLabel(chatIcon, 18, currentColorTheme().mainText),
                                     lines_.first().note, QStringLiteral("noteBox"), maxWidth),
                          0, Qt::AlignLeft);

    readWarehouse(std::move(storeUid), receivement_.warehouse.warehouseUid);
}

QString ReceivementHistoryItemBody::receivedText() const { return received_ ? labelPlainText(received_) : QString(); }

QString ReceivementHistoryItemBody::initials() const { return initials_; }

QCoro::Task<> ReceivementHistoryItemBody::readWarehouse(QString storeUid, QString warehouseUid) {
    QPointer self(this);
    WarehouseRepository &warehouses = warehouses_;
    std::optional<Warehouse> warehouse;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        warehouse = co_await warehouses.getWarehouse(storeUid, tenantUid, warehouseUid);
    } catch (...) {
        // The indicator stays: the row still tells the rest.
    }
    if (!self || !warehouse) co_return;
    const QString quantity = ReceivementHistory::receivedQuantityText(lines_);
    const QString text = AppLocalizations::current().purchaseOrderReceivementHistoryReceivedToWarehouse(quantity, warehouse->name);
    RichTextBuilder builder{.spans = SimpleRichTextX::emphasizing(text, {quantity, warehouse->name},
                                                                  [](const QString &s) { return semiBold(s); }),
                            .style = currentTextTheme().bodyMedium,
                            .addSpaces = false};
    QLabel *label = builder.build();
    label->setObjectName(QStringLiteral("receivedToWarehouse"));
    QLayout *slot = warehouseSlot_->layout();
    while (QLayoutItem *item = slot->takeAt(0)) {
        if (QWidget *w = item->widget()) w->deleteLater();
        delete item;
    }
    slot->addWidget(label);
    received_ = label;
}

QCoro::Task<> PurchaseOrderReceivementHistoryDialog::open(QWidget *from, const PurchaseOrderOpenCubit &purchaseOrderOpenCubit,
                                                          PurchaseOrderItem purchaseOrderItem) {
    const auto &loaded = purchaseOrderOpenCubit.state().purchaseOrder.data;
    if (!loaded) throw AppException(QStringLiteral("StateError"), QStringLiteral("No purchase order is loaded"));
    PurchaseOrder purchaseOrder = *loaded;
    co_await open(from, std::move(purchaseOrder), std::move(purchaseOrderItem));
}

QCoro::Task<> PurchaseOrderReceivementHistoryDialog::open(QWidget *from, PurchaseOrder purchaseOrder,
                                                          PurchaseOrderItem purchaseOrderItem) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    const AppLocalizations &t = AppLocalizations::current();
    auto *cubit = new ReceivementHistoryCubit(purchaseOrderItem.productUid, purchaseOrder.purchaseOrderUid,
                                              purchaseOrder.storeUid, r.receivementRepository());
    WarehouseRepository &warehouses = r.warehouseRepository();

    using Body = InfinitePaginationListViewBody<Receivement, NoFilter, ReceivementHistoryCubit>;
    Body::Args bodyArgs;
    bodyArgs.fetchFirstPageOnStart = true;
    bodyArgs.noItemsText = t.receivementHistoryDialogNoItemsFound();
    const QString storeUid = purchaseOrder.storeUid;
    const QString lineUid = purchaseOrderItem.purchaseOrderItemUid;
    bodyArgs.itemBuilder = [storeUid, lineUid, &warehouses](QWidget *context, const InfinitePaginationItemBuilderData<Receivement> &data) -> QWidget * {
        auto *body = new ReceivementHistoryItemBody(storeUid, data.item, ReceivementHistory::linesOf(data.item, lineUid),
                                                    warehouses, context);
        GlobalListItemArgs row;
        row.child = body;
        row.onTap = [] {};
        auto *item = new GlobalListItem(std::move(row));
        item->setObjectName(QStringLiteral("receivementHistoryRow"));
        return item;
    };
    auto *list = new Body(cubit, std::move(bodyArgs));
    cubit->setParent(list);

    const QWidget *window = from ? from->window() : nullptr;
    const QSize area = window ? window->size() : QSize(1280, 960);
    RichTextBuilder title{.spans = {normal(t.receivementHistory() + QStringLiteral(":")), semiBold(purchaseOrderItem.productName)},
                          .style = currentTextTheme().titleMedium.withColor(currentColorTheme().headerForeground)};
    QLabel *header = title.build();
    header->setObjectName(QStringLiteral("receivementHistoryTitle"));

    GlobalDialogArgs args;
    args.header = header;
    args.width = int(area.width() * 0.85);
    args.height = int(area.height() * 0.7);
    args.child = list;
    auto *dialog = new GlobalDialog(std::move(args));
    dialog->setObjectName(QString::fromLatin1(routeName));
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
