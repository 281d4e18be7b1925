// The device-link chooser and the information dialog of one link.
#include "app/onboarding/select_onboarding_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "app/environment_display_widget.h"
#include "app/log_out/log_out_cubit.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/onboarding_search_cubit.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/service_type_icons.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_outline.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/user_manager.h"
#include "data/models/device/device_info.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t loginIcon = 0xEA77;
constexpr char32_t plusIcon = 0xE145;

QLabel *onboardingLabel(const QString &text, QWidget *parent = nullptr) {
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// One line, cut with an ellipsis at the width it gets.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QString text) : full_(std::move(text)) {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(full_);
        QLabel::setText(full_);
    }
    QString fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QLabel::setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
        QLabel::resizeEvent(event);
    }

private:
    QString full_;
};

// The row's remove action as every list row draws it: "Remove", waste bin, Ctrl+X.
GlobalListItemAction rowRemoveAction(std::function<void()> onPressed) {
    GlobalListItemAction a;
    a.label = AppLocalizations::current().remove();
    a.icon = Icons::deleteOutline;
    a.shortcutKey = Qt::Key_X;
    a.destructive = true;
    a.onPressed = std::move(onPressed);
    return a;
}

// The device identifier doubles as the device's refresh token: only its end is shown.
QString maskedSecret(const QString &value) {
    constexpr int shown = 4;
    if (value.size() <= shown) return QString(value.size(), QChar(0x2022));
    return QString(shown, QChar(0x2022)) + value.right(shown);
}

GlobalDialog *infoDialog(const DeviceOnboardingData &link) {
    const AppLocalizations &l10n = AppLocalizations::current();
    struct Row {
        QString label;
        QString value;
        bool secret = false;
    };
    const QList<Row> rows = {
        {l10n.accountId(), link.onboardingUid},
        {l10n.tenant(), link.tenantName},
        {l10n.tenantId(), link.tenantUid},
        {l10n.store(), link.storeName},
        {l10n.storeId(), link.storeUid},
        {l10n.deviceName(), link.deviceName},
        {l10n.deviceIdentifier(), link.deviceIdentifier, true},
        {l10n.till(), link.tillName},
        {l10n.tillNumber(), shownTillNumber(link.tillNumber.toLongLong())},
    };
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("OnboardingInfo"));
    auto *grid = new QGridLayout(body);
    grid->setHorizontalSpacing(16);
    grid->setColumnStretch(2, 1);
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        auto *label = onboardingLabel(row.label, body);
        label->setObjectName(QStringLiteral("label"));
        grid->addWidget(label, i, 0);
        // A secret is neither copied nor shown whole.
        if (!row.secret) grid->addWidget(new GlobalCopyToClipboardButton(row.value, true, body), i, 1);
        auto *value = onboardingLabel(row.secret ? maskedSecret(row.value) : row.value, body);
        value->setObjectName(QStringLiteral("value"));
        value->setTextInteractionFlags(row.secret ? Qt::NoTextInteraction : Qt::TextSelectableByMouse);
        grid->addWidget(value, i, 2);
    }
    GlobalDialogArgs args;
    args.title = link.displayName();
    args.child = body;
    return new GlobalDialog(std::move(args));
}

} // namespace

SelectOnboardingDialog::SelectOnboardingDialog(AppScope &scope, QWidget *parent)
    : QWidget(parent), scope_(&scope), cubit_(new OnboardingSearchCubit(scope.deviceManager(), this)) {
    setObjectName(QStringLiteral("SelectOnboardingDialog"));
    const AppLocalizations &l10n = AppLocalizations::current();

    search_ = new GlobalTextFieldSearchWidget(
        {.hintText = l10n.selectOnboardingDialogSearchHintText(),
         .autofocus = true,
         .onChanged = [this](const QString &text) { cubit_->onSearchQueryChanged(text); },
         .onClear = [this] { cubit_->onSearchQueryChanged(QString()); }},
        this);

    rowsBox_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(rowsBox_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    rowsLayout_->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("OnboardingList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(listMaxHeight);
    scroll->setWidget(rowsBox_);
    list_ = scroll;
    empty_ = new GlobalDataEmptyWidget({.title = l10n.noneFound()}, this);
    empty_->setObjectName(QStringLiteral("OnboardingListEmpty"));
    empty_->hide();

    deleteAll_ = new GlobalButtonSecondary(
        {.label = l10n.deleteAll(), .onPressed = [this] { askDeleteAll(); }, .destructive = true}, this);
    add_ = new GlobalButtonPrimary({.label = l10n.onboardingSelectionAddOnboardingLabelText(),
                                    .onPressed = [this] { addOnboarding(); },
                                    .icon = plusIcon},
                                   this);
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(deleteAll_);
    footer->addWidget(add_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(search_);
    column->addWidget(scroll, 1);
    column->addWidget(empty_, 1);
    column->addLayout(footer);

    cubit_->listen(this, [this](const OnboardingSearchState &previous, const OnboardingSearchState &current) {
        onState(previous, current);
    });
    rebuildRows();
}

QCoro::Task<> SelectOnboardingDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().onboardingSelectionDialogTitle();
    args.width = width;
    args.child = new SelectOnboardingDialog(*scope);
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(args)), QStringLiteral("SelectOnboardingDialog"));
}

void SelectOnboardingDialog::onState(const OnboardingSearchState &previous, const OnboardingSearchState &current) {
    if (!previous.searchQuery.isEmpty() && current.searchQuery.isEmpty()) {
        search_->setText(QString());
        if (QWidget *field = search_->focusNode()) field->setFocus(Qt::OtherFocusReason);
    }
    if (previous.list != current.list) rebuildRows();
}

void SelectOnboardingDialog::rebuildRows() {
    for (GlobalListItem *row : rows_) delete row;
    rows_.clear();
    if (!scope_) return;
    const QString currentUid = scope_->deviceManager().currentOnboardingUid();
    int index = 0;
    for (const DeviceOnboardingData &link : cubit_->state().list) {
        GlobalListItem *row = buildRow(link, link.onboardingUid == currentUid);
        rowsLayout_->insertWidget(index++, row);
        rows_ << row;
    }
    list_->setVisible(!rows_.isEmpty());
    empty_->setVisible(rows_.isEmpty());
}

GlobalListItem *SelectOnboardingDialog::buildRow(const DeviceOnboardingData &link, bool current) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(4);
    auto *name = new ElidedLabel(link.displayName());
    name->setObjectName(QStringLiteral("displayName"));
    column->addWidget(name);
    auto *created = onboardingLabel(
        l10n.created() + QStringLiteral(": ") +
        DateTimeX::toUserFacedTime(link.createdAt, {.includeDate = true, .includeSeconds = true}));
    created->setObjectName(QStringLiteral("created"));
    QPalette secondary = created->palette();
    secondary.setColor(QPalette::WindowText, colors.secondaryText);
    created->setPalette(secondary);
    // The row's actions keep their room; these texts give way.
    created->setMinimumWidth(1);
    column->addWidget(created);
    auto *tillLine = new QHBoxLayout;
    tillLine->setSpacing(6);
    tillLine->addWidget(new EnvironmentDisplayWidget(
        link.environment, {EnvironmentENUM::production, EnvironmentENUM::developer, EnvironmentENUM::stage}));
    auto *till = onboardingLabel(l10n.till() + QStringLiteral(": ") + link.tillName);
    till->setObjectName(QStringLiteral("till"));
    till->setMinimumWidth(1);
    tillLine->addWidget(till);
    auto *number = onboardingLabel(shownTillNumber(link.tillNumber.toLongLong()));
    number->setObjectName(QStringLiteral("tillNumber"));
    QFont bold = number->font();
    bold.setWeight(QFont::DemiBold);
    number->setFont(bold);
    tillLine->addWidget(number);
    tillLine->addStretch(1);
    column->addLayout(tillLine);

    GlobalListItemArgs args;
    if (current) {
        auto *outer = new QWidget;
        auto *line = new QHBoxLayout(outer);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(body, 1);
        auto *chipText = GlobalChipWidget::textChild(l10n.loggedIn());
        auto *chip = new GlobalChipWidget({.backgroundColor = colors.green, .foregroundColor = Qt::white, .child = chipText});
        chip->setObjectName(QStringLiteral("loggedInChip"));
        line->addWidget(chip, 0, Qt::AlignVCenter);
        auto *view = new GlobalButtonOutline(
            {.label = l10n.show(), .onPressed = [this, link] { showInfo(link); }, .icon = Icons::infoOutline});
        view->setObjectName(QStringLiteral("showCurrent"));
        line->addWidget(view, 0, Qt::AlignVCenter);
        args.child = outer;
    } else {
        args.child = body;
        const QString uid = link.onboardingUid;
        GlobalListItemAction logOnAction;
        logOnAction.label = l10n.logOn();
        logOnAction.icon = loginIcon;
        logOnAction.onPressed = [this, uid] { logOn(uid); };
        args.actions = {logOnAction, rowRemoveAction([this, uid] { askRemove(uid); }),
                        GlobalListItemAction::show([this, link] { showInfo(link); })};
    }
    auto *row = new GlobalListItem(std::move(args));
    row->setObjectName(QStringLiteral("onboarding-") + link.onboardingUid);
    return row;
}

QCoro::Task<> SelectOnboardingDialog::logOn(QString onboardingUid) {
    QPointer<AppScope> scope = scope_;
    if (!scope) co_return;
    if (UserManager::instance().hasUser())
        co_await onLogoutUser(this, onboardingUid);
    else
        co_await scope->authCubit().onChangeOnboarding(onboardingUid);
}

QCoro::Task<> SelectOnboardingDialog::askRemove(QString onboardingUid) {
    QPointer self(this);
    // Named: g++ 12 destroys a braced temporary of a co_await expression twice.
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().onboardingSelectionRemoveOnboardingConfirmDialogText(onboardingUid);
    const std::optional<bool> answer =
        co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, std::move(args));
    if (!self || answer != true) co_return;
    co_await cubit_->onOnboardingRemoved(onboardingUid);
}

QCoro::Task<> SelectOnboardingDialog::addOnboarding() {
    QPointer self(this);
    QPointer<AppScope> scope = scope_;
    if (!scope) co_return;
    DeviceManager &device = scope->deviceManager();
    const QString uid = QString::number(TimeSource::current().now().millisecondsSinceEpoch());
    const QString previous = device.currentOnboardingUid();
    co_await device.createOnboardingData(DeviceOnboardingData::create(uid));
    co_await device.setCurrentOnboardingUid(uid);
    if (!self) co_return;
    const std::optional<bool> linked = co_await OnboardingPage::open(this);
    if (!linked && scope) {
        co_await device.removeOnboardingData(uid);
        co_await device.setCurrentOnboardingUid(previous);
    }
    if (self) cubit_->onRefresh();
}

QCoro::Task<> SelectOnboardingDialog::askDeleteAll() {
    QPointer self(this);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().resetDeviceConfirmDialogText();
    const std::optional<bool> answer =
        co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::reset, std::move(args));
    if (!self || answer != true || !scope_) co_return;
    co_await scope_->authCubit().onResetDevice();
}

QCoro::Task<> SelectOnboardingDialog::showInfo(DeviceOnboardingData link) {
    co_await GlobalDialog::open<bool>(this, infoDialog(link), QStringLiteral("OnboardingInfoDialog"));
}

} // namespace palvik
