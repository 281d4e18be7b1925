// The filter panel's frame, body, keys and its sliding route.
#include "core/ui/dialog/global_filter_dialog.h"

#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_slide_transition_widget.h"
#include "l10n/app_localizations.h"

#include <QPainterPath>
#include <QPointer>
#include <memory>
#include <QRegion>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs frameArgs() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().filter();
    frame.dialogType = GlobalDialogType::regular;
    frame.width = GlobalFilterDialog::panelWidth;
    frame.insetPadding = QMargins(0, 0, 0, 0);
    frame.contentPadding = QMargins(0, 0, 0, 0);
    frame.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    frame.borderRadius = GlobalFilterDialog::cornerRadius;
    frame.expanded = true;
    frame.child = new QWidget;
    return frame;
}

} // namespace

GlobalFilterDialog::GlobalFilterDialog(GlobalFilterDialogArgs args, QWidget *parent)
    : GlobalDialog(frameArgs(), parent), filterArgs_(std::move(args)) {
    setObjectName(QStringLiteral("globalFilterDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    QWidget *container = body();
    auto *column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget *content = filterArgs_.content ? filterArgs_.content : new QWidget;
    scroll_ =
        new GlobalSingleChildScrollViewWidget(content, {.padding = QMargins(20, 20, 20, 20)}, container);
    column->addWidget(scroll_, 1);
    column->addWidget(new GlobalHDividerWidget({.thickness = 1}, container));

    auto *buttons = new QWidget(container);
    buttons->setObjectName(QStringLiteral("filterButtons"));
    auto *block = new QVBoxLayout(buttons);
    block->setContentsMargins(20, 20, 20, 20);
    block->setSpacing(0);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit(
        [this] { run(filterArgs_.onSubmit); }, wide,
        filterArgs_.submitLabel.value_or(submitText(filterArgs_.resultCount)));
    submit_->setParent(buttons);
    block->addWidget(submit_);
    if (filterArgs_.extraButton) {
        filterArgs_.extraButton->setParent(buttons);
        block->addSpacing(8);
        block->addWidget(filterArgs_.extraButton);
    }
    reset_ = GlobalButtonSecondary::desctructive(
        t.reset(), [this] { run(filterArgs_.onReset); }, wide);
    reset_->setParent(buttons);
    block->addSpacing(8);
    block->addWidget(reset_);
    column->addWidget(buttons);

    // Escape and F1 stay with the frame.
    new GlobalFormShortcuts(container, {.submit = [this] { run(filterArgs_.onSubmit); },
                                        .remove = [this] { run(filterArgs_.onReset); }});
}

QString GlobalFilterDialog::submitText(qint64 count) {
    return QStringLiteral("%1 (%2)").arg(AppLocalizations::current().show()).arg(count);
}

void GlobalFilterDialog::setResultCount(qint64 count) {
    filterArgs_.resultCount = count;
    if (!filterArgs_.submitLabel) submit_->setLabel(submitText(count));
}

void GlobalFilterDialog::run(const std::function<void()> &callback) {
    // Copied: the callback may close the panel that holds it.
    if (!callback) return;
    const auto copy = callback;
    copy();
}

void GlobalFilterDialog::resizeEvent(QResizeEvent *) {
    // Square on the left, against the window's edge; rounded on the right.
    const QRectF r(rect());
    const double d = 2.0 * cornerRadius;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - cornerRadius, r.top());
    path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.lineTo(r.right(), r.bottom() - cornerRadius);
    path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

Route *GlobalFilterDialog::pushForLiveSearch(QWidget *from, QWidget *content, qint64 resultCount,
                                             std::function<void()> onReset, QString name,
                                             std::optional<QString> submitLabel) {
    auto panel = std::make_shared<QPointer<GlobalFilterDialog>>();
    GlobalFilterDialogArgs frame;
    frame.resultCount = resultCount;
    frame.onSubmit = [panel] {
        if (*panel) (*panel)->requestClose();
    };
    frame.onReset = std::move(onReset);
    frame.submitLabel = std::move(submitLabel);
    frame.content = content;
    *panel = new GlobalFilterDialog(std::move(frame));
    return push(from, *panel, std::move(name));
}

Route *GlobalFilterDialog::push(QWidget *from, GlobalFilterDialog *dialog, QString name) {
    RouteHost *host = RouteHost::of(from);
    if (!host) {
        delete dialog;
        return nullptr;
    }
    QPointer<GlobalFilterDialog> guard(dialog);
    auto *slide = new GlobalSlideInTransitionWidget(dialog);
    RouteOptions options;
    options.name = name.isEmpty() ? QStringLiteral("GlobalFilterDialog") : std::move(name);
    options.place = [guard](const QRect &area, QWidget *) { return guard ? guard->placeIn(area) : QRect(); };
    Route *route = host->push(slide, std::move(options));
    const auto busy = [guard] {
        const auto *overlay = guard ? GlobalLoadingOverlayWidget::of(guard) : nullptr;
        return overlay && overlay->isLoading();
    };
    route->setPopGuard(
        [guard, busy] { return !guard || (guard->args().canClose && !guard->args().onClose && !busy()); },
        [guard, busy] {
            if (guard && !busy()) guard->requestClose();
        });
    return route;
}

} // namespace palvik
