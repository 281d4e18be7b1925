// The supplier panel and its fields.
#include "features/suppliers/create_or_update_supplier_modal.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "core/focus/focus_node.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dropdowns/future_country_dropdown_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_form_except.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_slide_transition_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/currencies/future_currency_dropdown_widget.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

namespace palvik {

namespace {

QLabel *sectionTitle(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    return label;
}

QString percentText(const std::optional<qint64> &value) {
    return value && *value != 0 ? Price::fromInt(*value).displayableRawNoDecicmasIfZero() : QString();
}

// A text that is no number counts as 0, which is not sent.
qint64 percentValue(const QString &text) { return parseStringToApiDecimalValueOrNull(text).value_or(0); }

QWidget *rowOf(QList<QPair<QWidget *, int>> parts) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (const auto &[w, flex] : parts) {
        if (w)
            layout->addWidget(w, flex);
        else
            layout->addStretch(flex);
    }
    return row;
}

GlobalDialogArgs panelFrame(const SupplierFormData &formData) {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDialogArgs frame;
    if (formData.supplierUid) {
        // The name as the panel opened, whatever the name field says later.
        auto *header = new QWidget;
        header->setObjectName(QStringLiteral("supplierPanelTitle"));
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto *word = new QLabel(t.supplier() + u' ');
        word->setTextFormat(Qt::PlainText);
        auto *name = new QLabel(formData.name.value_or(QString()));
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("supplierPanelTitleName"));
        QFont semibold = name->font();
        semibold.setPointSizeF(semibold.pointSizeF() * 1.25);
        QFont plain = semibold;
        semibold.setWeight(QFont::DemiBold);
        word->setFont(plain);
        name->setFont(semibold);
        row->addWidget(word);
        row->addWidget(name);
        row->addStretch(1);
        frame.header = header;
    } else {
        frame.title = t.newSupplier();
    }
    frame.width = CreateOrUpdateSupplierModal::panelWidth;
    frame.insetPadding = QMargins(0, 0, 0, 0);
    frame.contentPadding = QMargins(0, 0, 0, 0);
    frame.alignment = Qt::AlignRight | Qt::AlignVCenter;
    frame.borderRadius = CreateOrUpdateSupplierModal::cornerRadius;
    frame.expanded = true;
    frame.child = new QWidget;
    return frame;
}

Route *pushPanel(QWidget *from, CreateOrUpdateSupplierModal *panel) {
    RouteHost *host = RouteHost::of(from);
    if (!host) {
        delete panel;
        return nullptr;
    }
    QPointer<CreateOrUpdateSupplierModal> guard(panel);
    auto *slide = new GlobalSlideInTransitionWidget(panel, true);
    RouteOptions options;
    options.name = QStringLiteral("CreateOrUpdateSupplierModal");
    options.place = [guard](const QRect &area, QWidget *) { return guard ? guard->placeIn(area) : QRect(); };
    Route *route = host->push(slide, std::move(options));
    const auto busy = [guard] {
        const auto *overlay = guard ? GlobalLoadingOverlayWidget::of(guard) : nullptr;
        return overlay && overlay->isLoading();
    };
    route->setPopGuard([guard, busy] { return !guard || !busy(); },
                       [guard, busy] {
                           if (guard && !busy()) guard->requestClose();
                       });
    return route;
}

} // namespace

SupplierFormFieldsWidget::SupplierFormFieldsWidget(const SupplierFormData &f, SupplierFormCubit *cubit,
                                                   Repositories &repositories, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SupplierFormFieldsWidget"));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<SupplierFormCubit> c = cubit;
    const auto report = [c](void (SupplierFormCubit::*handler)(const QString &)) {
        return [c, handler](const QString &text) {
            if (c) (c.data()->*handler)(text);
        };
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    column->addWidget(sectionTitle(t.general()));
    GlobalTextFieldArgs name;
    name.autofocus = true;
    name.label = t.name();
    name.initialValue = f.name.value_or(QString());
    name.required = true;
    name.onChanged = report(&SupplierFormCubit::onNameChanged);
    name_ = new GlobalTextFieldWidget(std::move(name));
    name_->setObjectName(QStringLiteral("supplierName"));
    column->addWidget(name_);
    FutureCountryDropdownArgs country;
    country.required = true;
    country.countryCode = f.countryCode;
    country.onChanged = [c](const std::optional<Country> &chosen) {
        if (c && chosen) c->onCountryCodeChanged(chosen->code);
    };
    country_ = new FutureCountryDropdownWidget(repositories.countryRepository(), std::move(country));
    country_->setObjectName(QStringLiteral("supplierCountry"));
    column->addWidget(country_);
    GlobalTextFieldArgs vat;
    vat.label = t.vatNumber();
    vat.initialValue = f.vatNumber.value_or(QString());
    vat.onChanged = report(&SupplierFormCubit::onVatNumberChanged);
    column->addWidget(new GlobalTextFieldWidget(std::move(vat)));

    column->addWidget(sectionTitle(t.contactInfo()));
    GlobalTextFieldArgs email;
    email.label = t.emailAddress();
    email.initialValue = f.email.value_or(QString());
    email.onChanged = report(&SupplierFormCubit::onEmailChanged);
    column->addWidget(new GlobalTextFieldWidget(std::move(email)));
    GlobalPhoneNumberInputArgs phone;
    phone.label = t.mobile();
    phone.phoneNumber = f.mobile;
    phone.defaultIsoCode = f.countryCode;
    phone.onChanged = report(&SupplierFormCubit::onMobileChanged);
    column->addWidget(new GlobalPhoneNumberInputWidget(std::move(phone)));

    column->addWidget(sectionTitle(t.address()));
    GlobalTextFieldArgs address;
    address.label = t.address();
    address.initialValue = f.address.value_or(QString());
    address.onChanged = report(&SupplierFormCubit::onAddressChanged);
    address_ = new GlobalTextFieldWidget(std::move(address));
    address_->setObjectName(QStringLiteral("supplierAddress"));
    column->addWidget(address_);
    GlobalTextFieldArgs postal;
    postal.label = t.postalCode();
    postal.required = true;
    postal.initialValue = f.postalCode.value_or(QString());
    postal.onChanged = report(&SupplierFormCubit::onPostalCodeChanged);
    postalCode_ = new GlobalTextFieldWidget(std::move(postal));
    postalCode_->setObjectName(QStringLiteral("supplierPostalCode"));
    GlobalTextFieldArgs city;
    city.label = t.postalPlace();
    city.initialValue = f.city.value_or(QString());
    city.onChanged = report(&SupplierFormCubit::onCityChanged);
    column->addWidget(rowOf({{postalCode_, 1}, {new GlobalTextFieldWidget(std::move(city)), 3}}));

    column->addWidget(sectionTitle(t.purchase()));
    GlobalPercentageTextFieldArgs discount;
    discount.label = t.fixedDiscountRate() + QStringLiteral(" %");
    discount.initialValue = percentText(f.fixedDiscountRate);
    discount.onChanged = [c](const QString &text) {
        if (c) c->onFixedDiscountRateChanged(percentValue(text));
    };
    discount_ = new GlobalPercentageTextFieldWidget(std::move(discount));
    discount_->setObjectName(QStringLiteral("supplierFixedDiscountRate"));
    FutureCurrencyDropdownArgs currency;
    currency.selectedCurrencyCode = f.currencyCode.value_or(QString()).isEmpty() ? std::nullopt : f.currencyCode;
    const DeviceContext *device = DeviceContext::current();
    currency.emptyValueText = t.supplierFormDefaultCurrencyLabelText() + QStringLiteral(" (") +
                              (device ? device->currencyCode() : QString()) + QStringLiteral(")");
    currency.onChanged = [c](const std::optional<CurrencyDetails> &chosen) {
        if (c) c->onCurrencyCodeChanged(chosen ? chosen->currencyCode : QString());
    };
    auto *currencyPicker = new FutureCurrencyDropdownWidget(repositories.currencyRepository(), std::move(currency));
    currencyPicker->setObjectName(QStringLiteral("supplierCurrency"));
    GlobalKeyboardHandlerConfig toSubmit;
    const auto onward = [this] {
        if (!afterCurrency_) return KeyResult::ignored;
        afterCurrency_->setFocus(Qt::TabFocusReason);
        return KeyResult::handled;
    };
    toSubmit.onArrowDownPressedDown = onward;
    toSubmit.onTabPressedDown = onward;
    currency_ = new GlobalKeyboardHandlerWidget(currencyPicker, toSubmit);
    column->addWidget(rowOf({{discount_, 1}, {currency_, 1}}));
    GlobalPercentageTextFieldArgs freight;
    freight.label = t.freightPercentage() + QStringLiteral(" %");
    freight.initialValue = percentText(f.freightPercentage);
    freight.onChanged = [c](const QString &text) {
        if (c) c->onFreightPercentageChanged(percentValue(text));
    };
    freight_ = new GlobalPercentageTextFieldWidget(std::move(freight));
    freight_->setObjectName(QStringLiteral("supplierFreightPercentage"));
    column->addWidget(rowOf({{freight_, 1}, {nullptr, 1}}));
    column->addStretch(1);
}

CreateOrUpdateSupplierModal::CreateOrUpdateSupplierModal(SupplierFormData formData, QString tenantUid,
                                                         Repositories &repositories, QWidget *parent)
    : GlobalDialog(panelFrame(formData), parent),
      cubit_(new SupplierFormCubit(formData, std::move(tenantUid), repositories.supplierRepository(), this)),
      overlay_(this) {
    setObjectName(QStringLiteral("CreateOrUpdateSupplierModal"));
    const AppLocalizations &t = AppLocalizations::current();
    const bool existing = formData.supplierUid.has_value();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    fields_ = new SupplierFormFieldsWidget(formData, cubit_, repositories);
    GlobalKeyboardTraversalConfig keys;
    keys.mode = KeyboardTraversalModeENUM::direction;
    auto *traversal = new GlobalKeyboardTraversalWidget(fields_, keys);
    column->addWidget(new GlobalSingleChildScrollViewWidget(traversal, {.padding = QMargins(20, 20, 20, 20)}), 1);

    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(20, 16, 20, 20);
    row->setSpacing(16);
    QPointer<CreateOrUpdateSupplierModal> self(this);
    GlobalButtonArgs narrow;
    narrow.fixedWidth = 180;
    if (existing) {
        second_ = GlobalButtonSecondary::desctructive(t.remove(), [self] {
            if (self) self->cubit_->onSupplierDeleted();
        }, narrow);
        second_->setObjectName(QStringLiteral("supplierRemove"));
    } else {
        second_ = GlobalButtonSecondary::desctructive(t.cancel(), [self] {
            if (self && self->route()) self->route()->dismiss();
        }, narrow);
        second_->setObjectName(QStringLiteral("supplierCancel"));
    }
    GlobalButtonArgs wide;
    wide.fixedWidth = 260;
    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, wide, existing ? t.save() : t.create());
    submit_->setObjectName(QStringLiteral("supplierSubmit"));
    fields_->setAfterCurrency(submit_);
    row->addStretch(1);
    row->addWidget(second_);
    row->addWidget(submit_);
    row->addStretch(1);
    column->addWidget(buttons);

    new GlobalFormShortcuts(body(), {.submit = [self] {
                                         if (self) self->submit();
                                     },
                                     .remove = [self] {
                                         if (self) self->onDeleteKey();
                                     }});
    cubit_->listen(this, [this](const SupplierFormState &previous, const SupplierFormState &s) { onState(previous, s); });
}

CreateOrUpdateSupplierModal::~CreateOrUpdateSupplierModal() { cubit_->close(); }

void CreateOrUpdateSupplierModal::onDeleteKey() {
    // In a text field Ctrl+X cuts, as everywhere; only elsewhere does it delete the supplier.
    if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()); edit && body()->isAncestorOf(edit)) {
        if (!edit->isReadOnly()) edit->cut();
        return;
    }
    cubit_->onSupplierDeleted();
}

void CreateOrUpdateSupplierModal::submit() {
    const SupplierFormState &s = cubit_->state();
    if (s.newSupplier.isInProgress() || s.updatedSupplier.isInProgress()) return;
    // A missing country is told by the submission itself.
    if (!GlobalForm::validateExcept(fields_, {fields_->countryPicker()})) return;
    cubit_->onFormSubmitted();
}

void CreateOrUpdateSupplierModal::onState(const SupplierFormState &previous, const SupplierFormState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    overlay_.set(s.newSupplier.isInProgress() || s.updatedSupplier.isInProgress() || s.deleteSupplierState.isInProgress());
    const auto failed = [](bool was, bool now, const std::optional<QString> &error) {
        // Once per failure, not on every later keystroke.
        if (!now || was) return;
        const QString text = error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    };
    failed(previous.newSupplier.isError(), s.newSupplier.isError(), s.newSupplier.error);
    failed(previous.updatedSupplier.isError(), s.updatedSupplier.isError(), s.updatedSupplier.error);
    failed(previous.deleteSupplierState.isError(), s.deleteSupplierState.isError(), s.deleteSupplierState.error);
    Route *r = route();
    if (s.newSupplier.isComplete() && !previous.newSupplier.isComplete() && s.newSupplier.data) {
        GlobalBanner::showSuccessBanner(t.supplierWasCreated(s.newSupplier.data->name));
        if (r) r->pop(ListSearchPageLayoutModalResult{true});
    } else if (s.updatedSupplier.isComplete() && !previous.updatedSupplier.isComplete() && s.updatedSupplier.data) {
        GlobalBanner::showSuccessBanner(t.supplierWasUpdated(s.updatedSupplier.data->name));
        if (r) r->pop(ListSearchPageLayoutModalResult{true});
    } else if (s.deleteSupplierState.isComplete() && !previous.deleteSupplierState.isComplete()) {
        GlobalBanner::showSuccessBanner(t.supplierWasDeleted(s.formData.name.value_or(QString())));
        if (r) r->pop(ListSearchPageLayoutModalResult{true});
    }
}

void CreateOrUpdateSupplierModal::resizeEvent(QResizeEvent *event) {
    GlobalDialog::resizeEvent(event);
    // Square on the right, against the window's edge; rounded on the left.
    const QRectF r(rect());
    const double d = 2.0 * cornerRadius;
    QPainterPath path;
    path.moveTo(r.topRight());
    path.lineTo(r.left() + cornerRadius, r.top());
    path.arcTo(QRectF(r.left(), r.top(), d, d), 90, 90);
    path.lineTo(r.left(), r.bottom() - cornerRadius);
    path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 180, 90);
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

ListSearchPageLayoutModalTask CreateOrUpdateSupplierModal::open(QWidget *context, SupplierFormData formData) {
    AppScope *scope = AppScope::of(context);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *panel = new CreateOrUpdateSupplierModal(std::move(formData), UserManager::instance().user().tenantUid,
                                                  scope->repositories());
    Route *route = pushPanel(context, panel);
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<ListSearchPageLayoutModalResult>(route);
}

ListSearchPageLayoutModalTask CreateOrUpdateSupplierModal::openCreate(QWidget *context) {
    return open(context, SupplierFormData{});
}

ListSearchPageLayoutModalTask CreateOrUpdateSupplierModal::openEdit(QWidget *context, Supplier supplier) {
    return open(context, SupplierFormData::fromSupplier(supplier));
}

} // namespace palvik
