// The form of the till-day report dialogs.
#include "features/report/report_file_form.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/cubit.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/ui/dropdowns/future_store_dropdown_widget.h"
#include "core/ui/dropdowns/future_till_dropdown_widget.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_pdf_viewer/global_pdf_viewer_dialog.h"
#include "data/models/device/device_info.h"
#include "data/repository/repositories.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QVBoxLayout>

namespace palvik {

ReportFileForm::ReportFileForm(CubitBase &cubit, ReportFileFormArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)), shownPreview_(args_.previewState()) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<ReportFileForm> self(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(16);

    FutureStoreDropdownArgs store;
    store.selectedStoreUid = args_.selectedStoreUid().value_or(args_.deviceStoreUid);
    store.requiredStoreRoles = {StoreRoleENUM::backoffice, StoreRoleENUM::admin};
    store.label = l10n.store();
    store.isRequired = true;
    store.variant = DropdownVariant::outlined;
    // The store shown once the list is there is the chosen one, without a click.
    store.onInitialStore = [self](const Store &shown) {
        if (self && !self->args_.selectedStoreUid()) self->args_.onStoreSelected(shown);
    };
    store.onChanged = [self](const std::optional<Store> &chosen) {
        if (self && chosen) self->args_.onStoreSelected(*chosen);
    };
    store_ = new FutureStoreDropdownWidget(*args_.stores, std::move(store));
    store_->setObjectName(QStringLiteral("reportStoreField"));
    column_->addWidget(store_);

    if (args_.tills) buildTillField(args_.selectedStoreUid().value_or(args_.deviceStoreUid));

    GlobalDateFieldArgs date;
    date.initialDate = args_.initialDate;
    date.isRequired = true;
    date.showCalendarButton = true;
    date.onChanged = [self](const std::optional<DateTime> &day) {
        if (self && day) self->args_.onDateSelected(*day);
    };
    date_ = new GlobalDateFieldWidget(std::move(date));
    date_->setObjectName(QStringLiteral("reportDateField"));
    column_->addWidget(date_);

    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true});
    confirm_->setObjectName(QStringLiteral("reportConfirmButton"));
    column_->addWidget(confirm_);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
    router.bindAction(date_, KeyCombination(Qt::Key_Up), [self] {
        if (self) self->focusAbove();
    });
    router.bindAction(date_, KeyCombination(Qt::Key_Down), [self] {
        if (self) self->focusBelow();
    });

    connect(&cubit, &CubitBase::changed, this, &ReportFileForm::onStateChanged);
    onStateChanged();
    QPointer<QWidget> first = date_->dayFocusNode();
    QMetaObject::invokeMethod(this, [first] { if (first) first->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void ReportFileForm::buildTillField(const QString &storeUid) {
    QPointer<ReportFileForm> self(this);
    FutureTillDropdownArgs till;
    till.storeUid = storeUid;
    till.onChanged = [self](const std::optional<Till> &chosen) {
        if (self && chosen) self->args_.onTillSelected(*chosen);
    };
    auto *next = new FutureTillDropdownWidget(*args_.tills, std::move(till));
    next->setObjectName(QStringLiteral("reportTillField"));
    const int at = till_ ? column_->indexOf(till_) : column_->indexOf(store_) + 1;
    // The focus stays in the form when the old list had it.
    const bool hadFocus = till_ && till_->isAncestorOf(QApplication::focusWidget());
    delete till_;
    till_ = next;
    column_->insertWidget(at, next);
    tillStoreUid_ = storeUid;
    if (hadFocus) store_->setFocus(Qt::OtherFocusReason);
}

void ReportFileForm::onStateChanged() {
    // A new store reads its tills afresh and shows no till chosen.
    if (args_.tills) {
        const std::optional<QString> storeUid = args_.selectedStoreUid();
        if (storeUid && storeUid != tillStoreUid_) buildTillField(*storeUid);
    }
    confirm_->setButtonDisabled(!args_.canPreview());

    const AsyncState<Base64EncodedFile> preview = args_.previewState();
    if (preview.status == shownPreview_.status && preview == shownPreview_) return;
    shownPreview_ = preview;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (preview.isInProgress()) {
        if (overlay) overlay->show();
        return;
    }
    if (overlay) overlay->hide();
    if (preview.isError()) {
        const QString text = preview.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    } else if (preview.isComplete() && preview.data) {
        startUnawaited(GlobalPdfViewerDialog::open(this, *preview.data), this);
    }
}

void ReportFileForm::submit() {
    if (!GlobalForm::validate(this)) return;
    args_.onPreviewReport();
}

void ReportFileForm::focusAbove() {
    QWidget *above = till_ ? static_cast<QWidget *>(till_->dropDown()) : static_cast<QWidget *>(store_->dropDown());
    if (above) above->setFocus(Qt::BacktabFocusReason);
}

void ReportFileForm::focusBelow() { confirm_->setFocus(Qt::TabFocusReason); }

GlobalDialogArgs reportFileDialogFrame(const QString &title) {
    GlobalDialogArgs args;
    args.title = title;
    args.child = new QWidget;
    return args;
}

ReportFileForm *placeReportFileForm(GlobalDialog *dialog, CubitBase &cubit, ReportFileFormArgs args, AppScope &scope,
                                    bool withTill) {
    Repositories &repositories = scope.repositories();
    args.stores = &repositories.storeRepository();
    if (withTill) args.tills = &repositories.tillRepository();
    args.deviceStoreUid = scope.deviceManager().deviceInfo().storeUid();
    auto *form = new ReportFileForm(cubit, std::move(args));
    auto *column = new QVBoxLayout(dialog->body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(form);
    return form;
}

QCoro::Task<> openReportFileDialog(QWidget *from, QString name, std::function<GlobalDialog *(AppScope &)> make) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    Route *route = GlobalDialog::push(from, make(*scope), std::move(name));
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

void registerReportFileDialog(const QString &name, QCoro::Task<> (*open)(QWidget *from)) {
    AppViewRegistry::instance().registerDialog(name, [open](QWidget *from, QVariantMap) { return open(from); });
}

} // namespace palvik
