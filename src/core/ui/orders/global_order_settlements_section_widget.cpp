// The payments section and its settlement rows.
#include "core/ui/orders/global_order_settlements_section_widget.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/price.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_calendar_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/orders/hold_press_watcher.h"
#include "core/ui/orders/seller_name_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/enums/sale_enum_operations.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {
namespace {

constexpr QRgb kRed = 0xFFD5110F;
constexpr QRgb kGreen = 0xFF089F3F;
constexpr QRgb kSettled = 0xFF066F2C;
constexpr QRgb kPrePaid = 0xFFB06612;
const QString kDueDateKey = QStringLiteral("DUE_DATE");
const QString kGiftcardBalanceKey = QStringLiteral("TESKALGIFTCARD_BALANCE");

QString amountText(qint64 hundredths) { return Price::fromInt(hundredths).displayable(); }

QLabel *styled(QLabel *label, bool struck) {
    if (struck) {
        QFont font = label->font();
        font.setStrikeOut(true);
        label->setFont(font);
    }
    return label;
}

// An invoice figure: "Label:" in the secondary colour and the amount semi-bold in its colour.
QLabel *invoiceAmount(const QString &label, qint64 amount, const QColor &color, bool struck) {
    const TextStyle body = currentTextTheme().bodyMedium;
    QLabel *out = styled(RichTextBuilder{.spans = {SimpleRichTextX::normalWithStyle(
                                                label + QLatin1Char(':'),
                                                body.withColor(currentColorTheme().secondaryText)),
                                            SimpleRichTextX::semiBoldWithStyle(
                                                amountText(amount), body.withWeight(600).withColor(color))},
                                  .style = body}
                      .build(),
                  struck);
    out->setWordWrap(false);
    return out;
}

} // namespace

QColor OrderSettlementRowWidget::colorFor(const GroupedOrderSettlement &entry) {
    if (isStruckThrough(entry.settlement)) return QColor(kRed);
    return QColor(entry.prePaymentSettlement ? kPrePaid : kSettled);
}

bool OrderSettlementRowWidget::isStruckThrough(const Settlement &settlement) {
    return !settlement.isComplete() || settlement.isCancelledOrTerminated();
}

std::pair<DateTime, DateTime> OrderSettlementRowWidget::dueDateRange(const DateTime &due) {
    const DatePickerButton::Range range = DatePickerButton::rangeFor(DateTimeX::toUserFacedTime(due, true), {}, {});
    return {range.first, range.last};
}

OrderSettlementRowWidget::OrderSettlementRowWidget(OrderSettlementRowArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("orderSettlementRow"));
    const AppLocalizations &l10n = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const Settlement &settlement = args_.entry.settlement;
    const bool paired = args_.entry.prePaymentSettlement.has_value();
    const bool struck = isStruckThrough(settlement);
    const QColor color = colorFor(args_.entry);
    const TextStyle style = currentTextTheme().bodyMedium.withWeight(600).withColor(color);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    auto *first = new QHBoxLayout;
    first->setSpacing(0);
    first->addWidget(iconLabel(icon(settlement.settlementCode, paired), 20, color), 0, Qt::AlignVCenter);
    first->addSpacing(16);
    if (paired) {
        QLabel *prePayment = styled(plainLabel(l10n.prePayment() + QLatin1Char(':'), style), struck);
        firstLine_.append(prePayment);
        first->addWidget(prePayment, 0, Qt::AlignVCenter);
        first->addSpacing(4);
    }
    auto *name = new GlobalElidedLabel(settlement.settlementName, 1);
    applyTextStyle(name, style);
    name_ = styled(name, struck);
    firstLine_.append(name_);
    first->addWidget(name_, 1, Qt::AlignVCenter);
    first->addSpacing(16);

    auto *amounts = new QWidget;
    auto *amountsRow = new QHBoxLayout(amounts);
    amountsRow->setContentsMargins(0, 0, 0, 0);
    amountsRow->setSpacing(16);
    amountsRow->addStretch(1);
    const auto addAmount = [&](QLabel *label) {
        firstLine_.append(label);
        amountsRow->addWidget(label, 0, Qt::AlignVCenter);
    };
    if (!settlement.currency.code.isEmpty())
        addAmount(styled(plainLabel(QStringLiteral("(") + Price::fromInt(settlement.currency.amount).displayableRaw() +
                                        QLatin1Char(' ') + settlement.currency.code + QStringLiteral(")"),
                                    style),
                         struck));
    if (args_.showBalance)
        addAmount(styled(plainLabel(amountText(settlement.balanceAmount()), style.withColor(QColor(kRed))), struck));
    addAmount(styled(plainLabel(amountText(settlement.amount), style), struck));
    if (settlement.isInvoice() && args_.showInvoiceAmounts) {
        addAmount(invoiceAmount(l10n.paidIn(), settlement.paymentAmount, QColor(kGreen), struck));
        addAmount(invoiceAmount(l10n.credited(), settlement.creditAmount, QColor(kRed), struck));
        if (settlement.balanceAmount() > 0)
            addAmount(invoiceAmount(l10n.outstanding(), settlement.balanceAmount(), QColor(kRed), struck));
    }
    first->addWidget(amounts, 2);
    if (args_.onRemove) {
        first->addSpacing(8);
        auto *remove = new GlobalButtonText({.label = l10n.remove(),
                                             .icon = 0xE5CD, // close
                                             .onPressed = [this] {
                                                 if (args_.onRemove) args_.onRemove(args_.entry.settlement);
                                             }});
        remove_ = remove;
        first->addWidget(remove, 0, Qt::AlignVCenter);
    }
    column->addLayout(first);

    const TextStyle body = currentTextTheme().bodyMedium;
    for (const SettlementParameterResponse &parameter : settlement.parameters) {
        const QString caption = (parameter.name.isEmpty() ? parameter.key : parameter.name) + QStringLiteral(": ");
        const bool isDate = parameter.type == TenantPaymentMethodParameterTypeENUM::date;
        SimpleTextSpanItem value;
        bool dueDate = false;
        if (isDate) {
            const std::optional<DateTime> date = DateTime::parseIso8601(parameter.value);
            const QString text = date ? DateTimeX::toUserFacedTime(*date, {.excludeTime = true, .includeDate = true}) : parameter.value;
            dueDate = parameter.key == kDueDateKey && args_.onDueDateChanged;
            value = SimpleRichTextX::semiBoldWithStyle(
                text, body.withWeight(600).withColor(dueDate ? colors.primary : body.color));
            if (dueDate) due_ = date;
        } else if (parameter.key == kGiftcardBalanceKey) {
            bool ok = false;
            const qint64 balance = parameter.value.trimmed().toLongLong(&ok);
            value = SimpleRichTextX::semiBold(Price::fromInt(ok ? balance : 0).displayableRawNoDecicmasIfZero());
        } else {
            const QString trimmed = parameter.value.trimmed();
            value = SimpleRichTextX::boldCopyable(trimmed, l10n.copied() + QStringLiteral(": ") + trimmed);
        }
        QLabel *line = RichTextBuilder{.spans = {SimpleRichTextX::normal(caption), value},
                                       .style = body,
                                       .addSpaces = false}
                           .build();
        parameters_.append(line);
        auto *indented = new QHBoxLayout;
        indented->setContentsMargins(32, 0, 0, 0);
        indented->addWidget(line, 0, Qt::AlignLeft);
        indented->addStretch(1);
        column->addLayout(indented);
        if (dueDate) {
            dueDate_ = line;
            // An unparsable due date cannot be changed here.
            if (due_) new TapWatcher(line, [this] { pickDueDate(); });
        }
    }

    seller_ = new SellerNameWidget(settlement.tenantUserDisplayName, true);
    QSizePolicy keep = seller_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    seller_->setSizePolicy(keep);
    seller_->setVisible(args_.showSellerName);
    auto *sellerRow = new QHBoxLayout;
    sellerRow->setContentsMargins(32, 0, 0, 0);
    sellerRow->addWidget(seller_, 0, Qt::AlignLeft);
    sellerRow->addStretch(1);
    column->addLayout(sellerRow);
}

QStringList OrderSettlementRowWidget::texts() const {
    QStringList out;
    for (const QLabel *label : firstLine_) {
        const auto *elided = qobject_cast<const GlobalElidedLabel *>(label);
        out.append(elided ? elided->fullText() : labelPlainText(label));
    }
    return out;
}

QStringList OrderSettlementRowWidget::parameterTexts() const {
    QStringList out;
    for (const QLabel *label : parameters_)
        out.append(labelPlainText(label));
    return out;
}

QCoro::Task<> OrderSettlementRowWidget::pickDueDate() {
    if (!due_ || !args_.onDueDateChanged) co_return;
    QPointer<OrderSettlementRowWidget> self(this);
    const DateTime due = *due_;
    const auto [first, last] = dueDateRange(due);
    auto *calendar = new GlobalCalendarWidget(
        {.initialDate = due, .mode = CalendarMode::select, .firstDate = first, .lastDate = last});
    auto *dialog = new GlobalDialog({.title = AppLocalizations::current().selectDate(),
                                     .width = 440,
                                     .contentPadding = QMargins(20, 20, 20, 20),
                                     .child = calendar});
    const std::optional<DateTime> picked =
        co_await GlobalDialog::open<DateTime>(this, dialog, QStringLiteral("SettlementDueDateDialog"));
    if (!self || !picked) co_return;
    // The callback may outlive this row: take what it needs first.
    const auto callback = self->args_.onDueDateChanged;
    const Settlement settlement = self->args_.entry.settlement;
    callback(settlement, *picked);
}

GlobalOrderSettlementsSectionWidget::GlobalOrderSettlementsSectionWidget(GlobalOrderSettlementsSectionArgs args,
                                                                         QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalOrderSettlementsSection"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (args_.settlements.isEmpty()) {
        hide();
        return;
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const GroupedOrderSettlement &entry : getGroupedOrderSettlements(args_.settlements)) {
        const Settlement &settlement = entry.settlement;
        const bool removable = !entry.prePaymentSettlement && args_.canRemove && args_.canRemove(settlement) &&
                               args_.onRemove;
        auto *row = new OrderSettlementRowWidget(
            {.entry = entry,
             .showSellerName = args_.showSellerName,
             .showInvoiceAmounts = args_.showInvoiceAmounts,
             .showBalance = args_.showBalance && args_.showBalance(settlement),
             .onRemove = removable ? args_.onRemove : std::function<void(const Settlement &)>{},
             .onDueDateChanged = args_.onDueDateChanged});
        rows_.append(row);
        column->addWidget(row);
        if (QWidget *extra = args_.extraContent ? args_.extraContent(settlement) : nullptr) {
            auto *indented = new QHBoxLayout;
            indented->setContentsMargins(32, 8, 0, 8);
            indented->addWidget(extra);
            column->addLayout(indented);
        }
    }
    outer->addWidget(new GlobalSectionWidget(AppLocalizations::current().payments(), content));
}

} // namespace palvik
