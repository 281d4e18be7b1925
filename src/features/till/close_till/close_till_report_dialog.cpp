// The close till report dialog.
#include "features/till/close_till/close_till_report_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/sale/start_unawaited.h"
#include "features/till/till_cubit.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"
#include "shortcuts.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr int maxContentHeight = 720;
const QColor noDifferenceGreen(0xFF089F3F);
const QColor differenceRed(0xFFD5110F);

// Scrolls only beyond its content's height (at most the cap); a plain scroll area hints far less.
class ReportScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return {content.width(), std::min(content.height(), maxContentHeight)};
    }
    QSize minimumSizeHint() const override { return {sizeHint().width(), std::min(sizeHint().height(), 200)}; }
};

QString amountOrEmpty(const std::optional<qint64> &amount) {
    return amount ? Price::fromInt(*amount).displayable() : QString();
}

QWidget *rows(const QList<QWidget *> &children) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    for (QWidget *child : children) column->addWidget(child);
    return box;
}
} // namespace

CloseTillReportDialog::CloseTillReportDialog(TillCubit &till, TillCashReport report, const DeviceInfo &device,
                                             QWidget *parent)
    : CloseTillReportDialog(std::make_shared<QPointer<CloseTillReportDialog>>(), till, std::move(report), device,
                            parent) {}

CloseTillReportDialog::CloseTillReportDialog(Self self, TillCubit &till, TillCashReport report,
                                             const DeviceInfo &device, QWidget *parent)
    : GlobalDialog(
          [&self] {
              GlobalDialogArgs frame;
              frame.title = AppLocalizations::current().tillClosedCashReportDialogTitle();
              frame.child = new QWidget;
              frame.onClose = [self] {
                  if (*self) (*self)->onCloseRequested();
              };
              return frame;
          }(),
          parent),
      till_(till), report_(std::move(report)) {
    *self = this;
    setObjectName(QStringLiteral("CloseTillReportDialog"));
    build(device);
}

void CloseTillReportDialog::build(const DeviceInfo &device) {
    const AppLocalizations &l10n = AppLocalizations::current();
    QPointer<CloseTillReportDialog> self(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    column->addWidget(new GlobalSectionWidget(
        l10n.information(),
        rows({new GlobalKeyValueWidget(l10n.store(), device.storeName()),
              new GlobalKeyValueWidget(l10n.date(), report_.closedAt ? formatDateTime(*report_.closedAt) : QString()),
              new GlobalKeyValueWidget(l10n.user(), report_.closedByDisplayName),
              new GlobalKeyValueWidget(l10n.till(), device.tillInfo.displayName())})));

    const QColor differenceColour = hasDifference() ? differenceRed : noDifferenceGreen;
    difference_ = new GlobalKeyValueWidget(l10n.tillClosedCashReportDifferenceAmountLabel(),
                                           Price::fromInt(report_.cashDifferenceAmount).displayable(),
                                           currentTextTheme().bodyMedium.withColor(differenceColour));
    difference_->setObjectName(QStringLiteral("closeTillReportDifference"));
    // The row's label keeps the main text colour of its own; here it takes the difference's.
    QPalette labelColours = difference_->labelLabel()->palette();
    labelColours.setColor(QPalette::WindowText, differenceColour);
    difference_->labelLabel()->setPalette(labelColours);
    column->addWidget(new GlobalSectionWidget(
        l10n.details(),
        rows({new GlobalKeyValueWidget(l10n.tillClosedCashReportChangeAmountLabel(),
                                       Price::fromInt(report_.changeAmount).displayable()),
              new GlobalKeyValueWidget(l10n.tillClosedCashReportCashRevenueAmountLabel(),
                                       Price::fromInt(report_.cashRevenueAmount).displayable()),
              new GlobalKeyValueWidget(l10n.tillClosedCashReportCountedAmountLabel(),
                                       amountOrEmpty(report_.countedAmount)),
              new GlobalKeyValueWidget(l10n.tillClosedCashReportWithdrawalAmountLabel(),
                                       amountOrEmpty(report_.withdrawalAmount)),
              new GlobalKeyValueWidget(l10n.tillClosedCashReportBankDepositAmountLabel(),
                                       amountOrEmpty(report_.bankdepositAmount)),
              difference_})));

    auto *entry = new QWidget;
    auto *entryColumn = new QVBoxLayout(entry);
    entryColumn->setContentsMargins(0, 0, 0, 0);
    entryColumn->setSpacing(16);
    GlobalTextFieldArgs comment;
    comment.label = requiredFieldLabel(l10n.comment(), hasDifference());
    comment.required = hasDifference();
    comment.minLines = 3;
    comment.maxLines = 5;
    comment.textInputAction = TextInputAction::newline;
    comment.autovalidateMode = AutovalidateMode::onUserInteraction;
    comment.leaveOnArrowDown = true;
    comment.leaveOnArrowUp = true;
    // Blanks alone explain no difference: they would be written as an empty comment.
    if (hasDifference()) comment.validator = [](const QString &text) { return FormValidator::ensureNotEmpty(text); };
    comment_ = new GlobalTextFieldWidget(std::move(comment));
    comment_->setObjectName(QStringLiteral("closeTillReportComment"));
    entryColumn->addWidget(comment_);
    complete_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.expandWidth = true}, l10n.complete());
    complete_->setObjectName(QStringLiteral("closeTillReportComplete"));
    entryColumn->addWidget(complete_);
    column->addWidget(new GlobalKeyboardTraversalWidget(entry));

    auto *scroll = new ReportScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // The dialog's own surface shows through; the scroll area fills with the window colour.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto *bodyColumn = new QVBoxLayout(body());
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(scroll);

    KeyRouter &router = KeyRouter::instance();
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        router.bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
    till_.listen(this, [self](const TillState &previous, const TillState &current) {
        if (self) self->onTill(previous, current);
    });
    QPointer<QWidget> first = hasDifference() ? comment_->focusNode() : static_cast<QWidget *>(complete_);
    QMetaObject::invokeMethod(this, [first] { if (first) first->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void CloseTillReportDialog::submit() {
    if (completed_ || till_.state().updateCashReportState.isInProgress()) return;
    if (!comment_->validate()) {
        comment_->focusNode()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString comment = comment_->text();
    if (comment.isEmpty()) {
        complete();
        return;
    }
    startUnawaited(till_.onUpdateCashReport(comment), this);
}

void CloseTillReportDialog::onTill(const TillState &previous, const TillState &current) {
    const AsyncState<> &now = current.updateCashReportState;
    if (previous.updateCashReportState == now) return;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
        if (now.isInProgress()) overlay->show();
        else overlay->hide();
    }
    if (now.isComplete()) {
        complete();
    } else if (now.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
}

void CloseTillReportDialog::onCloseRequested() {
    if (!hasDifference()) complete();
}

void CloseTillReportDialog::complete() {
    if (completed_) return;
    completed_ = true;
    GlobalBanner::showSuccessBanner(AppLocalizations::current().tillClosedSuccessMessage());
    if (Route *r = route()) r->dismiss();
}

QCoro::Task<> CloseTillReportDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    TillCubit &holder = scope->tillCubit();
    const std::optional<TillData> data = holder.state().tillData.data;
    // Opened only right after a close: without the till's report there is nothing to show.
    if (!data) co_return;
    auto *dialog = new CloseTillReportDialog(holder, data->cashReport, scope->deviceManager().deviceInfo());
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("CloseTillReportDialog"), !dialog->hasDifference());
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
