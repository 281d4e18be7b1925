// The take-over question.
#include "features/orders/order_open_already_open/order_open_already_open_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/orders/order_open_already_open/order_open_already_open_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The till line changes its look with each answer, so its style is set outright.
void setLook(QLabel *label, const TextStyle &style) {
    label->setFont(style.toFont());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, style.color);
    label->setPalette(p);
}

} // namespace

OrderOpenAlreadyOpenBody::OrderOpenAlreadyOpenBody(Order order, TillRepository &tillRepository, QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto centred = [&](QLabel *label) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        column->addWidget(label);
        return label;
    };
    centred(plainLabel(t.orderOpenAlreadyOpenOrderDialogTextStart(), text.bodyMedium));
    till_ = centred(plainLabel(QString()));
    column->addSpacing(16);
    centred(plainLabel(t.orderOpenAlreadyOpenOrderDialogTextEnd(), text.bodyMedium));

    cubit_ = new OrderOpenAlreadyOpenCubit(std::move(order), tillRepository, this);
    cubit_->listen(this, [this](const OrderOpenAlreadyOpenState &previous, const OrderOpenAlreadyOpenState &state) {
        onState(previous, state);
    });
}

OrderOpenAlreadyOpenBody::~OrderOpenAlreadyOpenBody() { cubit_->close(); }

void OrderOpenAlreadyOpenBody::onState(const OrderOpenAlreadyOpenState &previous,
                                       const OrderOpenAlreadyOpenState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    if (state.till.isComplete()) {
        const Till &till = state.till.value();
        till_->setText(u'(' + till.name + QStringLiteral(", ") + QString::number(till.tillNumber) + u')');
        setLook(till_, text.bodyMedium.withWeight(700));
    } else if (state.till.isError()) {
        till_->setText(u'(' + t.orderOpenAlreadyOpenOrderDialogTextError() + u')');
        setLook(till_, text.bodyMedium.withColor(currentColorTheme().error));
        if (!previous.till.isError()) {
            const QString message = state.till.error.value_or(QString());
            GlobalBanner::showErrorBanner(message.isEmpty() ? t.somethingWentWrong() : message);
        }
    } else {
        till_->clear();
    }
}

QCoro::Task<std::optional<bool>> OrderOpenAlreadyOpenDialog::open(QWidget *from, Order order) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    GlobalConfirmDialogOpenArgs args;
    args.bodyContent = new OrderOpenAlreadyOpenBody(std::move(order), scope->repositories().tillRepository());
    co_return co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::continueWarning, std::move(args));
}

} // namespace palvik
