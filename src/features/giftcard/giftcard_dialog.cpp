// The gift card dialog, its provider selector and its card boxes.
#include "features/giftcard/giftcard_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "app/device_manager.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/form_validator.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "data/models/device/device_info.h"
#include "data/repository/repositories.h"
#include "features/giftcard/gift_card_edit_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

const QColor notActivatedText(0xFF001B9F), notActivatedBackground(0xFFE5E9FC);
const QColor blockedText(0xFFC20A0A), blockedBackground(0xFFF8DDD7);
const QColor expiredText(0xFF9C5302), expiredBackground(0xFFFCD7AE);
const QColor legacyNumberColor(0xFFE07000);

QString typeLabel(GiftcardTypeSelectedENUM type) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case GiftcardTypeSelectedENUM::teskal:
        return t.giftcardTeskalLabel();
    case GiftcardTypeSelectedENUM::hollin:
        return t.giftcardHollinLabel();
    case GiftcardTypeSelectedENUM::payex:
        return t.giftcardPayExLabel();
    }
    return {};
}

QLabel *selectableLabel(const QString &text, const std::optional<TextStyle> &style = std::nullopt) {
    QLabel *label = plainLabel(text, style);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A card number with its copy button; the legacy number in orange, cut when it does not fit.
QWidget *giftcardNumber(const QString &number, bool legacy) {
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addStretch(1);
    TextStyle style = currentTextTheme().bodyMedium;
    if (legacy) style = style.withColor(legacyNumberColor);
    QLabel *text = selectableLabel(number, style);
    text->setObjectName(legacy ? QStringLiteral("giftcardLegacyNumber") : QStringLiteral("giftcardNumber"));
    if (legacy) text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(text);
    line->addWidget(new GlobalCopyToClipboardButton(number, true));
    line->addStretch(1);
    return row;
}

} // namespace

QList<GiftcardTypeSelectedENUM> giftcardTypeOptions(const DeviceInfo &device) {
    QList<GiftcardTypeSelectedENUM> options;
    if (device.tenantHasTeskalGiftCardExtension()) options << GiftcardTypeSelectedENUM::teskal;
    if (device.tenantHasHollinExtension()) options << GiftcardTypeSelectedENUM::hollin;
    if (device.tenantHasPayExGiftcardExtension()) options << GiftcardTypeSelectedENUM::payex;
    return options;
}

// --- GiftcardTypeSelectorWidget

GiftcardTypeSelectorWidget::GiftcardTypeSelectorWidget(QList<GiftcardTypeSelectedENUM> options,
                                                       std::optional<GiftcardTypeSelectedENUM> selected,
                                                       std::function<void(GiftcardTypeSelectedENUM)> onChanged,
                                                       QWidget *parent)
    : QWidget(parent), options_(std::move(options)), selected_(selected), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("giftcardTypeSelector"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void GiftcardTypeSelectorWidget::setSelected(std::optional<GiftcardTypeSelectedENUM> selected) {
    if (selected == selected_) return;
    selected_ = selected;
    rebuild();
}

QStringList GiftcardTypeSelectorWidget::labels() const {
    QStringList out;
    for (const GiftcardTypeSelectedENUM type : options_) out << typeLabel(type);
    return out;
}

QWidget *GiftcardTypeSelectorWidget::segment(int index) const {
    auto *segments = qobject_cast<GlobalSegmentedRadioButtonsBase *>(inner_.data());
    if (!segments || index < 0 || index >= segments->segments().size()) return nullptr;
    return segments->segments().at(index);
}

void GiftcardTypeSelectorWidget::rebuild() {
    // The segment that had the focus keeps it in the new row.
    int focused = -1;
    if (auto *old = qobject_cast<GlobalSegmentedRadioButtonsBase *>(inner_.data()))
        for (int i = 0; i < old->segments().size(); ++i)
            if (old->segments().at(i)->hasFocus()) focused = i;
    QList<RadioButtonOption<GiftcardTypeSelectedENUM>> options;
    for (const GiftcardTypeSelectedENUM type : options_) options.append({type, typeLabel(type)});
    QPointer<GiftcardTypeSelectorWidget> self(this);
    auto *row = new GlobalSegmentedRadioButtonsWidget<GiftcardTypeSelectedENUM>(
        options, selected_, [self](GiftcardTypeSelectedENUM type) {
            if (self && self->onChanged_) self->onChanged_(type);
        });
    if (inner_) {
        layout()->replaceWidget(inner_, row);
        inner_->deleteLater();
    } else {
        layout()->addWidget(row);
    }
    inner_ = row;
    if (focused >= 0 && focused < row->segments().size()) row->segments().at(focused)->setFocus(Qt::OtherFocusReason);
}

// --- GiftcardDetailsCardWidget

GiftcardStatusLook GiftcardDetailsCardWidget::statusLook(const GiftcardDetails &details) {
    const AppLocalizations &t = AppLocalizations::current();
    if (!details.active()) {
        if (details.validTo && calendarDate(*details.validTo).year() == 1)
            return {t.giftcardStatusNotActivated().toUpper(), notActivatedText, notActivatedBackground};
        return {t.blocked().toUpper(), blockedText, blockedBackground};
    }
    if (details.validTo && dateIsBeforeToday(*details.validTo))
        return {t.expired().toUpper(), expiredText, expiredBackground};
    return {};
}

GiftcardDetailsCardWidget::GiftcardDetailsCardWidget(const GiftcardDetails &details, std::function<void()> onEdit,
                                                     QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("giftcardDetailsCard"));
    setProperty("cardNumber", details.cardNumber);
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme theme = currentTextTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    QLabel *brand = selectableLabel(details.brandName, theme.titleMedium.withWeight(700));
    brand->setAlignment(Qt::AlignHCenter);
    column->addWidget(brand);

    const GiftcardStatusLook look = statusLook(details);
    auto *inner = new QWidget;
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(4);
    if (!look.text.isEmpty()) {
        status_ = plainLabel(look.text, theme.labelLarge.withWeight(700).withColor(look.foreground));
        status_->setObjectName(QStringLiteral("giftcardStatus"));
        status_->setAlignment(Qt::AlignHCenter);
        innerColumn->addWidget(status_);
    }
    balance_ = selectableLabel(Price::fromInt(details.balance).displayable(), theme.headlineSmall.withWeight(700));
    balance_->setObjectName(QStringLiteral("giftcardBalance"));
    balance_->setAlignment(Qt::AlignHCenter);
    innerColumn->addWidget(balance_);
    GlobalContentBoxArgs box;
    if (!look.text.isEmpty()) box.color = look.background;
    box.child = inner;
    column->addWidget(new GlobalContentBoxWidget(std::move(box)));

    column->addWidget(giftcardNumber(details.cardNumber, false));
    if (!details.legacyCardNumber.isEmpty()) column->addWidget(giftcardNumber(details.legacyCardNumber, true));
    if (details.validTo) {
        QLabel *validTo = selectableLabel(t.validTo() + QLatin1Char(' ') + formatDate(*details.validTo));
        validTo->setObjectName(QStringLiteral("giftcardValidTo"));
        validTo->setAlignment(Qt::AlignHCenter);
        column->addWidget(validTo);
    }
    if (onEdit) {
        edit_ = new GlobalButtonText({.label = t.editDate(), .icon = Icons::editOutline, .onPressed = std::move(onEdit)});
        edit_->setObjectName(QStringLiteral("giftcardEditDateButton"));
        column->addWidget(edit_, 0, Qt::AlignHCenter);
    }
}

// --- GiftcardDialog

QString GiftcardDialog::title(GiftcardDialogMode mode) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (mode) {
    case GiftcardDialogMode::giftcard:
        return t.giftcardDetailsDialogTitle(t.giftcard());
    case GiftcardDialogMode::storeCredit:
        return t.giftcardDetailsDialogTitle(t.storeCredit());
    case GiftcardDialogMode::unknown:
        break;
    }
    return t.giftcardDetailsDialogTitle(t.giftcard() + QStringLiteral(" / ") + t.storeCredit());
}

GiftcardDialog::GiftcardDialog(GiftcardDetailsCubit *cubit, QList<GiftcardTypeSelectedENUM> typeOptions,
                               QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(routeName());
    cubit_->setParent(this);
    // Holds the focus when no field does, so Escape and F1 reach the frame.
    setFocusPolicy(Qt::StrongFocus);
    const AppLocalizations &t = AppLocalizations::current();
    const GiftcardDetailsState &s = cubit_->state();
    QPointer<GiftcardDialog> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    if (s.initialCardsMetaData.isEmpty()) {
        form_ = new QWidget;
        form_->setObjectName(QStringLiteral("giftcardLookupForm"));
        formLayout_ = new QVBoxLayout(form_);
        formLayout_->setContentsMargins(0, 0, 0, 0);
        formLayout_->setSpacing(12);
        if (typeOptions.size() >= 2) {
            selector_ = new GiftcardTypeSelectorWidget(typeOptions, s.selectedGiftcardType,
                                                       [self](GiftcardTypeSelectedENUM type) {
                                                           if (self) self->cubit_->onGiftcardTypeChanged(type);
                                                       });
            formLayout_->addWidget(selector_);
        }
        GlobalTextFieldArgs number;
        number.hint = t.scanOrTypeGiftcardCodeHintText();
        number.required = true;
        number.requiredErrorText = t.fieldIsRequired();
        number.textInputAction = TextInputAction::next;
        number.leaveOnArrowDown = true;
        number.leaveOnArrowUp = true;
        number.onChanged = [self](const QString &text) {
            if (self) self->cubit_->onGiftcardNumberQueryChanged(text);
        };
        number.onSubmitted = [self](const QString &) {
            if (!self) return;
            if (self->cubit_->state().isPayexGiftcard() && self->cvc_) self->cvc_->focusNode()->setFocus(Qt::OtherFocusReason);
            else self->submit();
        };
        number_ = new GlobalTextFieldWidget(std::move(number));
        number_->setObjectName(QStringLiteral("giftcardNumberField"));
        formLayout_->addWidget(number_);
        rebuildCvc(s);
        GlobalButtonPrimary *get = GlobalButtonPrimary::submit(
            [self] {
                if (self) self->submit();
            },
            {.expandWidth = true}, t.get());
        get->setObjectName(QStringLiteral("giftcardGetButton"));
        formLayout_->addWidget(get);
        // Arrow Up and Down move between the selector, the fields and the button by direction.
        GlobalKeyboardTraversalConfig traversal;
        traversal.mode = KeyboardTraversalModeENUM::direction;
        column->addWidget(new GlobalKeyboardTraversalWidget(form_, traversal));

        KeyRouter &router = KeyRouter::instance();
        for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
            router.bindAction(form_, binding.activator(), [self] {
                if (self) self->submit();
            });
    }

    cardsArea_ = new QWidget;
    cardsArea_->setObjectName(QStringLiteral("giftcardCards"));
    auto *cardsLayout = new QVBoxLayout(cardsArea_);
    cardsLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cardsArea_);
    rebuildCards(s);

    cubit_->listen(this, [self](const GiftcardDetailsState &previous, const GiftcardDetailsState &current) {
        if (self) self->onState(previous, current);
    });
    // A read of handed-in cards already runs: the overlay comes with the dialog.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        const GiftcardDetailsState &now = self->cubit_->state();
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(self))
            if (now.giftcardDetails.isInProgress()) overlay->show();
        if (self->number_) self->focusNumber();
        else self->setFocus(Qt::OtherFocusReason);
    });
}

QList<GiftcardDetailsCardWidget *> GiftcardDialog::cards() const {
    return cardsArea_->findChildren<GiftcardDetailsCardWidget *>();
}

void GiftcardDialog::focusNumber() {
    if (number_) number_->focusNode()->setFocus(Qt::OtherFocusReason);
}

void GiftcardDialog::submit() {
    if (!form_) return;
    if (GlobalForm::validate(form_) && !cubit_->state().giftcardDetails.isInProgress())
        startUnawaited(cubit_->onQuerySubmitted(), this);
    focusNumber();
}

void GiftcardDialog::rebuildCvc(const GiftcardDetailsState &state) {
    if (!form_) return;
    const bool wanted = state.isPayexGiftcard();
    if (wanted == (cvc_ != nullptr)) return;
    if (!wanted) {
        cvc_->hide();
        cvc_->deleteLater();
        cvc_ = nullptr;
        return;
    }
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<GiftcardDialog> self(this);
    GlobalTextFieldArgs cvc;
    cvc.label = t.cvc();
    cvc.required = true;
    cvc.requiredErrorText = t.fieldIsRequired();
    cvc.validator = [](const QString &text) { return FormValidator::ensureNumber(text); };
    cvc.textInputAction = TextInputAction::done;
    cvc.leaveOnArrowDown = true;
    cvc.leaveOnArrowUp = true;
    cvc.onChanged = [self](const QString &text) {
        if (self) self->cubit_->onGiftcardCvcQueryChanged(text);
    };
    cvc.onSubmitted = [self](const QString &) {
        if (self) self->submit();
    };
    cvc_ = new GlobalTextFieldWidget(std::move(cvc));
    cvc_->setObjectName(QStringLiteral("giftcardCvcField"));
    formLayout_->insertWidget(formLayout_->indexOf(number_) + 1, cvc_);
}

void GiftcardDialog::rebuildCards(const GiftcardDetailsState &state) {
    if (cardsContent_) {
        cardsContent_->hide();
        cardsContent_->deleteLater();
    }
    cardsContent_ = nullptr;
    const AsyncData<QList<GiftcardDetails>> &details = state.giftcardDetails;
    if (details.isInProgress()) {
        cardsContent_ = new GlobalWorkingIndicatorWidget();
    } else if (details.isComplete()) {
        auto *list = new QWidget;
        auto *listLayout = new QVBoxLayout(list);
        listLayout->setContentsMargins(0, 0, 0, 0);
        listLayout->setSpacing(20);
        QPointer<GiftcardDialog> self(this);
        const QList<GiftcardDetails> &cards = details.value();
        for (int i = 0; i < cards.size(); ++i) {
            std::function<void()> onEdit;
            if (state.canEditShownCard(i)) {
                onEdit = [self, card = cards.at(i)] {
                    if (self) startUnawaited(GiftCardEditDialog::open(self, self->cubit_, card), self);
                };
            }
            listLayout->addWidget(new GiftcardDetailsCardWidget(cards.at(i), std::move(onEdit)));
        }
        cardsContent_ = list;
    }
    if (cardsContent_) cardsArea_->layout()->addWidget(cardsContent_);
    cardsArea_->setVisible(cardsContent_ != nullptr);
    if (Route *r = Route::of(this)) r->relayout();
    updateGeometry();
}

void GiftcardDialog::onState(const GiftcardDetailsState &previous, const GiftcardDetailsState &current) {
    const AppLocalizations &t = AppLocalizations::current();
    if (selector_) selector_->setSelected(current.selectedGiftcardType);
    rebuildCvc(current);
    const bool detailsChanged = previous.giftcardDetails.status != current.giftcardDetails.status ||
                                previous.giftcardDetails != current.giftcardDetails ||
                                previous.selectedGiftcardType != current.selectedGiftcardType;
    if (detailsChanged) rebuildCards(current);

    const bool busyBefore = previous.giftcardDetails.isInProgress() || previous.giftcardUpdate.isInProgress();
    const bool busyNow = current.giftcardDetails.isInProgress() || current.giftcardUpdate.isInProgress();
    if (busyBefore != busyNow) {
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
            if (busyNow) overlay->show();
            else overlay->hide();
        }
    }

    if (previous.giftcardDetails.status != current.giftcardDetails.status) {
        if (current.giftcardDetails.isComplete()) {
            // The fields only: what was typed stays in the state.
            if (number_) number_->setText(QString());
            if (cvc_) cvc_->setText(QString());
            focusNumber();
        } else if (current.giftcardDetails.isError()) {
            const QString text = current.giftcardDetails.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        }
    }
    if (previous.giftcardUpdate.status != current.giftcardUpdate.status || previous.giftcardUpdate != current.giftcardUpdate) {
        if (current.giftcardUpdate.isComplete()) {
            GlobalBanner::showSuccessBanner(t.cardUpdatedBanner());
        } else if (current.giftcardUpdate.isError()) {
            const QString text = current.giftcardUpdate.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        }
    }
}

QCoro::Task<> GiftcardDialog::open(QWidget *from, GiftcardDialogMode mode, QList<GiftcardMetaData> initialCardsMetaData) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    DeviceManager &device = scope->deviceManager();
    auto *cubit = new GiftcardDetailsCubit(scope->repositories().giftcardRepository(), std::move(initialCardsMetaData),
                                           UserManager::instance().user(), device.defaultGiftcardExtensionCode());
    GlobalDialogArgs frame;
    frame.title = title(mode);
    frame.child = new GiftcardDialog(cubit, giftcardTypeOptions(device.deviceInfo()));
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(frame)), routeName());
}

} // namespace palvik
