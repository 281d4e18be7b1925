// The counting help dialog.
#include "features/till/counting_help/counting_help_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/text_theme.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/sale/start_unawaited.h"
#include "features/till/counting_help/counting_help_cubit.h"
#include "features/till/counting_help/counting_helper_denomination_widget.h"
#include "features/till/till_cubit.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QGridLayout>
#include <algorithm>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr int dialogWidth = 900;
constexpr int blockWidth = 280;

GlobalDialogArgs countingFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().tillCountHelpeTitle();
    frame.width = dialogWidth;
    frame.child = new QWidget;
    return frame;
}

QLabel *countingLabel(const QString &text, bool strong = false) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (strong) {
        QFont font = label->font();
        font.setWeight(QFont::DemiBold);
        label->setFont(font);
    }
    return label;
}

QString amountText(qint64 hundredths) { return Price::fromInt(hundredths).displayableRaw(); }
} // namespace

CountingHelpDialog::CountingHelpDialog(TillCubit &till, QList<CashDetail> cashDetails,
                                       QList<CurrencyDenomination> denominations, QString currencyCode,
                                       QWidget *parent)
    : GlobalDialog(countingFrame(), parent), till_(till) {
    setObjectName(QStringLiteral("CountingHelpDialog"));
    cubit_ = new CountingHelpCubit(std::move(cashDetails), std::move(denominations), std::move(currencyCode), this);
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<CountingHelpDialog> self(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(16);
    const auto addColumn = [&](const QString &heading, CurrencyDenominationMaterialENUM material,
                               const CountingHelpState::Counts &counts) {
        auto *list = new QVBoxLayout;
        list->setSpacing(8);
        list->addWidget(countingLabel(heading, true));
        for (const auto &[denomination, quantity] : counts) {
            const qint64 value = denomination;
            auto *row = new CountingHelperDenominationWidget(
                material, value, quantity,
                [self, material, value](qint64 q) {
                    if (self) self->cubit_->onQuantityCountedChanged(material, value, q);
                },
                [self] {
                    if (self) self->moveFocus(1);
                });
            row->field()->setObjectName(QStringLiteral("countField%1").arg(value));
            list->addWidget(row);
            rows_ << row;
        }
        list->addStretch(1);
        columns->addLayout(list, 1);
    };
    addColumn(l10n.coins(), CurrencyDenominationMaterialENUM::coin, cubit_->state().coinCounts);
    columns->addWidget(new GlobalVDividerWidget);
    addColumn(l10n.notes(), CurrencyDenominationMaterialENUM::note, cubit_->state().noteCounts);
    column->addLayout(columns);
    column->addWidget(new GlobalHDividerWidget);

    if (till_.state().tillData.data && till_.state().tillData.data->till.hasCashDrawerWithControl()) {
        drawer_ = new GlobalButtonText({.label = l10n.openCashdrawer(), .onPressed = [self] {
                                            if (self) startUnawaited(self->till_.onOpenCashdrawer(), self);
                                        }});
        drawer_->setObjectName(QStringLiteral("countingDrawerButton"));
        column->addWidget(drawer_, 0, Qt::AlignLeft);
    }

    totals_ = new QWidget;
    totals_->setObjectName(QStringLiteral("countingTotals"));
    totals_->setFixedWidth(blockWidth);
    auto *grid = new QGridLayout(totals_);
    grid->setContentsMargins(0, 0, 0, 0);
    counted_ = countingLabel(QString(), true);
    expected_ = countingLabel(QString());
    difference_ = countingLabel(QString());
    grid->addWidget(countingLabel(l10n.tillCountAmount(), true), 0, 0);
    grid->addWidget(counted_, 0, 1, Qt::AlignRight);
    grid->addWidget(countingLabel(l10n.tillCountExpectedAmount()), 1, 0);
    grid->addWidget(expected_, 1, 1, Qt::AlignRight);
    grid->addWidget(countingLabel(l10n.tillClosedCashReportDifferenceAmountLabel()), 2, 0);
    grid->addWidget(difference_, 2, 1, Qt::AlignRight);
    column->addWidget(totals_, 0, Qt::AlignHCenter);

    confirm_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.fixedWidth = blockWidth});
    confirm_->setObjectName(QStringLiteral("countingConfirmButton"));
    column->addWidget(confirm_, 0, Qt::AlignHCenter);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
    router.bindAction(this, KeyCombination(Qt::Key_Up), [self] {
        if (self) self->moveFocus(-1);
    });
    router.bindAction(this, KeyCombination(Qt::Key_Down), [self] {
        if (self) self->moveFocus(1);
    });

    cubit_->listen(this, [self](const CountingHelpState &, const CountingHelpState &) {
        if (self) self->refreshTotals();
    });
    till_.listen(this, [self](const TillState &, const TillState &) {
        if (self) self->refreshTotals();
    });
    refreshTotals();
    if (!rows_.isEmpty()) {
        QPointer<QWidget> first = rows_.first()->field()->focusNode();
        QMetaObject::invokeMethod(this, [first] { if (first) first->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }
}

CountingHelpDialog::~CountingHelpDialog() { cubit_->close(); }

void CountingHelpDialog::refreshTotals() {
    const std::optional<TillData> &data = till_.state().tillData.data;
    const bool open = data && data->cashReport.status == TillStatusENUM::open;
    totals_->setVisible(open);
    if (open) {
        const qint64 counted = cubit_->state().totalValueOfCounted();
        const qint64 expected = data->cashReport.expectedCloseCashAmount();
        counted_->setText(amountText(counted));
        expected_->setText(amountText(expected));
        difference_->setText(amountText(counted - expected));
        QPalette p = difference_->palette();
        p.setColor(QPalette::WindowText,
                   counted == expected ? palette().color(QPalette::WindowText) : currentColorTheme().error);
        difference_->setPalette(p);
    }
    if (Route *r = route()) r->relayout();
}

void CountingHelpDialog::submit() {
    const std::optional<CashDetailsWithTotalAmount> result = cubit_->result();
    if (!result) return;
    if (Route *r = route()) r->pop(*result);
}

void CountingHelpDialog::moveFocus(int step) {
    QList<QWidget *> list;
    for (CountingHelperDenominationWidget *row : rows_) list << row->field()->focusNode();
    if (drawer_) list << drawer_;
    list << confirm_;
    qsizetype at = -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i] == focusWidget() || list[i]->isAncestorOf(focusWidget())) at = i;
    const qsizetype next = at < 0 ? 0 : std::clamp<qsizetype>(at + step, 0, list.size() - 1);
    list[next]->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<CashDetailsWithTotalAmount>> CountingHelpDialog::open(QWidget *from,
                                                                                 QList<CashDetail> cashDetails) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    const DeviceInfo &info = scope->deviceManager().deviceInfo();
    auto *dialog = new CountingHelpDialog(scope->tillCubit(), std::move(cashDetails), info.currencyDenominations,
                                          info.currencyCode());
    co_return co_await GlobalDialog::open<CashDetailsWithTotalAmount>(from, dialog,
                                                                       QStringLiteral("CountingHelpDialog"));
}

} // namespace palvik
