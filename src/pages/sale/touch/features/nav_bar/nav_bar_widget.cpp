// The touch navigation column and its buttons.
#include "pages/sale/touch/features/nav_bar/nav_bar_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/log_out/log_out_cubit.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/route_host.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/user_manager.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_services.h"
#include "features/orders/order_services.h"
#include "features/sale/features/more/more_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/till/till_cubit.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/nav_bar/sale_app_nav_bar_widget.h"
#include "pages/sale/touch/features/nav_bar/nav_bar_cubit.h"
#include "pages/sale/touch/touch_mode_view.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t parkedIcon = 0xE54F;    // local parking
constexpr char32_t confirmedIcon = 0xE86C; // check circle
constexpr char32_t settledIcon = 0xEF6E;   // receipt
constexpr char32_t customersIcon = 0xE7FB; // people
constexpr char32_t tillIcon = 0xF17E;      // point of sale
constexpr char32_t moreIcon = 0xE5D3;      // more horizontal
constexpr char32_t logOutIcon = 0xE9BA;    // logout
constexpr QRgb logOutDividerColor = 0xFFD5110F;

QWidget *divider(QColor color) {
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, color);
    line->setPalette(pal);
    return line;
}

// The scope of the touch page that owns the providers.
AppScope *scopeOf(QObject *providers) {
    auto *page = providers ? qobject_cast<QWidget *>(providers->parent()) : nullptr;
    return page ? AppScope::of(page) : nullptr;
}

} // namespace

NavBarButtonNotificationWidget::NavBarButtonNotificationWidget(NavBarButtonNotificationType, QWidget *parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QString NavBarButtonNotificationWidget::countText(qint64 count) {
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

void NavBarButtonNotificationWidget::setCount(qint64 count) {
    if (count == count_) return;
    count_ = count;
    setVisible(count > 0);
    adjustSize();
    update();
}

QFont NavBarButtonNotificationWidget::textFont() const {
    QFont f = font();
    // 11.5 logical pixels (pixel sizes are whole, point sizes are not).
    f.setPointSizeF(11.5 * 72.0 / 96.0);
    return f;
}

QSize NavBarButtonNotificationWidget::sizeHint() const {
    const int textWidth = QFontMetrics(textFont()).horizontalAdvance(text());
    return {std::max(24, textWidth + 12), 24};
}

void NavBarButtonNotificationWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFF212121));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setPen(Qt::white);
    p.setFont(textFont());
    p.drawText(rect(), Qt::AlignCenter, text());
}

NavBarButtonIndicatorWidget::NavBarButtonIndicatorWidget(QColor color, QWidget *parent)
    : QWidget(parent), color_(color) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(4);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
}

void NavBarButtonIndicatorWidget::setColor(const QColor &color) {
    color_ = color;
    update();
}

void NavBarButtonIndicatorWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(QRectF(rect()));
}

NavBarButtonWidget::NavBarButtonWidget(NavBarButtonArgs args, QWidget *parent)
    : GlobalPressable(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("NavBarButton"));
    setText(args_.label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (args_.withBadge) badge_ = new NavBarButtonNotificationWidget(NavBarButtonNotificationType::info, this);
    if (args_.indicatorColor) indicator_ = new NavBarButtonIndicatorWidget(*args_.indicatorColor, this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (args_.onPressed) args_.onPressed();
    });
}

QColor NavBarButtonWidget::foreground() const {
    return args_.danger ? QColor::fromRgba(dangerColor) : currentColorTheme().mainText;
}

QRect NavBarButtonWidget::faceRect() const { return rect().adjusted(margin, margin, -margin, 0); }

int NavBarButtonWidget::heightForWidth(int width) const { return margin + std::max(0, width - 2 * margin) * 3 / 4; }

QSize NavBarButtonWidget::sizeHint() const { return {120, heightForWidth(120)}; }

bool NavBarButtonWidget::hitButton(const QPoint &pos) const { return faceRect().contains(pos); }

void NavBarButtonWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRect face = faceRect();
    if (isDown() || isHovered()) p.fillRect(face, currentColorTheme().backgroundHighlight);
    if (hasFocus()) {
        p.setPen(QPen(currentColorTheme().primary, 2));
        p.drawRect(face.adjusted(1, 1, -1, -1));
    }
    const QColor fg = foreground();
    p.setPen(fg);
    QFont label = font();
    label.setWeight(QFont::Medium);
    const QFontMetrics fm(label);
    const QStringList lines = elidedLines(args_.label, label, face.width() - 8, 2);
    const int textHeight = int(lines.size()) * fm.height();
    const int gap = 4;
    const int top = face.top() + (face.height() - iconSize - gap - textHeight) / 2;
    p.setFont(iconFont(iconSize));
    p.drawText(QRect(face.left(), top, face.width(), iconSize), Qt::AlignCenter, iconText(args_.icon));
    p.setFont(label);
    int y = top + iconSize + gap;
    for (const QString &line : lines) {
        p.drawText(QRect(face.left(), y, face.width(), fm.height()), Qt::AlignCenter, line);
        y += fm.height();
    }
}

void NavBarButtonWidget::resizeEvent(QResizeEvent *event) {
    GlobalPressable::resizeEvent(event);
    placeMarks();
}

void NavBarButtonWidget::setBadgeCount(qint64 count) {
    if (!badge_) return;
    badge_->setCount(count);
    placeMarks();
}

void NavBarButtonWidget::placeMarks() {
    const QRect face = faceRect();
    if (badge_) {
        badge_->resize(badge_->sizeHint());
        badge_->move(face.right() + 1 - 4 - badge_->width(), face.top() + 4);
    }
    if (indicator_) indicator_->move(face.right() + 1 - 14 - indicator_->width(), face.top() + 14);
}

NavBarWidget::NavBarWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NavBarWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
}

void NavBarWidget::registerViews() {
    AppViewRegistry::instance().registerPage(QStringLiteral("NavBarWidget"),
                                             [](QWidget *parent) -> QWidget * { return new NavBarWidget(parent); });
    TouchSaleProviders::setFactory(TouchSaleProviders::Slot::navBar, [](QObject *parent) -> QObject * {
        AppScope *scope = scopeOf(parent);
        if (!scope) return nullptr;
        return new NavBarCubit(scope->repositories().orderRepository(), UserManager::instance().user(), parent);
    });
}

void NavBarWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!built_) build();
}

void NavBarWidget::build() {
    TouchSaleProviders *providers = TouchSaleProviders::of(this);
    if (!providers) return;
    built_ = true;
    cubit_ = qobject_cast<NavBarCubit *>(providers->holder(TouchSaleProviders::Slot::navBar));
    if (AppScope *scope = AppScope::of(this)) till_ = &scope->tillCubit();

    const AppLocalizations &t = AppLocalizations::current();
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    const auto add = [&](Button which, NavBarButtonArgs args) {
        args.onPressed = [this, which] { press(which); };
        auto *button = new NavBarButtonWidget(std::move(args));
        button->setObjectName(QStringLiteral("NavBarButton%1").arg(int(which)));
        buttons_ << qMakePair(which, button);
        layout->addWidget(button);
    };
    const QColor dividerColor = currentColorTheme().outlineFaint;
    add(Button::parked, {.label = t.touchModeNavBarButtonParkedOrders(), .icon = parkedIcon, .withBadge = true});
    layout->addWidget(divider(dividerColor));
    add(Button::confirmed, {.label = t.touchModeNavBarButtonConfirmedOrders(), .icon = confirmedIcon});
    layout->addWidget(divider(dividerColor));
    add(Button::settled, {.label = t.touchModeNavBarButtonSettledOrders(), .icon = settledIcon});
    layout->addWidget(divider(dividerColor));
    add(Button::customers, {.label = t.touchModeNavBarButtonCustomers(), .icon = customersIcon});
    layout->addWidget(divider(dividerColor));
    add(Button::till, {.label = t.touchModeNavBarButtonTill(), .icon = tillIcon, .indicatorColor = tillStatusDotColor({})});
    layout->addWidget(divider(dividerColor));
    add(Button::more, {.label = t.touchModeNavBarButtonMore(), .icon = moreIcon});
    layout->addStretch(1);
    QColor logOutDivider = QColor::fromRgba(logOutDividerColor);
    logOutDivider.setAlphaF(0.3f);
    layout->addWidget(divider(logOutDivider));
    add(Button::logOut, {.label = t.logOut(), .icon = logOutIcon, .danger = true});

    if (cubit_) {
        button(Button::parked)->setBadgeCount(cubit_->state().parkedOrdersCount());
        cubit_->listen(this, [this](const NavBarState &previous, const NavBarState &current) {
            // Only a new count touches the button.
            if (previous.parkedOrdersCount() != current.parkedOrdersCount())
                button(Button::parked)->setBadgeCount(current.parkedOrdersCount());
        });
    }
    if (till_) till_->listen(this, [this](const TillState &, const TillState &) { followTill(); });
    followTill();
}

NavBarCubit *NavBarWidget::cubit() const { return cubit_; }

NavBarButtonWidget *NavBarWidget::button(Button which) const {
    for (const auto &[b, w] : buttons_)
        if (b == which) return w;
    return nullptr;
}

void NavBarWidget::followTill() {
    std::optional<TillStatusENUM> status;
    if (till_ && till_->state().tillData.data) status = till_->state().tillData.data->cashReport.status;
    if (NavBarButtonWidget *till = button(Button::till); till && till->indicator())
        till->indicator()->setColor(tillStatusDotColor(status));
}

void NavBarWidget::press(Button which) {
    switch (which) {
    case Button::parked:
        startUnawaited([](QWidget *from) -> QCoro::Task<> {
            co_await OrderServices::get().onOpenOrderSearchParked(from);
        }(this), this);
        break;
    case Button::confirmed:
        startUnawaited([](QWidget *from) -> QCoro::Task<> {
            co_await OrderServices::get().onOpenOrderSearchConfirmed(from);
        }(this), this);
        break;
    case Button::settled:
        startUnawaited(OrderServices::get().onOpenOrderSearchSettled(this), this);
        break;
    case Button::customers:
        startUnawaited(openCustomers(), this);
        break;
    case Button::till:
        startUnawaited(AppViewRegistry::instance().openDialog(this, QStringLiteral("TillStatusDialog"),
                                                              AppLocalizations::current().till()),
                       this);
        break;
    case Button::more:
        startUnawaited(MoreDialog::open(this), this);
        break;
    case Button::logOut:
        startUnawaited(onLogoutUser(this), this);
        break;
    }
}

QCoro::Task<> NavBarWidget::openCustomers() {
    AppScope *scope = AppScope::of(this);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    QPointer<NavBarWidget> self(this);
    CustomerSearchDialogArgs args;
    args.dialogTitle = AppLocalizations::current().touchModeCustomersDialogTitle();
    args.itemShortcutHints = [] {
        return QList<GlobalShortcutHintTextWidget *>{GlobalShortcutHintTextWidget::add(),
                                                     GlobalShortcutHintTextWidget::showMore()};
    };
    args.onAddActionPressed = [sale](Customer customer) {
        if (sale) startUnawaited([](QPointer<SaleCubit> s, Customer c) -> QCoro::Task<> {
            if (s) co_await s->onCustomerAdded(std::move(c));
        }(sale, std::move(customer)));
    };
    args.onCustomerCreated = [self](QWidget *context, Customer customer) {
        // The search closes first; the new customer's information opens over the page.
        if (Route *route = Route::of(context)) route->dismiss();
        if (!self) return;
        startUnawaited([](QPointer<NavBarWidget> from, QString uid) -> QCoro::Task<> {
            if (from) co_await CustomerServices::current()->openCustomerInfoDialog(from, uid);
        }(self, customer.customerUid), self);
    };
    co_await CustomerServices::current()->openCustomerSearchDialog(this, std::move(args));
}

} // namespace palvik
