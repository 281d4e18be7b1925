// The store till status dialog: header, rows, busy and error views.
#include "features/till/store_till_status/store_till_status_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/text_theme.h"
#include "core/ui/global_amount_text_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/sale/start_unawaited.h"
#include "features/till/store_till_status/store_till_status_column_config.h"
#include "features/till/store_till_status/store_till_status_cubit.h"
#include "features/till/till_status_label.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

namespace C = StoreTillStatusColumnConfig;

QWidget *column(const ListColumnConfig &config, QWidget *child) { return GlobalListItemBodyColumnWidget::of(config, child); }

GlobalDialogArgs tableFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().tillStatusStoreDialogTitle();
    frame.width = StoreTillStatusDialog::dialogWidth;
    frame.child = new QWidget;
    return frame;
}

// _StoreTillStatusListHeader: the eight column texts.
GlobalTouchListItemBodyColumnsWidget *listHeader() {
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle style = currentTextTheme().bodySmall.withWeight(600);
    const auto label = [&](const QString &text) { return plainLabel(text, style); };
    return new GlobalTouchListItemBodyColumnsWidget(
        {column(C::tillName(), label(t.name())), column(C::tillNumber(), label(t.number())),
         column(C::openByDisplayName(), label(t.lastOpenedByDisplayName())),
         column(C::openByDisplayName(), label(t.lastClosedByDisplayName())),
         column(C::openByDisplayName(), label(t.tillStatusDialogOpenTillCashFloatAtOpening())),
         column(C::openByDisplayName(), label(t.tillClosedCashReportCashRevenueAmountLabel())),
         column(C::totalInCashDrawer(), label(t.tillStatusStoreDialogTotalInCashDrawerLabel())),
         column(C::status(), label(t.tillStatusRowLabel()))});
}

QWidget *amountCell(qint64 amount, const char *name) {
    auto *text = new GlobalAmountTextWidget(amount);
    text->setObjectName(QString::fromLatin1(name));
    return text;
}

// _StoreTillStatusListItem: one till's row body.
QWidget *listItemBody(const StoreTillStatusItem &item) {
    const TextStyle style = currentTextTheme().bodyMedium;
    const auto text = [&](const QString &value, const char *name) {
        QLabel *label = plainLabel(value, style);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    const TillStatusENUM status = item.cashReport.status;
    QWidget *statusCell = tillStatusDotLabel(tillStatusDotColor(status, currentColorTheme().secondaryText), tillStatusText(status));
    return new GlobalTouchListItemBodyColumnsWidget(
        {column(C::tillName(), text(item.till.name, "tillName")),
         column(C::tillNumber(), text(QString::number(item.till.tillNumber), "tillNumber")),
         column(C::openByDisplayName(), text(item.cashReport.openByDisplayName, "openedBy")),
         column(C::openByDisplayName(), text(item.cashReport.closedByDisplayName, "closedBy")),
         column(C::openByDisplayName(), amountCell(item.cashReport.changeAmount, "changeAmount")),
         column(C::openByDisplayName(), amountCell(item.cashReport.cashRevenueAmount, "cashRevenueAmount")),
         column(C::totalInCashDrawer(), amountCell(item.totalInCashDrawer(), "totalInCashDrawer")),
         column(C::status(), statusCell)});
}

} // namespace

StoreTillStatusDialog::StoreTillStatusDialog(StoreTillStatusCubit *cubit, QWidget *parent)
    : GlobalDialog(tableFrame(), parent), cubit_(cubit) {
    setObjectName(QStringLiteral("StoreTillStatusDialog"));
    cubit_->setParent(this);
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<StoreTillStatusDialog> self(this);
    cubit_->listen(this, [self](const StoreTillStatusState &, const StoreTillStatusState &current) {
        if (self) self->onState(current);
    });
    onState(cubit_->state());
}

void StoreTillStatusDialog::onState(const StoreTillStatusState &state) {
    const AppLocalizations &l10n = AppLocalizations::current();
    rows_.clear();
    if (content_) content_->deleteLater();
    QPointer<StoreTillStatusDialog> self(this);
    const auto &items = state.items;
    if (items.isError()) {
        content_ = GlobalErrorWidget::retry(
            [self] {
                if (self) startUnawaited(self->cubit_->onInit(), self);
            },
            l10n.somethingWentWrong(), items.error);
    } else if (!items.isComplete()) {
        content_ = new GlobalWorkingWidget;
    } else {
        content_ = new QWidget;
        auto *col = new QVBoxLayout(content_);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addWidget(new GlobalListHeaderWidget({.columns = listHeader()}));
        auto *list = new QWidget;
        auto *listColumn = new QVBoxLayout(list);
        listColumn->setContentsMargins(0, 0, 0, 0);
        listColumn->setSpacing(4);
        for (const StoreTillStatusItem &item : *items.data) {
            GlobalListItemArgs row;
            row.child = listItemBody(item);
            // A focus stop for reading down the table; pressing it does nothing.
            row.onTap = [] {};
            auto *shown = new GlobalListItem(std::move(row));
            shown->setObjectName(item.till.tillUid);
            listColumn->addWidget(shown);
            rows_ << shown;
        }
        listColumn->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(list);
        scroll->setMaximumHeight(maxBodyHeight);
        scroll->setMinimumHeight(qMin(maxBodyHeight, list->sizeHint().height()));
        col->addWidget(scroll);
    }
    body()->layout()->addWidget(content_);
    if (Route *r = route()) r->relayout();
    QPointer<QWidget> first = rows_.isEmpty() ? nullptr : rows_.first();
    QPointer<QWidget> shownContent = content_;
    QMetaObject::invokeMethod(this, [self, first, shownContent] {
        if (!self) return;
        if (first) first->setFocus(Qt::OtherFocusReason);
        else if (shownContent && !focusFirstInside(shownContent)) self->setFocus(Qt::OtherFocusReason);
    }, Qt::QueuedConnection);
}

QCoro::Task<> StoreTillStatusDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    auto *cubit = new StoreTillStatusCubit(scope->repositories().tillRepository(), scope->deviceManager());
    auto *dialog = new StoreTillStatusDialog(cubit);
    co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("StoreTillStatusDialog"));
}

} // namespace palvik
