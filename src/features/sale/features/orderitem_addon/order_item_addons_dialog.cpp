// The add-ons dialog: the three groups of tiles, the focus between them and the confirm button.
#include "features/sale/features/orderitem_addon/order_item_addons_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/keys/key_router.h"
#include "core/keys/scan_detector.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "core/ui/wrap/global_wrap_item_bodies.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "features/products/product_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>

namespace palvik {

namespace {

QLabel *heading(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// A row that scrolls sideways and that the mouse drags like a finger.
QScrollArea *sidewaysRow(QWidget *tiles) {
    auto *area = new QScrollArea;
    area->setWidget(tiles);
    tiles->setAutoFillBackground(false);
    area->setWidgetResizable(false);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(tiles->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height());
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    return area;
}

} // namespace

OrderItemAddonsDialog::OrderItemAddonsDialog(OrderItemAddonsCubit *cubit, QWidget *parent)
    : GlobalDialog(
          [] {
              GlobalDialogArgs frame;
              frame.title = AppLocalizations::current().addAddonsDialogTitle();
              frame.width = 720;
              frame.child = new QWidget;
              return frame;
          }(),
          parent),
      cubit_(cubit) {
    setObjectName(QStringLiteral("OrderItemAddonsDialog"));
    cubit_->setParent(this);
    new GlobalIgnoreScan(this);
    QPointer<OrderItemAddonsDialog> self(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(content_, 1);
    confirmRow_ = new QHBoxLayout;
    confirmRow_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(confirmRow_);
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->confirm();
        });
    cubit_->listen(this, [self](const OrderItemAddonsState &, const OrderItemAddonsState &) {
        if (self) self->rebuild();
    });
    rebuild();
}

QCoro::Task<std::optional<OrderItemAddonsDialogResult>> OrderItemAddonsDialog::open(QWidget *from, OrderItem line) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().order.data) co_return std::nullopt;
    const Order order = *scope->saleCubit().state().order.data;
    auto *cubit = new OrderItemAddonsCubit(scope->repositories().orderRepository(), order.storeUid, order.orderUid,
                                           std::move(line), scope->deviceManager().tenantUid());
    auto *dialog = new OrderItemAddonsDialog(cubit);
    startUnawaited(cubit->onInit(), dialog);
    co_return co_await GlobalDialog::open<OrderItemAddonsDialogResult>(from, dialog,
                                                                       QStringLiteral("OrderItemAddonsDialog"));
}

void OrderItemAddonsDialog::confirm() {
    if (Route *r = route()) r->pop(cubit_->state().selectionResult());
}

void OrderItemAddonsDialog::moveFocus(int group, int index) {
    if (group < 0 || group >= groups_.size() || groups_[group].isEmpty()) return;
    const QList<GlobalWrapItem *> &tiles = groups_[group];
    tiles[std::clamp(index, 0, int(tiles.size()) - 1)]->setFocus(Qt::TabFocusReason);
}

void OrderItemAddonsDialog::makeConfirm(int count, bool focus) {
    QPointer<OrderItemAddonsDialog> self(this);
    if (confirm_) {
        confirm_->hide();
        confirm_->deleteLater();
    }
    confirm_ = GlobalButtonPrimary::submit(
        [self] {
            if (self) self->confirm();
        },
        {.fixedWidth = confirmWidth}, AppLocalizations::current().confirm() + QStringLiteral(" (%1)").arg(count));
    confirm_->setObjectName(QStringLiteral("orderItemAddonsConfirm"));
    KeyRouter::instance().bind(confirm_, {Qt::Key_Up}, [self] {
        if (!self || self->groups_.isEmpty()) return KeyResult::ignored;
        self->moveFocus(int(self->groups_.size()) - 1, 0);
        return KeyResult::handled;
    });
    confirmRow_->addWidget(confirm_, 0, Qt::AlignHCenter);
    if (focus) confirm_->setFocus(Qt::OtherFocusReason);
}

void OrderItemAddonsDialog::rebuild() {
    const OrderItemAddonsState &state = cubit_->state();
    const AppLocalizations &l10n = AppLocalizations::current();

    // Where the focus was, so that it stays on the same tile when the tiles are made again.
    int focusedGroup = -1, focusedIndex = -1;
    for (int g = 0; g < groups_.size(); ++g)
        for (int i = 0; i < groups_[g].size(); ++i)
            if (groups_[g][i]->hasFocus()) focusedGroup = g, focusedIndex = i;
    makeConfirm(state.selectedProductsCount(), confirm_ && confirm_->hasFocus());
    const bool firstShow = shownStatus_ != state.availableAddons.status;
    shownStatus_ = state.availableAddons.status;

    if (view_) {
        view_->hide();
        view_->deleteLater();
    }
    groups_.clear();
    QPointer<OrderItemAddonsDialog> self(this);
    QWidget *view = nullptr;
    switch (state.availableAddons.status) {
    case AsyncStatus::idle:
    case AsyncStatus::inProgress:
        view = new GlobalWorkingIndicatorWidget;
        break;
    case AsyncStatus::error:
        view = GlobalErrorWidget::retry(
            [self] {
                if (self) startUnawaited(self->cubit_->onInit(), self);
            },
            l10n.somethingWentWrong(), state.availableAddons.error);
        break;
    case AsyncStatus::complete:
        if (!state.hasAnyAvailableAddons()) {
            auto *none = new QLabel(l10n.noneAvailable());
            none->setObjectName(QStringLiteral("orderItemAddonsNoneAvailable"));
            none->setTextFormat(Qt::PlainText);
            none->setAlignment(Qt::AlignCenter);
            view = none;
        } else {
            view = buildGroups(state);
        }
        break;
    }
    view_ = view;
    content_->addWidget(view);
    if (state.availableAddons.isComplete()) {
        if (focusedGroup >= 0) moveFocus(focusedGroup, focusedIndex);
        else if (firstShow)
            // Queued: a route being pushed focuses its first stop once its content shows.
            QMetaObject::invokeMethod(
                this,
                [self] {
                    if (!self) return;
                    if (self->groups_.isEmpty()) self->confirm_->setFocus(Qt::OtherFocusReason);
                    else self->moveFocus(0, 0);
                },
                Qt::QueuedConnection);
    }
    if (Route *r = route()) r->relayout();
}

QWidget *OrderItemAddonsDialog::buildGroups(const OrderItemAddonsState &state) {
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QPointer<OrderItemAddonsDialog> self(this);
    OrderItemAddonsCubit *cubit = cubit_;

    const auto addGroup = [&](const QString &title, const QList<OrderItemAddon> &addons, Group kind) {
        if (addons.isEmpty()) return;
        const int groupIndex = int(groups_.size());
        column->addWidget(heading(title));
        auto *tiles = new QWidget;
        auto *row = new QHBoxLayout(tiles);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        QList<GlobalWrapItem *> items;
        for (int i = 0; i < addons.size(); ++i) {
            const OrderItemAddon addon = addons[i];
            GlobalWrapItemArgs args;
            args.type = WrapItemTypeENUM::orderItemAddon;
            args.child = new GlobalWrapItemBodyOrderItemAddon(addon);
            args.selectionType = kind == Group::insurance ? SelectionTypeENUM::radio : SelectionTypeENUM::checkbox;
            args.selected = kind == Group::insurance   ? state.isInsuranceAddonSelected(addon)
                            : kind == Group::accessory ? state.isAccessoryAddonSelected(addon)
                                                       : state.isServiceAddonSelected(addon);
            args.onTap = [cubit, addon, kind] {
                if (kind == Group::insurance) cubit->onInsuranceSelected(addon);
                else if (kind == Group::accessory) cubit->onAccessorySelected(addon);
                else cubit->onServiceSelected(addon);
            };
            args.onOption = [self, uid = addon.productUid] {
                if (self) startUnawaited(ProductServices::get().openProductInfoDialog(self, uid), self);
            };
            auto *tile = new GlobalWrapItem(std::move(args));
            tile->setObjectName(QStringLiteral("orderItemAddonTile"));
            tile->setProperty("productUid", addon.productUid);
            const auto move = [self, groupIndex, i](int dg, int di) {
                return [self, groupIndex, i, dg, di] {
                    if (!self) return KeyResult::ignored;
                    if (dg == 0) {
                        const int to = i + di;
                        if (to < 0 || to >= self->groups_[groupIndex].size()) return KeyResult::handled;
                        self->moveFocus(groupIndex, to);
                    } else if (groupIndex + dg >= int(self->groups_.size())) {
                        self->confirm_->setFocus(Qt::TabFocusReason);
                    } else if (groupIndex + dg >= 0) {
                        self->moveFocus(groupIndex + dg, 0);
                    }
                    return KeyResult::handled;
                };
            };
            KeyRouter::instance().bind(tile, {Qt::Key_Left}, move(0, -1));
            KeyRouter::instance().bind(tile, {Qt::Key_Right}, move(0, 1));
            KeyRouter::instance().bind(tile, {Qt::Key_Up}, move(-1, 0));
            KeyRouter::instance().bind(tile, {Qt::Key_Down}, move(1, 0));
            row->addWidget(tile);
            items << tile;
        }
        column->addWidget(sidewaysRow(tiles));
        groups_ << items;
    };
    addGroup(l10n.insurance(), state.availableInsurances(), Group::insurance);
    addGroup(l10n.accessories(), state.availableAccessories(), Group::accessory);
    addGroup(l10n.service(), state.availableServices(), Group::service);
    column->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false); // setWidget turned it on
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(std::min(inner->sizeHint().height(), 520));
    return scroll;
}

} // namespace palvik
