// The discount dialog: the line table with its selection keys, the selected lines' actions row
// and the campaign code panel, over one DiscountCubit per opening.
#include "features/sale/features/discount/sale_discount_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/ui/campaign_name_chip_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_outline.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "features/sale/features/discount/discount_cubit.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/widgets/price_reduction_reason_widget.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace palvik {
namespace {

constexpr int quantityWidth = 80;
constexpr int discountWidth = 120;
constexpr int priceWidth = 160;

QLabel *plain(const QString &text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    return label;
}

QLabel *struck(const QString &text, Qt::Alignment align) {
    QLabel *label = plain(text, align);
    QFont font = label->font();
    font.setStrikeOut(true);
    label->setFont(font);
    return label;
}

// One line of the table: pressing it (or Space or Enter on it) toggles its selection.
class DiscountItemRowWidget final : public QFrame {
public:
    DiscountItemRowWidget(bool selectable, std::function<void()> onToggle)
        : selectable_(selectable), onToggle_(std::move(onToggle)) {
        setObjectName(QStringLiteral("discountItemRow"));
        setFocusPolicy(selectable ? Qt::StrongFocus : Qt::NoFocus);
        setEnabled(selectable);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        if (selectable_ && event->button() == Qt::LeftButton) {
            setFocus(Qt::MouseFocusReason);
            onToggle_();
        }
    }
    void focusInEvent(QFocusEvent *event) override {
        QFrame::focusInEvent(event);
        setFrameStyle(QFrame::Box);
    }
    void focusOutEvent(QFocusEvent *event) override {
        QFrame::focusOutEvent(event);
        setFrameStyle(QFrame::NoFrame);
    }

private:
    bool selectable_;
    std::function<void()> onToggle_;
};

QString quantityText(const OrderItem &line) { return Price::fromInt(line.quantityOrdered).displayableRawNoDecicmasIfZero(); }

} // namespace

void DiscountDialogFocusManager::focusCampaignCodeInput() const {
    if (campaignCodeInputFocusNode) campaignCodeInputFocusNode->setFocus(Qt::TabFocusReason);
}

void DiscountDialogFocusManager::focusDiscountInput() const {
    if (discountInputFocusNode) discountInputFocusNode->setFocus(Qt::TabFocusReason);
}

SaleDiscountDialog::SaleDiscountDialog(DiscountCubit *cubit, SaleCubit &sale, QSize size, QWidget *parent)
    : GlobalDialog(
          [size, this] {
              GlobalDialogArgs frame;
              frame.title = AppLocalizations::current().discount();
              // Closing waits for a running write or removal.
              frame.onClose = [this] {
                  const DiscountState &s = cubit_->state();
                  if (s.orderDiscountUpdateState.isInProgress() || s.orderDiscountRemoveState.isInProgress()) return;
                  if (Route *r = route()) r->pop(false);
              };
              frame.width = size.width();
              frame.height = size.height();
              frame.child = new QWidget;
              return frame;
          }(),
          parent),
      cubit_(cubit), sale_(&sale) {
    setObjectName(QString::fromLatin1(routeName));
    focus_.init();
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<SaleDiscountDialog> self(this);

    auto *row = new QHBoxLayout(body());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    // The line table section.
    tableFocusScope_ = new QWidget;
    tableFocusScope_->setObjectName(QStringLiteral("discountItemsTableSection"));
    auto *section = new QVBoxLayout(tableFocusScope_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(8);
    auto *header = new QHBoxLayout;
    GlobalCheckboxArgs all;
    all.onChanged = [self](bool) {
        if (self) self->cubit_->onItemAllSelectionToggled();
    };
    selectAll_ = new GlobalCheckboxWidget(std::move(all));
    selectAll_->setObjectName(QStringLiteral("discountSelectAll"));
    header->addWidget(selectAll_);
    header->addWidget(plain(t.description()), 3);
    header->addWidget(plain(t.campaign()), 2);
    auto fixed = [](QLabel *label, int width) {
        label->setFixedWidth(width);
        return label;
    };
    header->addWidget(fixed(plain(t.quantity(), Qt::AlignCenter), quantityWidth));
    header->addWidget(fixed(plain(t.discount(), Qt::AlignCenter), discountWidth));
    header->addWidget(fixed(plain(t.price(), Qt::AlignCenter), priceWidth));
    section->addLayout(header);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *rowsHost = new QWidget;
    auto *rowsColumn = new QVBoxLayout(rowsHost);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(2);
    rowsColumn->addLayout(rowsLayout_);
    markAllHint_ = plain(t.markAll() + QStringLiteral("  ") + ShortcutsHelper::defined().markAll.label());
    markAllHint_->setObjectName(QStringLiteral("discountMarkAllHint"));
    rowsColumn->addWidget(markAllHint_);
    rowsColumn->addStretch(1);
    scroll->setWidget(rowsHost);
    section->addWidget(scroll, 1);
    KeyRouter::instance().bindAction(tableFocusScope_, ShortcutsHelper::defined().markAll.activator(), [self] {
        if (self) self->cubit_->onItemAllSelectionToggled();
    });
    KeyRouter::instance().bindAction(tableFocusScope_, ShortcutsHelper::defined().remove.activator(), [self] {
        if (self) startUnawaited(self->cubit_->onDiscountDeleted(), self);
    });

    // The selected lines' actions row.
    actions_ = new QWidget;
    actions_->setObjectName(QStringLiteral("discountSelectedActions"));
    // Type, value and reason on one line, the buttons under them: beside the buttons the reason
    // had no room left on a narrow screen.
    auto *actionsColumn = new QVBoxLayout(actions_);
    actionsColumn->setContentsMargins(0, 8, 0, 0);
    actionsColumn->setSpacing(12);
    auto *actionsRow = new QHBoxLayout;
    actionsRow->setSpacing(16);
    actionsColumn->addLayout(actionsRow);
    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->setSpacing(16);
    buttonsRow->addStretch(1);
    actionsColumn->addLayout(buttonsRow);
    GlobalDropDownArgs<DiscountType> type;
    type.label = t.type();
    type.searchHintText = t.search();
    type.items = {DiscountType::amount, DiscountType::percentage, DiscountType::packagePrice};
    type.itemLabel = [](const DiscountType &d) { return DiscountTypeX::label(d); };
    type.value = cubit_->state().type;
    type.onChanged = [self](const std::optional<DiscountType> &chosen) {
        if (!self || !chosen) return;
        self->cubit_->onDiscountTypeChanged(*chosen);
        self->rebuildValueField();
        QTimer::singleShot(0, self, [self] {
            if (self) self->focus_.focusDiscountInput();
        });
    };
    auto *typeBox = new GlobalDropDownButtonWidget<DiscountType>(std::move(type));
    typeBox->setFixedWidth(160);
    type_ = typeBox;
    type_->setObjectName(QStringLiteral("discountType"));
    actionsRow->addWidget(type_, 0, Qt::AlignTop);
    valueHost_ = new QWidget;
    valueHost_->setFixedWidth(discountWidth);
    auto *valueColumn = new QVBoxLayout(valueHost_);
    valueColumn->setContentsMargins(0, 0, 0, 0);
    actionsRow->addWidget(valueHost_, 0, Qt::AlignTop);
    QList<DeviceReason> reasons = cubit_->state().discountReasons;
    std::sort(reasons.begin(), reasons.end(),
              [](const DeviceReason &a, const DeviceReason &b) { return a.code < b.code; });
    const bool hasReasons = !reasons.isEmpty();
    reason_ = new PriceReductionReasonWidget(std::move(reasons), hasReasons, false);
    reason_->setObjectName(QStringLiteral("discountReason"));
    reason_->setMaximumWidth(480);
    reason_->setOnChanged([self] {
        if (!self) return;
        self->cubit_->onDiscountReasonChanged(self->reason_->reasonCode());
        self->cubit_->onDiscountReferenceChanged(self->reason_->reference().value_or(QString()));
    });
    actionsRow->addWidget(reason_, 1, Qt::AlignTop);
    actionsRow->addStretch(0);
    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->confirm();
    });
    confirm_->setObjectName(QStringLiteral("discountConfirm"));
    reason_->setNext(confirm_);
    buttonsRow->addWidget(confirm_);
    remove_ = GlobalButtonSecondary::desctructive(t.remove(), [self] {
        if (self) startUnawaited(self->cubit_->onDiscountDeleted(), self);
    });
    remove_->setObjectName(QStringLiteral("discountRemove"));
    buttonsRow->addWidget(remove_);
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(actions_, binding.activator(), [self] {
            if (self) self->confirm();
        });
    section->addWidget(actions_);
    row->addWidget(tableFocusScope_, 5);
    row->addWidget(new GlobalVDividerWidget);

    // The campaign code panel.
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("campaignCodeSection"));
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(12);
    GlobalTextFieldArgs code;
    code.label = requiredFieldLabel(t.campaignCode(), true);
    code.required = true;
    code.requiredErrorText = t.fieldIsRequired();
    code.onChanged = [self](const QString &text) {
        if (self) self->activate_->setButtonDisabled(text.isEmpty());
    };
    code.onSubmitted = [self](const QString &) {
        if (self) self->activateCode();
    };
    code_ = new GlobalTextFieldWidget(std::move(code));
    code_->setObjectName(QStringLiteral("campaignCodeField"));
    focus_.campaignCodeInputFocusNode = code_->focusNode();
    panelColumn->addWidget(code_);
    GlobalButtonArgs activate;
    activate.label = t.activate();
    activate.onPressed = [self] {
        if (self) self->activateCode();
    };
    activate.expandWidth = true;
    activate.disabled = true;
    activate_ = new GlobalButtonPrimary(std::move(activate));
    activate_->setObjectName(QStringLiteral("campaignCodeActivate"));
    panelColumn->addWidget(activate_);
    activeCodesHeading_ = plain(t.orderDiscountDialogActiveCampaignCodesLabel());
    panelColumn->addWidget(activeCodesHeading_);
    codesLayout_ = new QVBoxLayout;
    codesLayout_->setSpacing(4);
    panelColumn->addLayout(codesLayout_);
    panelColumn->addStretch(1);
    row->addWidget(panel, 2);

    cubit_->listen(this, [self](const DiscountState &previous, const DiscountState &current) {
        if (self) self->onStateChanged(previous, current);
    });
    rebuildRows();
    rebuildValueField();
    rebuildCampaignCodes();
    syncActions();
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        for (QWidget *r : self->rows_)
            if (r->isEnabled()) {
                r->setFocus(Qt::TabFocusReason);
                return;
            }
        self->focus_.focusCampaignCodeInput();
    });
}

SaleDiscountDialog::~SaleDiscountDialog() { focus_.dispose(); }

QList<QWidget *> SaleDiscountDialog::rows() const { return rows_; }

void SaleDiscountDialog::onStateChanged(const DiscountState &previous, const DiscountState &current) {
    // The sale follows every order read back.
    if (current.order != previous.order && current.order && sale_)
        startUnawaited(sale_->onUpdateOrder(*current.order), this);

    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this))
        overlay->showWhileAnyInProgress({current.orderDiscountUpdateState.status, current.orderDiscountRemoveState.status,
                                         current.orderCampaignCodeActivationState.status});
    const AppLocalizations &t = AppLocalizations::current();
    const auto errorText = [&t](const AsyncState<> &s) {
        return s.error && !s.error->isEmpty() ? *s.error : t.somethingWentWrong();
    };
    for (const AsyncState<> *s : {&current.orderDiscountUpdateState, &current.orderDiscountRemoveState})
        if (s->isError()) GlobalBanner::showErrorBanner(errorText(*s));
    if (current.orderCampaignCodeActivationState.isError())
        GlobalBanner::showErrorBanner(errorText(current.orderCampaignCodeActivationState));
    if (current.orderCampaignCodeActivationState.isComplete()) {
        code_->setText(QString());
        activate_->setButtonDisabled(true);
    }

    const bool typeOrMaxChanged =
        previous.type != current.type || previous.maxDiscountAmount() != current.maxDiscountAmount();
    rebuildRows();
    if (typeOrMaxChanged) rebuildValueField();
    if (previous.campaignCodeDiscounts() != current.campaignCodeDiscounts()) rebuildCampaignCodes();
    syncActions();

    if (current.orderDiscountUpdateState.isComplete() || current.orderDiscountRemoveState.isComplete()) {
        GlobalBanner::showSuccessBanner(t.saleDiscountWasUpdatedBannerText());
        if (Route *r = route()) r->pop(true);
    }
}

void SaleDiscountDialog::rebuildRows() {
    const DiscountState &s = cubit_->state();
    int focused = -1;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i]->hasFocus()) focused = i;
    for (QWidget *r : std::as_const(rows_)) {
        r->hide();
        r->deleteLater();
    }
    rows_.clear();
    const ColorTheme &colors = currentColorTheme();
    QPointer<SaleDiscountDialog> self(this);
    const QList<OrderItem> lines = s.order ? s.order->items : QList<OrderItem>{};
    for (int i = 0; i < lines.size(); ++i) {
        const OrderItem &line = lines[i];
        auto *rowWidget = new DiscountItemRowWidget(line.isDiscountAllowed(), [self, i] {
            if (self) self->toggleRow(i);
        });
        if (s.isItemSelected(line)) {
            QPalette p = rowWidget->palette();
            p.setColor(QPalette::Window, colors.primary.lighter(180));
            rowWidget->setPalette(p);
        }
        auto *cells = new QHBoxLayout(rowWidget);
        cells->setContentsMargins(8, 6, 8, 6);
        cells->addSpacing(selectAll_->sizeHint().width());
        cells->addWidget(plain(line.name), 3);
        auto *campaign = new QWidget;
        auto *campaignRow = new QHBoxLayout(campaign);
        campaignRow->setContentsMargins(0, 0, 0, 0);
        if (const std::optional<OrderDiscount> d = s.getOrderItemCampaignDiscount(line))
            campaignRow->addWidget(new CampaignNameChipWidget(d->name));
        campaignRow->addStretch(1);
        cells->addWidget(campaign, 2);
        QLabel *quantity = plain(quantityText(line), Qt::AlignCenter);
        quantity->setFixedWidth(quantityWidth);
        cells->addWidget(quantity);
        auto *discount = new QWidget;
        discount->setFixedWidth(discountWidth);
        auto *discountColumn = new QVBoxLayout(discount);
        discountColumn->setContentsMargins(0, 0, 0, 0);
        discountColumn->setSpacing(0);
        if (s.showItemDiscount(line)) {
            const bool typed = s.isItemSelectedWithDiscountInput(line);
            if (line.totalDiscountAmount != 0) {
                QLabel *old = typed ? struck(s.getOriginalItemDiscountDisplayable(line), Qt::AlignCenter)
                                    : plain(s.getOriginalItemDiscountDisplayable(line), Qt::AlignCenter);
                old->setObjectName(QStringLiteral("originalDiscount"));
                discountColumn->addWidget(old);
            }
            if (typed) {
                QLabel *now = plain(s.getNewItemDiscountDisplayable(line), Qt::AlignCenter);
                now->setObjectName(QStringLiteral("newDiscount"));
                discountColumn->addWidget(now);
            }
        }
        cells->addWidget(discount);
        auto *price = new QWidget;
        price->setFixedWidth(priceWidth);
        auto *priceColumn = new QVBoxLayout(price);
        priceColumn->setContentsMargins(0, 0, 0, 0);
        priceColumn->setSpacing(0);
        if (s.showItemOriginalTotalPrice(line))
            priceColumn->addWidget(struck(Price::fromInt(s.getOriginalItemPriceWithoutDiscount(line)).displayable(),
                                          Qt::AlignRight | Qt::AlignVCenter));
        const qint64 newPrice = s.getNewItemPrice(line);
        QLabel *priceLabel = plain(Price::fromInt(newPrice).displayable(), Qt::AlignRight | Qt::AlignVCenter);
        priceLabel->setObjectName(QStringLiteral("newPrice"));
        if (newPrice < 0) {
            QPalette p = priceLabel->palette();
            p.setColor(QPalette::WindowText, colors.error);
            priceLabel->setPalette(p);
        }
        priceColumn->addWidget(priceLabel);
        cells->addWidget(price);

        KeyRouter &keys = KeyRouter::instance();
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            keys.bindAction(rowWidget, KeyCombination(key), [self, i] {
                if (self) self->toggleRow(i);
            });
        keys.bindAction(rowWidget, KeyCombination(Qt::Key_Right), [self] {
            if (self) self->focus_.focusCampaignCodeInput();
        });
        const bool last = i == lines.size() - 1;
        keys.bind(rowWidget, KeyCombination(Qt::Key_Down), [self, last, i]() -> KeyResult {
            if (!self) return KeyResult::handled;
            if (last) {
                if (!self->focus_.discountInputFocusNode || !self->actions_->isVisible()) return KeyResult::ignored;
                self->focus_.focusDiscountInput();
                return KeyResult::handled;
            }
            for (int j = i + 1; j < self->rows_.size(); ++j)
                if (self->rows_[j]->isEnabled()) {
                    self->rows_[j]->setFocus(Qt::TabFocusReason);
                    return KeyResult::handled;
                }
            return KeyResult::ignored;
        });
        keys.bind(rowWidget, KeyCombination(Qt::Key_Up), [self, i]() -> KeyResult {
            if (!self) return KeyResult::handled;
            for (int j = i - 1; j >= 0; --j)
                if (self->rows_[j]->isEnabled()) {
                    self->rows_[j]->setFocus(Qt::TabFocusReason);
                    return KeyResult::handled;
                }
            return KeyResult::ignored;
        });
        rowsLayout_->addWidget(rowWidget);
        rows_ << rowWidget;
    }
    markAllHint_->setVisible(s.hasSelectableOrderItems());
    if (focused >= 0 && focused < rows_.size() && rows_[focused]->isEnabled()) rows_[focused]->setFocus();
}

void SaleDiscountDialog::rebuildValueField() {
    const DiscountState &s = cubit_->state();
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<SaleDiscountDialog> self(this);
    if (value_) {
        value_->hide();
        value_->deleteLater();
    }
    GlobalAmountTextFieldArgs args;
    QString label = t.discountAmount();
    if (s.type == DiscountType::percentage) label = t.percentage();
    if (s.type == DiscountType::packagePrice) label = t.packagePrice();
    args.label = label;
    QString currency;
    try {
        if (AppScope *scope = AppScope::of(this)) currency = scope->deviceManager().deviceInfo().currencyCode();
    } catch (...) {
    }
    args.prefixText = s.type == DiscountType::percentage ? QStringLiteral("%") : currency + QStringLiteral(" ");
    args.initialValue = s.discountInput;
    args.required = true;
    args.defaultErrorText = t.invalid();
    args.allowDecimal = true;
    args.allowNegative = false;
    args.allowZero = false;
    args.isPercentage = s.type == DiscountType::percentage;
    args.maxAmount = s.type == DiscountType::percentage ? 100.0 : double(s.maxDiscountAmount()) / 100.0;
    args.autovalidateMode = AutovalidateMode::onUserInteraction;
    args.leaveOnArrowLeft = true;
    args.leaveOnArrowRight = true;
    args.onChangedValidated = [self](const QString &text, const std::optional<QString> &error) {
        if (!self || error) return;
        QString clean = text;
        clean.replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char(' ')).remove(QChar(0x00A0));
        bool ok = false;
        clean.toDouble(&ok);
        if (ok) self->cubit_->onDiscountInputChanged(clean);
    };
    args.onFocusChanged = [self](bool focused) {
        if (!self || !focused || !self->value_) return;
        if (QLineEdit *edit = qobject_cast<QLineEdit *>(self->value_->focusNode()))
            edit->setCursorPosition(std::min<int>(int(self->cubit_->state().discountInput.size()), int(edit->text().size())));
    };
    args.selectAllOnFocus = false;
    value_ = new GlobalAmountTextFieldWidget(std::move(args));
    value_->setObjectName(QStringLiteral("discountValueField"));
    valueHost_->layout()->addWidget(value_);
    focus_.discountInputFocusNode = value_->focusNode();
}

void SaleDiscountDialog::rebuildCampaignCodes() {
    const DiscountState &s = cubit_->state();
    while (QLayoutItem *item = codesLayout_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QList<OrderDiscount> codes = s.campaignCodeDiscounts();
    activeCodesHeading_->setVisible(!codes.isEmpty());
    QPointer<SaleDiscountDialog> self(this);
    for (const OrderDiscount &d : codes) {
        auto *entry = new QWidget;
        entry->setObjectName(QStringLiteral("activeCampaignCode"));
        auto *line = new QHBoxLayout(entry);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(plain(d.discountCode), 1);
        GlobalButtonArgs remove;
        remove.label = AppLocalizations::current().remove();
        remove.dense = true;
        const QString uid = d.orderDiscountUid;
        remove.onPressed = [self, uid] {
            if (self) startUnawaited(self->cubit_->onCampaignCodeDiscountRemoved(uid), self);
        };
        line->addWidget(new GlobalButtonOutline(std::move(remove)));
        codesLayout_->addWidget(entry);
    }
}

void SaleDiscountDialog::syncActions() {
    const DiscountState &s = cubit_->state();
    actions_->setVisible(!s.selectedItems.isEmpty());
    selectAll_->setVisible(s.hasSelectableOrderItems());
    static_cast<GlobalCheckboxWidget *>(selectAll_)->setValue(s.isAllSelected());
    confirm_->setButtonDisabled(!s.isConfirmAllowed());
    confirm_->setWorking(s.orderDiscountUpdateState.isInProgress());
    remove_->setButtonDisabled(!s.isDeleteAllowed());
    remove_->setWorking(s.orderDiscountRemoveState.isInProgress());
}

void SaleDiscountDialog::toggleRow(int index) {
    const DiscountState &s = cubit_->state();
    if (!s.order || index < 0 || index >= s.order->items.size()) return;
    const OrderItem line = s.order->items.at(index);
    if (!line.isDiscountAllowed()) return;
    const bool selecting = !s.isItemSelected(line);
    const bool tableFocused = rows_.value(index) && rows_.value(index)->hasFocus();
    const bool last = index == s.order->items.size() - 1;
    cubit_->onItemSelectionToggled(line);
    if (!selecting || !tableFocused) return;
    QPointer<SaleDiscountDialog> self(this);
    if (last) {
        // The actions row shows only now; its field takes the focus once it is laid out.
        QTimer::singleShot(0, this, [self] {
            if (self) self->focus_.focusDiscountInput();
        });
    } else if (index + 1 < rows_.size()) {
        rows_[index + 1]->setFocus(Qt::TabFocusReason);
    }
}

void SaleDiscountDialog::confirm() {
    // Ctrl+Enter follows the button's rule: no write while removing, nor with an empty split.
    if (!cubit_->state().isConfirmAllowed()) return;
    if (!GlobalForm::validate(actions_)) return;
    startUnawaited(cubit_->onSubmitted(), this);
}

void SaleDiscountDialog::activateCode() {
    if (!code_->validate()) return;
    startUnawaited(cubit_->onCampaignCodeDiscountActivated(code_->text()), this);
}

QCoro::Task<> SaleDiscountDialog::open(QWidget *from, std::optional<OrderItem> orderItem) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().hasOpenOrder()) co_return;
    std::optional<QString> preselect;
    if (orderItem && orderItem->isDiscountAllowed()) preselect = orderItem->orderItemUid;
    QList<DeviceReason> reasons;
    try {
        reasons = scope->deviceManager().deviceInfo().availableReasons.discountReasons;
    } catch (...) {
        // Without device information there are no reasons to ask for.
    }
    auto *cubit = new DiscountCubit(*scope->saleCubit().state().order.data, scope->repositories().orderRepository(),
                                    std::move(reasons), std::move(preselect));
    const QSize window = from->window()->size();
    auto *dialog = new SaleDiscountDialog(cubit, scope->saleCubit(), QSize(window.width() * 8 / 10, window.height() * 8 / 10 - 80));
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] {
        cubit->close();
        cubit->deleteLater();
    });
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName), false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

void SaleDiscountDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(routeName),
                                               [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        AppScope *scope = AppScope::of(from);
        if (!scope) co_return;
        const std::optional<OrderItem> item =
            scope->saleCubit().state().getOrderItem(args.value(QStringLiteral("orderItemUid")).toString());
        co_await SaleDiscountDialog::open(from, item);
    });
}

} // namespace palvik
