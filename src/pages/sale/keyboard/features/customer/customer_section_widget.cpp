// The keyboard open sale's customer section.
#include "pages/sale/keyboard/features/customer/customer_section_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_info_box_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/search/global_type_ahead_search_field_widget.h"
#include "data/repository/repositories.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"
#include "l10n/locale_formatting.h"
#include "pages/sale/keyboard/features/customer/customer_loyalty_points_widget.h"
#include "pages/sale/keyboard/features/customer/customer_options_dialog.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"
#include "shortcuts.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace palvik {

namespace {

SaleCubit *saleOf(QWidget *from) {
    AppScope *scope = from ? AppScope::of(from) : nullptr;
    return scope ? &scope->saleCubit() : nullptr;
}

QCoro::Task<> runTapCustomer(QWidget *from) {
    QPointer<QWidget> screen(from);
    SaleCubit *sale = saleOf(from);
    if (!sale) co_return;
    const QString name = sale->state().customerDisplayName().value_or(QString());
    const std::optional<CustomerActionENUM> action = co_await CustomerOptionsDialog::open(from, name);
    if (!screen || !action) co_return;
    if (*action == CustomerActionENUM::remove) co_await onRemoveCustomer(screen);
    else co_await onOpenOrderCustomerDialog(screen);
}

// The chosen customer goes on the sale, then the contact and delivery questions, then the focus
// goes to the product row.
QCoro::Task<> addChosenCustomer(QPointer<QWidget> from, QPointer<SaleCubit> sale, QPointer<OrderViewFocus> focus,
                                Customer customer) {
    if (!sale) co_return;
    std::exception_ptr failure;
    try {
        co_await sale->onCustomerAdded(customer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The order for the customer could not be made; the sale keeps no such failure.
        if (from) GlobalBanner::showErrorBanner(exceptionMessage(failure));
        co_return;
    }
    if (!from) co_return;
    co_await onAddCustomerPostCheck(from, std::move(customer));
    if (focus) focus->focusProducts();
}

} // namespace

void onTapCustomer(QWidget *from) { startUnawaited(runTapCustomer(from), from); }

CustomerTableHeaderWidget::CustomerTableHeaderWidget(bool hasCustomer, bool isGuest, QWidget *parent)
    : QWidget(parent), clickable_(hasCustomer) {
    setObjectName(QStringLiteral("customerTableHeader"));
    setFixedHeight(36);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    row->addStretch(1);
    QLabel *title = plainLabel(AppLocalizations::current().customer());
    row->addWidget(title);
    auto *hint = GlobalShortcutHintTextWidget::custom(ShortcutsHelper::custom(Qt::Key_K, true));
    auto *dim = new QGraphicsOpacityEffect(hint);
    dim->setOpacity(0.8);
    hint->setGraphicsEffect(dim);
    row->addWidget(hint);
    row->addStretch(1);
    if (hasCustomer) {
        if (isGuest) {
            guestChip_ = new OrderGuestCustomerChip(true);
            row->addWidget(guestChip_);
        }
        auto *icon = new QLabel;
        icon->setObjectName(QStringLiteral("customerEditIcon"));
        QFont iconFont(QStringLiteral("Material Icons"));
        icon->setFont(iconFont);
        icon->setText(QString(QChar(0xE3C9))); // edit
        editIcon_ = icon;
        row->addWidget(icon);
        setCursor(Qt::PointingHandCursor);
    }
}

void CustomerTableHeaderWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (clickable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        onTapCustomer(this);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

CustomerSearchInputWidget::CustomerSearchInputWidget(SaleCubit &sale, CustomerRepository &customers,
                                                     OrderViewFocus &focus, QWidget *parent)
    : QWidget(parent), sale_(&sale), focus_(&focus) {
    setObjectName(QStringLiteral("customerSearchInput"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QPointer<CustomerSearchInputWidget> self(this);
    QPointer<SaleCubit> held(&sale);
    QPointer<OrderViewFocus> focusHeld(&focus);
    GlobalTypeaheadSearchFieldCustomerArgs args;
    args.onCustomerSelected = [self, held, focusHeld](const Customer &customer) {
        startUnawaited(addChosenCustomer(QPointer<QWidget>(self.data()), held, focusHeld, customer), self);
    };
    args.onEmptySubmitted = [focusHeld] {
        if (focusHeld) focusHeld->focusProducts();
    };
    field_ = new GlobalTypeaheadSearchFieldCustomerWidget(customers, std::move(args));
    column->addWidget(field_);
    focus.customerSearch->attach(field_->field()->lineEdit());

    const auto addGuest = [self] {
        if (self) startUnawaited(onAddGuestCustomer(self), self);
    };
    guestButton_ = GlobalButtonText::withShortcutHint(AppLocalizations::current().orderAddGuestCustomerButtonLabel(),
                                                      addGuest, ShortcutsHelper::custom(Qt::Key_N, true));
    guestButton_->setObjectName(QStringLiteral("addGuestCustomerButton"));
    guestButton_->setFocusPolicy(Qt::NoFocus);
    QSizePolicy keepSpace = guestButton_->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    guestButton_->setSizePolicy(keepSpace);
    guestButton_->setVisible(focus.customerSearch->hasFocus());
    column->addWidget(guestButton_, 0, Qt::AlignRight);
    connect(focus.customerSearch, &FocusNode::focusChanged, guestButton_, [this](bool has) {
        guestButton_->setVisible(has);
    });

    KeyRouter &keys = KeyRouter::instance();
    // Inside the field Ctrl+N adds a guest rather than going to the products.
    keys.bindAction(this, KeyCombination(Qt::Key_N, Qt::ControlModifier), addGuest);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Tab})
        keys.bindAction(this, KeyCombination(key), [focusHeld] {
            if (focusHeld) focusHeld->focusProducts();
        });
}

ActiveCustomerView::ActiveCustomerView(const OrderAddress &address, const std::optional<CustomerContact> &contact,
                                       OrderViewFocus &focus, QWidget *parent)
    : QWidget(parent), focus_(&focus) {
    setObjectName(QStringLiteral("activeCustomerView"));
    setFocusPolicy(Qt::StrongFocus);
    const AppLocalizations &t = AppLocalizations::current();
    QList<std::pair<QString, QString>> rows = {
        {t.name(), address.displayName},
        {t.emailAddress(), address.email},
        {t.mobile(), address.mobile},
        {t.address(), formatAddress(address.address, address.city, address.postalCode)},
    };
    if (contact) rows << std::pair{t.customerContact(), contact->displayName};
    QList<QWidget *> children;
    for (const auto &[label, value] : rows) {
        lines_ << label + ": " + value;
        children << new GlobalKeyValueWidget(label, value);
    }
    QPointer<ActiveCustomerView> self(this);
    box_ = new GlobalInfoBoxWidget({.canRequestFocus = true,
                                    .onTap = [self] {
                                        if (self) onTapCustomer(self);
                                    },
                                    .actionLabel = t.toEditOrRemove(),
                                    .children = children});
    box_->setObjectName(QStringLiteral("customerInfoBox"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(box_);
    boxNode_ = new FocusNode(this);
    boxNode_->attach(box_->box());
    focus.activeCustomer->attach(this);
    QPointer<OrderViewFocus> focusHeld(&focus);
    KeyRouter::instance().bindAction(this, KeyCombination(Qt::Key_Down), [focusHeld] {
        if (focusHeld) focusHeld->focusProducts();
    });
}

ActiveCustomerView::~ActiveCustomerView() {
    if (focus_) focus_->activeCustomer->detach(this);
}

void ActiveCustomerView::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    boxNode_->requestFocus();
}

CustomerSectionWidget::CustomerSectionWidget(AppScope &scope, OrderViewFocus &focus, QWidget *parent)
    : QWidget(parent), sale_(&scope.saleCubit()), customers_(scope.repositories().customerRepository()),
      focus_(&focus) {
    SaleCubit &sale = scope.saleCubit();
    setObjectName(QStringLiteral("customerSectionWidget"));
    setFixedWidth(sectionWidth);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(6);
    loyalty_ = new CustomerLoyaltyPointsWidget(sale);
    column_->addWidget(loyalty_);
    sale.listen(this, [this](const SaleState &, const SaleState &current) { sync(current); });
    sync(sale.state());
}

void CustomerSectionWidget::sync(const SaleState &state) {
    loyalty_->setVisible(state.isCustomerLoyaltyPointsAvailable() && state.selectedCustomer.has_value());
    const std::pair<bool, bool> headerNow{state.selectedCustomer.has_value() || state.hasGuestCustomer(),
                                          state.hasGuestCustomer()};
    if (!header_ || headerNow != shownHeader_) {
        shownHeader_ = headerNow;
        auto *header = new CustomerTableHeaderWidget(headerNow.first, headerNow.second);
        if (header_) {
            column_->replaceWidget(header_, header);
            header_->deleteLater();
        } else {
            column_->insertWidget(0, header);
        }
        header_ = header;
    }
    const std::optional<OrderAddress> address =
        state.order.data ? std::optional<OrderAddress>(state.order.data->customerAddress) : std::nullopt;
    if (shownAddress_ && *shownAddress_ == address && shownContact_ == state.selectedCustomerContact) return;
    shownAddress_ = address;
    shownContact_ = state.selectedCustomerContact;
    const bool empty = !address || address->isEmpty();
    const bool hadFocus = (search_ && search_->isAncestorOf(QApplication::focusWidget())) ||
                          (active_ && (active_->hasFocus() || active_->isAncestorOf(QApplication::focusWidget())));
    if (empty && search_) return;
    if (search_) search_->deleteLater();
    if (active_) active_->deleteLater();
    search_ = nullptr;
    active_ = nullptr;
    if (empty) {
        search_ = new CustomerSearchInputWidget(*sale_, customers_, *focus_, this);
        column_->insertWidget(1, search_);
    } else {
        active_ = new ActiveCustomerView(*address, state.selectedCustomerContact, *focus_, this);
        column_->insertWidget(1, active_);
    }
    // The focus stays in the section when what it shows changes under it.
    if (hadFocus) (search_ ? focus_->customerSearch : focus_->activeCustomer)->requestFocus();
}

} // namespace palvik
