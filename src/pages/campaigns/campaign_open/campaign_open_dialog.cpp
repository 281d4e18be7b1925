// The campaign dialog: frame, header, facts, the actions row of the status, the body, the
// reactions to the state holder's actions and the confirmations.
#include "pages/campaigns/campaign_open/campaign_open_dialog.h"

#include "app/app_scope.h"
#include "core/app_exception.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/pricelists/pricelist_open_dialog.h"
#include "features/sale/start_unawaited.h"
#include "features/stores/store_selection_view.h"
#include "l10n/app_localizations.h"
#include "pages/campaigns/campaign_open/campaign_dialog_header_widget.h"
#include "pages/campaigns/campaign_open/campaign_discount_and_rules_dialog.h"
#include "pages/campaigns/campaign_open/campaign_edit_dialogs.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"
#include "pages/campaigns/campaign_open/campaign_select_products_button_widget.h"
#include "pages/campaigns/campaign_open/campaign_selection_item_list_widget.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t openInNewIcon = 0xE89E;
constexpr char32_t ruleIcon = 0xF1C2;
constexpr char32_t dateRangeIcon = 0xE916;
constexpr char32_t storeIcon = 0xE8D1;
constexpr char32_t eventBusyIcon = 0xE615;

GlobalDialogArgs frameArgs(CampaignOpenCubit *cubit, std::function<void()> onClose) {
    GlobalDialogArgs args;
    args.header = new CampaignDialogHeaderWidget(cubit);
    args.fullWidth = true;
    args.expanded = true;
    args.onClose = std::move(onClose);
    args.child = new QWidget;
    return args;
}

QLabel *centredText(const QString &value, const TextStyle &style, const char *name) {
    QLabel *label = plainLabel(value, style);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

CampaignOpenDialog::CampaignOpenDialog(CampaignRepository &campaigns, ProductGroupRepository &productGroups,
                                       StoreRepository &stores, QString campaignUid, QWidget *parent)
    : GlobalDialog(frameArgs(cubit_ = new CampaignOpenCubit(campaigns, productGroups, stores, std::move(campaignUid)),
                             [this] { startUnawaited(onLeave(), this); }),
                   parent),
      overlay_(this) {
    setObjectName(QStringLiteral("CampaignOpenDialog"));
    cubit_->setParent(this);
    // First of every listener of the holder that reacts to its actions.
    cubit_->listen(this, [this](const CampaignOpenState &previous, const CampaignOpenState &s) {
        rebuildBody(s);
        react(previous, s);
    });
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    new GlobalFormShortcuts(body(), {.submit = [this] { onActivateShortcut(); }});
    fade_ = new KitAnimation(
        actionsFadeMs,
        [this](double t) {
            if (actions_)
                if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(actions_->graphicsEffect())) {
                    effect->setOpacity(t);
                    if (t >= 1) actions_->setGraphicsEffect(nullptr);
                }
        },
        this);
    rebuildBody(cubit_->state());
}

CampaignOpenDialog::~CampaignOpenDialog() {
    // Nothing the holder still awaits may reach a dialog on its way out.
    cubit_->close();
}

void CampaignOpenDialog::rebuildBody(const CampaignOpenState &s) {
    const int look = s.campaignData.isComplete() ? 2 : s.campaignData.isError() ? 1 : 0;
    if (bodyLook_ != look) {
        bodyLook_ = look;
        actionsKey_.reset();
        contentLook_.reset();
        if (body_) {
            body_->hide();
            body_->deleteLater();
        }
        const AppLocalizations &t = AppLocalizations::current();
        auto *body = new QWidget;
        auto *layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(20);
        QPointer<CampaignOpenCubit> c = cubit_;
        if (look == 1) {
            layout->addWidget(GlobalErrorWidget::retry(
                                  [c] {
                                      if (c) startUnawaited(c->onInit());
                                  },
                                  t.somethingWentWrong(), s.campaignData.error),
                              1);
        } else if (look == 0) {
            layout->addWidget(new GlobalWorkingIndicatorWidget(), 1, Qt::AlignCenter);
        } else {
            layout->addWidget(new CampaignInfoRowWidget(cubit_));
            actionsHost_ = new QVBoxLayout;
            actionsHost_->setContentsMargins(0, 0, 0, 0);
            layout->addLayout(actionsHost_);
            contentHost_ = new QVBoxLayout;
            contentHost_->setContentsMargins(0, 0, 0, 0);
            layout->addLayout(contentHost_, 1);
        }
        body_ = body;
        column_->addWidget(body, 1);
    }
    if (look != 2) return;
    rebuildActions(s);
    rebuildContent(s);
}

void CampaignOpenDialog::rebuildActions(const CampaignOpenState &s) {
    const Campaign &c = s.campaign();
    const bool ticked = s.isAnyCampaignSelectionItemSelected();
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(ticked)
                            .arg(int(c.status))
                            .arg(int(c.type))
                            .arg(s.canContinue())
                            .arg(c.stores.size())
                            .arg(c.pricelist.pricelistUid);
    if (actionsKey_ == key) return;
    const bool fade = actionsKey_ && actionsKey_->startsWith(ticked ? u'0' : u'1');
    const bool firstRow = !actionsKey_.has_value();
    actionsKey_ = key;
    const bool hadFocus = actions_ && actions_->isAncestorOf(QApplication::focusWidget());
    if (actions_) {
        actions_->hide();
        actions_->deleteLater();
    }
    activate_ = close_ = changeStatus_ = rules_ = openPricelist_ = deleteSelected_ = nullptr;
    menu_ = nullptr;
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CampaignOpenDialog> self(this);
    const auto run = [self](QCoro::Task<> (CampaignOpenDialog::*action)()) {
        return [self, action] {
            if (self) startUnawaited((self.data()->*action)(), self);
        };
    };
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(16);
    QWidget *focus = nullptr;
    // The main action of the form takes the focus as the row is first shown.
    const bool first = firstRow;
    const bool closedCampaign = c.status == CampaignStatusENUM::closed;
    if (ticked) {
        QPointer<CampaignOpenCubit> holder = cubit_;
        deleteSelected_ = new GlobalButtonSecondary({.label = t.deleteSelected(),
                                                     .onPressed =
                                                         [holder] {
                                                             if (holder)
                                                                 startUnawaited(holder->onDeleteSelectedItemsFromSelection());
                                                         },
                                                     .icon = Icons::deleteOutline,
                                                     .leftAligned = true,
                                                     .destructive = true,
                                                     .autofocus = first});
        deleteSelected_->setObjectName(QStringLiteral("campaignDeleteSelected"));
        buttons->addWidget(deleteSelected_);
        buttons->addStretch(1);
        focus = deleteSelected_;
    } else {
        const bool editable = s.canEditCampaignSelectionItems();
        if (c.type == CampaignTypeENUM::pricelist) {
            openPricelist_ = new GlobalButtonSecondary(
                {.label = t.openPricelist(),
                 .onPressed = run(&CampaignOpenDialog::onOpenPricelist),
                 .icon = openInNewIcon,
                 .autofocus = first && !closedCampaign});
            openPricelist_->setObjectName(QStringLiteral("campaignOpenPricelist"));
            buttons->addWidget(openPricelist_);
            focus = openPricelist_;
        } else {
            auto *include = new CampaignSelectProductsButtonWidget(CampaignSelectionItemInclusionENUM::include,
                                                                   first && c.status == CampaignStatusENUM::new_,
                                                                   !editable, this);
            auto *exclude = new CampaignSelectProductsButtonWidget(CampaignSelectionItemInclusionENUM::exclude, false,
                                                                   c.status != CampaignStatusENUM::new_, this);
            include->setObjectName(QStringLiteral("campaignInclude"));
            exclude->setObjectName(QStringLiteral("campaignExclude"));
            buttons->addWidget(include);
            buttons->addWidget(exclude);
            focus = include->button();
        }
        rules_ = new GlobalButtonSecondary({.label = t.campaignDiscountAndRulesButtonLabel(),
                                            .onPressed = run(&CampaignOpenDialog::onDiscountAndRules),
                                            .icon = ruleIcon,
                                            .autofocus = first && closedCampaign});
        rules_->setObjectName(QStringLiteral("campaignDiscountAndRules"));
        buttons->addWidget(rules_);
        if (c.status == CampaignStatusENUM::closed) focus = rules_;

        GlobalButtonOptionsArgs menu;
        GlobalButtonOptionsItem name = GlobalButtonOptionsItem::edit(
            t.campaignEditNameButtonLabel(),
            [self] {
                if (self) startUnawaited(CampaignChangeNameDialog::open(self), self);
            },
            !editable);
        GlobalButtonOptionsItem period{t.campaignEditTimePeriodButtonLabel(), [self] {
                                           if (self) startUnawaited(CampaignChangeValidDateRangeDialog::open(self), self);
                                       }};
        period.icon = dateRangeIcon;
        GlobalButtonOptionsItem stores{QStringLiteral("%1 (%2)").arg(t.stores()).arg(c.stores.size()),
                                       run(&CampaignOpenDialog::onChooseStores)};
        stores.icon = storeIcon;
        menu.items = {name, period, stores, GlobalButtonOptionsItem::delete_(run(&CampaignOpenDialog::onDelete), !editable)};
        menu_ = new GlobalButtonOptions(std::move(menu));
        menu_->setObjectName(QStringLiteral("campaignMenu"));
        buttons->addWidget(menu_);
        buttons->addStretch(1);

        if (c.status == CampaignStatusENUM::new_) {
            GlobalButtonArgs named;
            named.disabled = !s.canContinue();
            activate_ = GlobalButtonPrimary::submit(run(&CampaignOpenDialog::onActivate), named,
                                                    t.campaignActivateButtonLabel());
            activate_->setObjectName(QStringLiteral("campaignActivate"));
            buttons->addWidget(activate_);
        } else if (c.status == CampaignStatusENUM::active) {
            close_ = new GlobalButtonSecondary({.label = t.campaignCloseButtonLabel(),
                                                .onPressed = run(&CampaignOpenDialog::onCloseCampaign),
                                                .icon = eventBusyIcon,
                                                .destructive = true});
            close_->setObjectName(QStringLiteral("campaignClose"));
            buttons->addWidget(close_);
            GlobalButtonOptionsArgs status;
            status.label = t.campaignChangeStatusButtonLabel();
            status.icon = Icons::editOutline;
            status.primary = true;
            status.autofocus = first;
            status.items = {GlobalButtonOptionsItem{t.campaignDeactivateButtonLabel(), run(&CampaignOpenDialog::onDeactivate)}};
            changeStatus_ = new GlobalButtonOptions(std::move(status));
            changeStatus_->setObjectName(QStringLiteral("campaignChangeStatus"));
            buttons->addWidget(changeStatus_);
            focus = changeStatus_;
        }
    }
    GlobalKeyboardTraversalConfig keys;
    keys.handleArrowLeft = true;
    keys.handleArrowRight = true;
    auto *traversal = new GlobalKeyboardTraversalWidget(row, keys);
    actions_ = traversal;
    actionsHost_->addWidget(traversal);
    if (fade) {
        auto *effect = new QGraphicsOpacityEffect(traversal);
        effect->setOpacity(0);
        traversal->setGraphicsEffect(effect);
        fade_->start();
    }
    // The first look, and a new form of the row while it had the focus, focus its main action.
    // A new form while the row had the focus, and a row shown after a retry (its button gone),
    // hand the focus to the main action.
    if (focus && ((hadFocus && !firstRow) || (isVisible() && !isAncestorOf(QApplication::focusWidget()))))
        focus->setFocus();
}

void CampaignOpenDialog::rebuildContent(const CampaignOpenState &s) {
    const Campaign &c = s.campaign();
    const int look = c.type == CampaignTypeENUM::pricelist ? 2 : s.hasCampaginSelectionItems() ? 1 : 0;
    if (contentLook_ == look) return;
    contentLook_ = look;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme &theme = currentTextTheme();
    QWidget *content = nullptr;
    if (look == 1) {
        content = new CampaignSelectionItemListWidget(this);
    } else {
        content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->addStretch(1);
        if (look == 2) {
            column->addWidget(centredText(t.campaignOpenPricelistHintText(), theme.bodyLarge, "campaignPricelistHint"));
        } else {
            column->addWidget(centredText(t.campaignNoProductsAddedTitle(), theme.titleMedium, "campaignNoProductsTitle"));
            column->addSpacing(8);
            column->addWidget(centredText(t.campaignNoProductsAddedSubtitle(), theme.bodyMedium, "campaignNoProductsSubtitle"));
        }
        column->addStretch(1);
    }
    content_ = content;
    contentHost_->addWidget(content, 1);
}

void CampaignOpenDialog::react(const CampaignOpenState &previous, const CampaignOpenState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    overlay_.set(s.productCreateSelectionState.isInProgress() || s.productDeleteIncludeSelectionState.isInProgress() ||
                 s.campaignDeleteState.isInProgress() || s.campaignUpdateStatusState.isInProgress() ||
                 s.campaignDetailsUpdateState.isInProgress());
    const auto done = [](const auto &before, const auto &now) { return now.isComplete() && !before.isComplete(); };
    if (done(previous.productCreateSelectionState, s.productCreateSelectionState) ||
        done(previous.productDeleteIncludeSelectionState, s.productDeleteIncludeSelectionState))
        GlobalBanner::showSuccessBanner(t.campaignSelectionUpdatedSuccessBannerText());
    bool closeNow = false;
    if (done(previous.campaignDeleteState, s.campaignDeleteState)) {
        GlobalBanner::showSuccessBanner(t.campaignDeletedSuccessBannerText(s.campaignData.data ? s.campaign().name : QString()));
        closeNow = true;
    }
    if (done(previous.campaignUpdateStatusState, s.campaignUpdateStatusState) && s.campaignUpdateStatusState.data)
        GlobalBanner::showSuccessBanner(t.campaignStatusUpdatedSuccessBannerText(label(*s.campaignUpdateStatusState.data)));
    if (done(previous.campaignDetailsUpdateState, s.campaignDetailsUpdateState))
        GlobalBanner::showSuccessBanner(t.campaignUpdatedSuccessBannerText());
    const auto failed = [](const auto &before, const auto &now) {
        if (!now.isError() || before.isError()) return;
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    };
    failed(previous.productCreateSelectionState, s.productCreateSelectionState);
    failed(previous.productDeleteIncludeSelectionState, s.productDeleteIncludeSelectionState);
    failed(previous.campaignDeleteState, s.campaignDeleteState);
    failed(previous.campaignUpdateStatusState, s.campaignUpdateStatusState);
    failed(previous.campaignDetailsUpdateState, s.campaignDetailsUpdateState);
    if (closeNow)
        if (Route *r = route()) r->dismiss();
}

void CampaignOpenDialog::onActivateShortcut() {
    if (activate_ && !activate_->isButtonDisabled() && activate_->isVisible()) startUnawaited(onActivate(), this);
}

QCoro::Task<> CampaignOpenDialog::onActivate() {
    const CampaignOpenState &s = cubit_->state();
    if (!s.campaignData.data || s.campaign().status != CampaignStatusENUM::new_ || !s.canContinue()) co_return;
    co_await CampaignActivateDialog::open(this);
}

QCoro::Task<> CampaignOpenDialog::onDeactivate() {
    QPointer<CampaignOpenDialog> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().campaignMakeInactiveConfirmDialogText();
    const std::optional<bool> yes = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::confirm, args);
    if (!self || yes != true) co_return;
    co_await cubit_->onCampaignDeactivated();
}

QCoro::Task<> CampaignOpenDialog::onCloseCampaign() {
    QPointer<CampaignOpenDialog> self(this);
    const AppLocalizations &t = AppLocalizations::current();
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = t.campaignCloseConfirmDialogText();
    args.confirmLabel = t.campaignCloseButtonLabel();
    args.confirmCheckBox = t.iAmSure();
    const std::optional<bool> yes = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::continueWarning, args);
    if (!self || yes != true) co_return;
    co_await cubit_->onCampaignClosed();
}

QCoro::Task<> CampaignOpenDialog::onDelete() {
    QPointer<CampaignOpenDialog> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().campaignDeleteButtonLabel();
    const std::optional<bool> yes = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, args);
    if (!self || yes != true) co_return;
    co_await cubit_->onCampaignDeleted();
}

QCoro::Task<> CampaignOpenDialog::onChooseStores() {
    QPointer<CampaignOpenDialog> self(this);
    const CampaignOpenState s = cubit_->state();
    if (!s.campaignData.data) co_return;
    QList<QString> selected;
    for (const CampaignStore &store : s.campaign().stores) selected << store.storeUid;
    const QList<Store> all = s.storesData.data.value_or(QList<Store>());
    const QString title = AppLocalizations::current().stores();
    const std::optional<QList<Store>> chosen = co_await openStoreSelectionDialog(this, selected, all, title, true);
    if (!self || !chosen) co_return;
    QList<QString> uids;
    for (const Store &store : *chosen) uids << store.storeUid;
    co_await cubit_->onStoreUidsChanged(uids);
}

QCoro::Task<> CampaignOpenDialog::onDiscountAndRules() {
    QPointer<CampaignOpenDialog> self(this);
    const std::optional<Campaign> changed = co_await CampaignDiscountAndRulesDialog::open(this);
    if (!self || !changed) co_return;
    cubit_->onCampaignUpdated(*changed);
}

QCoro::Task<> CampaignOpenDialog::onOpenPricelist() {
    const CampaignOpenState &s = cubit_->state();
    if (!s.campaignData.data) co_return;
    const QString uid = s.campaign().pricelist.pricelistUid;
    co_await PricelistOpenDialog::open(this, uid);
}

QCoro::Task<> CampaignOpenDialog::onLeave() {
    if (asking_) co_return;
    QPointer<CampaignOpenDialog> self(this);
    asking_ = true;
    GlobalConfirmDialogOpenArgs args;
    const std::optional<bool> yes = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::saveAndClose, args);
    if (!self) co_return;
    asking_ = false;
    if (yes == true)
        if (Route *r = route()) r->dismiss();
}

QCoro::Task<> CampaignOpenDialog::open(QWidget *from, QString campaignUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &r = scope->repositories();
    auto *dialog = new CampaignOpenDialog(r.campaignRepository(), r.productGroupRepository(), r.storeRepository(),
                                          std::move(campaignUid));
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("CampaignOpenDialog"), false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
