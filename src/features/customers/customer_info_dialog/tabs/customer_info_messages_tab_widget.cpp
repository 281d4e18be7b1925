// The customer's messages and loyalty tabs.
#include "features/customers/customer_info_dialog/tabs/customer_info_messages_tab_widget.h"

#include "core/focus/focus_node.h"
#include "core/price.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/sections/customer_info_section_container.h"
#include "features/notifications/notification_services.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr char32_t refreshIcon = 0xE5D5;
}

CustomerInfoMessagesTabWidget::CustomerInfoMessagesTabWidget(CustomerInfoCubit &cubit, bool isTabFocused,
                                                             std::function<void()> onRefocusTabBar,
                                                             QWidget *parent)
    : CustomerInfoTabPage(cubit, std::move(onRefocusTabBar), parent), searchFocus_(new FocusNode(this)),
      focusOnShow_(isTabFocused) {
    setObjectName(QStringLiteral("CustomerInfoMessagesTabWidget"));
    QPointer<CustomerInfoMessagesTabWidget> self(this);
    auto *inner = new QWidget;
    listColumn_ = new QVBoxLayout(inner);
    listColumn_->setContentsMargins(0, 0, 0, 0);
    // Arrow Left outside the search field goes back to the tab bar.
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowLeftPressedDown = [self] {
        if (!self || self->searchFocus_->hasFocus()) return KeyResult::ignored;
        self->refocusTabBar();
        return KeyResult::handled;
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    content_ = new GlobalKeyboardHandlerWidget(inner, std::move(keys));
    column->addWidget(content_);
}

// The list holds the search node, which goes with this page: the list goes first.
CustomerInfoMessagesTabWidget::~CustomerInfoMessagesTabWidget() { delete content_; }

void CustomerInfoMessagesTabWidget::onTabFocused() { searchFocus_->requestFocus(); }

void CustomerInfoMessagesTabWidget::buildList() {
    if (list_ || !cubit().state().customer.data) return;
    QPointer<CustomerInfoMessagesTabWidget> self(this);
    std::function<void()> onArrowLeft = [self] {
        if (self) self->refocusTabBar();
    };
    QWidget *holder = listColumn_->parentWidget();
    list_ = NotificationServices::current()->createCustomerNotificationSearchView(
        holder, *cubit().state().customer.data, searchFocus_, onArrowLeft);
    if (list_) listColumn_->addWidget(list_);
}

void CustomerInfoMessagesTabWidget::showEvent(QShowEvent *event) {
    CustomerInfoTabPage::showEvent(event);
    // The list finds its repositories through the window, so it is made once the page is in it.
    buildList();
    if (!focusOnShow_) return;
    focusOnShow_ = false;
    searchFocus_->requestFocus();
}

CustomerInfoLoyaltyTabWidget::CustomerInfoLoyaltyTabWidget(CustomerInfoCubit &cubit, bool isTabFocused,
                                                           QWidget *parent)
    : CustomerInfoTabPage(cubit, {}, parent) {
    Q_UNUSED(isTabFocused); // the balance is read on creation either way
    setObjectName(QStringLiteral("CustomerInfoLoyaltyTabWidget"));
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle style = currentTextTheme().bodyMedium;

    refresh_ = new KitIconPressable(refreshIcon, 16, true);
    refresh_->setObjectName(QStringLiteral("customerLoyaltyRefreshButton"));
    refresh_->setCursor(Qt::PointingHandCursor);
    QPointer<CustomerInfoCubit> holder(&cubit);
    connect(refresh_, &QAbstractButton::clicked, this, [holder] {
        if (holder) holder->onRefreshCustomerLoyaltyPoints();
    });

    auto *row = new CustomerInfoFullWidthColumn;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel *label = plainLabel(t.loyaltyPointsBalance(), style.withWeight(700));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(label, 1);
    balance_ = plainLabel(QString(), style);
    balance_->setObjectName(QStringLiteral("customerLoyaltyBalance"));
    balance_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    balance_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(balance_, 3);

    GlobalFormSectionArgs section;
    section.title = t.loyaltyTab();
    section.trailing = {refresh_};
    section.children = {row};
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlobalFormSectionWidget(std::move(section)));
    column->addStretch(1);

    cubit.listen(this, [this](const CustomerInfoState &previous, const CustomerInfoState &now) {
        if (previous.customerLoyaltyPoints != now.customerLoyaltyPoints) showBalance();
    });
    showBalance();
    fetchPointsIfEmpty();
}

void CustomerInfoLoyaltyTabWidget::fetchPointsIfEmpty() {
    const CustomerInfoState &s = cubit().state();
    if (!s.customerLoyaltyPoints.isIdle() || !s.customer.data || s.customer.data->loyaltyId.isEmpty()) return;
    cubit().onRefreshCustomerLoyaltyPoints();
}

void CustomerInfoLoyaltyTabWidget::showBalance() {
    const AsyncData<CustomerLoyaltyPoints> &points = cubit().state().customerLoyaltyPoints;
    QString text = QStringLiteral("...");
    if (points.isError()) text = AppLocalizations::current().tryAgain();
    if (points.isComplete() && points.data) text = toPrice(points.data->balance).displayable();
    balance_->setText(text);
}

void CustomerInfoLoyaltyTabWidget::onTabFocused() { fetchPointsIfEmpty(); }

} // namespace palvik
