// The order handling tiles.
#include "features/orders/order_handling_tiles/order_handling_tiles_widget.h"

// Complete types for the QPointer members of the headers below.
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_text_field_widget.h"

#include "app/app_cubit.h"
#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/text_theme.h"
#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "core/ui/wrap/global_wrap_item_bodies.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/orders/ui_functions/ready_made_order_searches.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/sale_state.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

const QColor OrderHandlingTileWidget::newColor = QColor::fromRgba(0xFFF78707);
const QColor OrderHandlingTileWidget::noneColor = QColor::fromRgba(0xFF089F3F);

QString OrderHandlingTileWidget::countText(std::optional<qint64> count, bool isNewCount) {
    if (!count) return QStringLiteral("\u2013");
    if (!isNewCount) return QString::number(*count);
    return AppLocalizations::current().newCount(int(*count), QString::number(*count));
}

OrderHandlingTileWidget::OrderHandlingTileWidget(const QString &title, std::optional<qint64> orderCount,
                                                 std::function<void()> onTap, FocusNode *focusNode, bool isNewCount,
                                                 QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OrderHandlingTileWidget"));
    const QColor colour = !orderCount ? currentColorTheme().mainText : *orderCount != 0 ? newColor : noneColor;
    count_ = plainLabel(countText(orderCount, isNewCount),
                        currentTextTheme().titleLarge.withWeight(700).withColor(colour));
    count_->setObjectName(QStringLiteral("orderHandlingTileCount"));
    count_->setFixedHeight(40);
    count_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GlobalWrapItemBodyFeatureArgs body;
    body.title = title;
    body.leading = count_;
    auto *feature = new GlobalWrapItemBodyFeature(std::move(body));
    title_ = feature->titleLabel();
    GlobalWrapItemArgs args;
    args.type = WrapItemTypeENUM::orderHandling;
    args.child = feature;
    args.onTap = std::move(onTap);
    args.focusNode = focusNode;
    args.selected = false;
    args.selectionType = SelectionTypeENUM::checkbox;
    item_ = new GlobalWrapItem(std::move(args), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(item_);
    setFixedSize(GlobalWrapItem::sizeFor(WrapItemTypeENUM::orderHandling));
}

OrderHandlingTilesWidget::OrderHandlingTilesWidget(OrderHandlingTilesCubit *cubit, OrderHandlingTilesWidgetArgs args,
                                                   QWidget *parent)
    : QWidget(parent), cubit_(cubit), args_(std::move(args)) {
    setObjectName(QStringLiteral("OrderHandlingTilesWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (cubit_) cubit_->listen(this, [this](const auto &previous, const auto &next) { onStateChanged(previous, next); });
    rebuild();
    // The list may have failed before the view was there.
    if (cubit_ && cubit_->state().handlingList.isError()) onStateChanged({}, cubit_->state());
}

QList<OrderHandlingTileWidget *> OrderHandlingTilesWidget::tiles() const {
    return content_ ? content_->findChildren<OrderHandlingTileWidget *>() : QList<OrderHandlingTileWidget *>{};
}

void OrderHandlingTilesWidget::onStateChanged(const OrderHandlingTilesState &previous,
                                              const OrderHandlingTilesState &next) {
    if (next.handlingList != previous.handlingList && next.handlingList.isError()) {
        const QString text = next.handlingList.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
    rebuild();
}

std::function<void()>
OrderHandlingTilesWidget::openThenRefresh(std::function<QCoro::Task<std::optional<Order>>(QWidget *)> open) {
    QPointer<OrderHandlingTilesWidget> self(this);
    return [self, open = std::move(open)] {
        if (!self) return;
        auto run = [](QPointer<OrderHandlingTilesWidget> view,
                      std::function<QCoro::Task<std::optional<Order>>(QWidget *)> opener) -> QCoro::Task<> {
            co_await opener(view);
            if (view && view->cubit_) view->cubit_->onForceRefreshData();
        };
        startUnawaited(run(self, open), self);
    };
}

void OrderHandlingTilesWidget::rebuild() {
    // The old tiles go before the new ones take the focus node.
    const bool hadFocus = content_ && content_->isAncestorOf(QApplication::focusWidget());
    if (content_) {
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
    if (!cubit_) return;
    const OrderHandlingTilesState &s = cubit_->state();
    const QList<Handling> handlings = s.handlingList.data.value_or(QList<Handling>{});
    const bool deviations = cubit_->hasDeviationExtension();
    if (handlings.isEmpty() && !deviations) return;
    const AppLocalizations &t = AppLocalizations::current();

    QList<QWidget *> tiles;
    if (deviations)
        tiles << new OrderHandlingTileWidget(t.orderDeviationLabel(), s.deviationOrderCount(),
                                             openThenRefresh([](QWidget *from) { return onOpenOrderSearchDeviations(from); }),
                                             args_.focusNode, false);
    for (int i = 0; i < handlings.size(); ++i) {
        const Handling h = handlings[i];
        tiles << new OrderHandlingTileWidget(
            h.name, s.getHandlingOrderCount(h.handlingUid),
            openThenRefresh([h](QWidget *from) { return onOpenOrderSearchWithHandling(from, h); }),
            i == 0 && !deviations ? args_.focusNode : nullptr, true);
    }

    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(args_.useRowLayout ? 4 : 12);
    column->addWidget(new GlobalSectionTitleWidget(t.orderHandling()));
    if (args_.useRowLayout) {
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(14);
        for (QWidget *tile : tiles) rowLayout->addWidget(tile);
        rowLayout->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(row);
        scroll->setFixedHeight(GlobalWrapItem::sizeFor(WrapItemTypeENUM::orderHandling).height() + 16);
        scroll->setFocusPolicy(Qt::NoFocus);
        GlobalKeyboardTraversalConfig keys;
        keys.mode = KeyboardTraversalModeENUM::direction;
        keys.handleArrowLeft = true;
        keys.handleArrowRight = true;
        keys.handleArrowUp = false;
        keys.handleArrowDown = bool(args_.onArrowDown);
        keys.onNext = args_.onArrowDown;
        column->addWidget(new GlobalKeyboardTraversalWidget(scroll, keys));
    } else {
        auto *grid = new QWidget;
        auto *flow = new KitFlowLayout(grid, 14, 14);
        flow->setCentred(true);
        for (QWidget *tile : tiles) flow->addWidget(tile);
        column->addWidget(grid);
    }
    layout()->addWidget(content_);
    if (hadFocus && !tiles.isEmpty()) tiles.first()->findChild<GlobalWrapItem *>()->setFocus();
}

bool OrderHandlingTilesPauseListener::isSaleOpen(const SaleState &state) {
    return state.order.isInProgress() || state.order.data.has_value();
}

OrderHandlingTilesPauseListener::OrderHandlingTilesPauseListener(OrderHandlingTilesCubit *cubit, AppCubit *appCubit,
                                                                 Cubit<SaleState> *sale, QWidget *child, QWidget *parent)
    : QWidget(parent), cubit_(cubit), app_(appCubit), saleHolder_(sale), sale_(sale) {
    setObjectName(QStringLiteral("OrderHandlingTilesPauseListener"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
    if (app_)
        app_->listen(this, [this](const AppState &previous, const AppState &next) {
            if (previous.isAppVisible != next.isAppVisible) update();
        });
    if (sale_)
        sale_->listen(this, [this](const SaleState &previous, const SaleState &next) {
            if (isSaleOpen(previous) != isSaleOpen(next)) update();
        });
}

void OrderHandlingTilesPauseListener::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    update();
}

void OrderHandlingTilesPauseListener::update() {
    if (!shown_ || !cubit_) return;
    const bool visible = !app_ || app_->state().isAppVisible;
    const bool saleOpen = saleHolder_ && isSaleOpen(sale_->state());
    cubit_->onPausedChanged(!visible || saleOpen);
}

namespace {
// The tiles with their own state holder, closed when the view goes.
QWidget *buildTiles(QWidget *parent, bool rowLayout) {
    AppScope *scope = AppScope::of(parent);
    if (!scope) return new QWidget(parent);
    Repositories &r = scope->repositories();
    auto *cubit = new OrderHandlingTilesCubit(r.handlingRepository(), r.orderRepository(), scope->deviceManager(),
                                              UserManager::instance().user());
    OrderHandlingTilesWidgetArgs args;
    args.useRowLayout = rowLayout;
    auto *tiles = new OrderHandlingTilesWidget(cubit, std::move(args));
    auto *listener = new OrderHandlingTilesPauseListener(cubit, &scope->appCubit(), &scope->saleCubit(), tiles, parent);
    cubit->setParent(listener);
    return listener;
}
} // namespace

void registerOrderHandlingTilesViews() {
    AppViewRegistry::instance().registerPage(QStringLiteral("OrderHandlingTilesWidget"),
                                             [](QWidget *parent) { return buildTiles(parent, true); });
    AppViewRegistry::instance().registerPage(QStringLiteral("OrderHandlingTilesWrapWidget"),
                                             [](QWidget *parent) { return buildTiles(parent, false); });
}

} // namespace palvik
