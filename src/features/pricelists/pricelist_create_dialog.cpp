// The price list creation dialog.
#include "features/pricelists/pricelist_create_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/pricelists/pricelist_create_cubit.h"
#include "features/pricelists/pricelist_prices_list_widget.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs createFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().pricelistCreateDialogTitle();
    frame.child = new QWidget;
    return frame;
}

} // namespace

PricelistCreateDialog::PricelistCreateDialog(PriceRepository &repository, QWidget *parent)
    : GlobalDialog(createFrame(), parent), cubit_(new PricelistCreateCubit(repository, this)), overlay_(this) {
    setObjectName(QStringLiteral("PricelistCreateDialog"));
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});
    cubit_->listen(this, [this](const PricelistCreateState &previous, const PricelistCreateState &s) { onState(previous, s); });
    rebuildBody(cubit_->state());
}

PricelistCreateDialog::~PricelistCreateDialog() {
    cubit_->close();
}

void PricelistCreateDialog::rebuildBody(const PricelistCreateState &s) {
    const int look = s.initState.isComplete() ? 2 : s.initState.isError() ? 1 : 0;
    if (look == 2 && create_) {
        create_->setButtonDisabled(!s.canSubmit());
        if (note_) note_->setVisible(s.hasExistingPricelistWithSameName());
    }
    if (bodyLook_ == look) return;
    bodyLook_ = look;
    if (content_) content_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    QPointer<PricelistCreateCubit> c = cubit_;
    if (look == 1) {
        GlobalErrorArgs error;
        error.message = t.somethingWentWrong();
        error.subtitle = s.initState.error;
        error.actions << GlobalErrorActionItem{t.retry(), [c] {
                                                   if (c) c->onInit();
                                               }};
        layout->addWidget(new GlobalErrorWidget(std::move(error)));
    } else if (look == 0) {
        layout->addWidget(new GlobalWorkingIndicatorWidget(), 0, Qt::AlignCenter);
    } else {
        auto *form = new QWidget;
        auto *fields = new QVBoxLayout(form);
        fields->setContentsMargins(0, 0, 0, 0);
        fields->setSpacing(20);
        GlobalTextFieldArgs name;
        name.autofocus = true;
        name.label = t.name();
        name.initialValue = s.formData.name;
        name.textInputAction = TextInputAction::next;
        name.onChanged = [c](const QString &text) {
            if (c) c->onNameChanged(text);
        };
        name_ = new GlobalTextFieldWidget(std::move(name));
        name_->setObjectName(QStringLiteral("pricelistCreateName"));
        auto *nameBox = new QWidget;
        auto *nameColumn = new QVBoxLayout(nameBox);
        nameColumn->setContentsMargins(0, 0, 0, 0);
        nameColumn->setSpacing(4);
        nameColumn->addWidget(name_);
        note_ = new QLabel(t.pricelistCreateDialogPricelistWithSameNameAlreadyExistsHelperText());
        note_->setTextFormat(Qt::PlainText);
        note_->setObjectName(QStringLiteral("pricelistCreateSameNameNote"));
        QPalette p = note_->palette();
        p.setColor(QPalette::WindowText, currentColorTheme().secondaryText);
        note_->setPalette(p);
        note_->setVisible(s.hasExistingPricelistWithSameName());
        nameColumn->addWidget(note_);
        fields->addWidget(nameBox);
        GlobalTextFieldArgs external;
        external.label = t.externalId();
        external.initialValue = s.formData.externalId;
        external.onChanged = [c](const QString &text) {
            if (c) c->onExternalIdChanged(text);
        };
        external.validator = [c](const QString &) -> std::optional<QString> {
            if (c && c->state().hasExistingPricelistWithSameExternalId())
                return AppLocalizations::current().pricelistCreateDialogPricelistWithSameExternalIdAlreadyExistsErrorText();
            return std::nullopt;
        };
        external.onSubmitted = [this](const QString &) { submit(); };
        externalId_ = new GlobalTextFieldWidget(std::move(external));
        externalId_->setObjectName(QStringLiteral("pricelistCreateExternalId"));
        fields->addWidget(externalId_);
        GlobalKeyboardTraversalConfig keys;
        keys.handleEnter = true;
        layout->addWidget(new GlobalKeyboardTraversalWidget(form, keys));
        GlobalButtonArgs wide;
        wide.expandWidth = true;
        wide.disabled = !s.canSubmit();
        create_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, t.create());
        create_->setObjectName(QStringLiteral("pricelistCreateButton"));
        layout->addWidget(create_);
    }
    content_ = content;
    column_->addWidget(content);
}

void PricelistCreateDialog::onState(const PricelistCreateState &previous, const PricelistCreateState &s) {
    rebuildBody(s);
    const AsyncState<Pricelist> &was = previous.createPricelistState, &now = s.createPricelistState;
    overlay_.set(now.isInProgress());
    if (now.isError() && !was.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
    if (now.isComplete() && !was.isComplete() && now.data) {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().pricelistCreatedSuccessBannerText());
        if (Route *r = route()) r->pop(*now.data);
    }
}

void PricelistCreateDialog::submit() {
    const PricelistCreateState &s = cubit_->state();
    if (!s.initState.isComplete() || !s.canSubmit() || s.createPricelistState.isInProgress() || !content_) return;
    if (!GlobalForm::validate(content_)) return;
    cubit_->onCreatePricelist();
}

QCoro::Task<std::optional<Pricelist>> PricelistCreateDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    co_return co_await GlobalDialog::open<Pricelist>(from, new PricelistCreateDialog(scope->repositories().priceRepository()),
                                                     QStringLiteral("PricelistCreateDialog"));
}

} // namespace palvik
