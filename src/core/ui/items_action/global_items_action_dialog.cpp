// The items action dialog's frame, status views, working area, keys and submit.
#include "core/ui/items_action/global_items_action_dialog.h"

#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/keys/scan_detector.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/items_action/global_items_action_dialog_cubit.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs frameArgs(const GlobalItemsActionDialogArgs &args) {
    GlobalDialogArgs frame;
    frame.title = args.title;
    frame.fullWidth = true;
    frame.expanded = true;
    frame.onClose = args.onClose;
    frame.child = new QWidget;
    return frame;
}

bool focusInside(const QWidget *w) {
    QWidget *f = QApplication::focusWidget();
    return w && f && (f == w || w->isAncestorOf(f));
}

// Replaces old in layout by made (none: removed); gives made.
template <typename W>
W *replaceIn(QBoxLayout *layout, QPointer<W> &old, W *made, int index, int stretch = 0) {
    if (old) {
        layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    old = made;
    if (made) layout->insertWidget(index, made, stretch);
    return made;
}

} // namespace

GlobalItemsActionDialogSelectedActionsWidget::GlobalItemsActionDialogSelectedActionsWidget(
    QList<QWidget *> actions, std::function<void()> onFocused, QWidget *parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setFocusArea(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(12);
    row->addStretch(1);
    for (QWidget *a : actions_)
        row->addWidget(a);
    row->addStretch(1);
    // Arrow Up leaves the row: up, then left, back into the list.
    KeyRouter::instance().bind(this, {Qt::Key_Up}, [this] {
        QWidget *from = QApplication::focusWidget();
        setFocusArea(this, false);
        const bool moved = from && moveFocusInDirection(from, FocusDirection::up);
        if (moved) moveFocusInDirection(QApplication::focusWidget(), FocusDirection::left);
        setFocusArea(this, true);
        return KeyResult::handled;
    });
    connect(qApp, &QApplication::focusChanged, this, [this, onFocused](QWidget *old, QWidget *now) {
        const bool wasInside = old && isAncestorOf(old);
        const bool isInside = now && isAncestorOf(now);
        if (isInside && !wasInside && onFocused) onFocused();
    });
}

GlobalItemsActionDialog::GlobalItemsActionDialog(GlobalItemsActionDialogCubitCore *cubit,
                                                 GlobalItemsActionDialogArgs args, QWidget *parent)
    : GlobalDialog(frameArgs(args), parent), cubit_(cubit), args_(std::move(args)) {
    setObjectName(QStringLiteral("globalItemsActionDialog"));
    if (!cubit_->holder()->parent()) cubit_->holder()->setParent(this);
    // A scan's Enter must not reach the fields of the lines.
    new GlobalIgnoreScan(this);
    auto *bodyColumn = new QVBoxLayout(body());
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget;
    auto *contentColumn = new QVBoxLayout(content_);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    // The product-code and serial number prompts open over this dialog.
    bodyColumn->addWidget(ItemsActionServices::wrapInHandlers(content_));
    connect(cubit_->holder(), &CubitBase::changed, this, [this] { onState(); });
    onState();
}

void GlobalItemsActionDialog::onState() {
    const AsyncState<> status = cubit_->initStatus();
    const bool complete = status.isComplete();
    if (complete && !wasComplete_) {
        buildWorkingArea();
    } else if (!complete && (wasComplete_ || !status_ || status.status != AsyncStatus::idle)) {
        showStatus();
    }
    wasComplete_ = complete;
    if (complete) {
        if (focus_) focus_->updateItems(cubit_->unfinishedLines());
        refreshSections();
    }
}

void GlobalItemsActionDialog::showStatus() {
    // Leaving complete drops the working area and its focus manager.
    delete area_.data();
    delete focus_.data();
    delete status_;
    const AsyncState<> s = cubit_->initStatus();
    if (s.isError()) {
        const AppLocalizations &t = AppLocalizations::current();
        status_ = GlobalErrorWidget::retry([this] { cubit_->onInit(); }, t.somethingWentWrong(), s.error);
    } else {
        status_ = new GlobalWorkingIndicatorWidget(50);
    }
    content_->layout()->addWidget(status_);
}

void GlobalItemsActionDialog::buildWorkingArea() {
    delete status_;
    status_ = nullptr;
    delete area_.data();
    delete focus_.data();
    const auto lines = cubit_->unfinishedLines();
    if (args_.createFocusManager) {
        focus_ = args_.createFocusManager(this, lines);
    } else {
        focus_ = new GlobalItemsActionDialogFocusManager(false);
        focus_->init(lines);
    }
    if (focus_ && !focus_->parent()) focus_->setParent(this);

    area_ = new QWidget;
    setFocusArea(area_);
    auto *row = new QHBoxLayout(area_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *left = new QWidget;
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    main_ = new QWidget;
    auto *mainColumn = new QVBoxLayout(main_);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(main_, 1);
    row->addWidget(left, args_.rightSideSectionBuilder ? 5 : 1);
    if (args_.rightSideSectionBuilder) {
        row->addWidget(new GlobalVDividerWidget({.thickness = 1}));
        // Filled by refreshSections.
        row->addStretch(2);
    }
    if (args_.childBuilder) mainColumn->addWidget(args_.childBuilder(this, focus_), 1);
    content_->layout()->addWidget(area_);

    KeyRouter &keys = KeyRouter::instance();
    keys.bindAction(area_, {Qt::Key_Return, Qt::ControlModifier}, [this] { submit(); },
                    {.includeRepeats = false});
    keys.bindAction(area_, {Qt::Key_Enter, Qt::ControlModifier}, [this] { submit(); },
                    {.includeRepeats = false});
    keys.bindAction(area_, {Qt::Key_A, Qt::ControlModifier}, [this] { cubit_->onItemSelectionToggledAll(); },
                    {.includeRepeats = false});
    area_->show();
}

void GlobalItemsActionDialog::refreshSections() {
    if (!area_) return;
    const auto submitFn = [self = QPointer<GlobalItemsActionDialog>(this)] {
        if (self) self->submit();
    };
    auto *mainColumn = static_cast<QBoxLayout *>(main_->layout());
    if (args_.topBuilder) {
        const bool hadFocus = focusInside(header_);
        replaceIn<QWidget>(mainColumn, header_, args_.topBuilder(this), 0);
        if (hadFocus && focus_) focus_->hideFinishedFocusNode()->requestFocus();
    }
    if (args_.selectedActionsBuilder) {
        auto *leftColumn = static_cast<QBoxLayout *>(main_->parentWidget()->layout());
        const bool any = cubit_->isAnySelected();
        // The buttons the focus is on stay while the selection does.
        if (!any || !focusInside(actions_) || !actions_) {
            GlobalItemsActionDialogSelectedActionsWidget *made = nullptr;
            if (any) {
                QList<QWidget *> buttons = args_.selectedActionsBuilder(this, submitFn);
                if (!buttons.isEmpty() && focus_)
                    focus_->selectedActionInitialFocusNode()->attach(buttons.front());
                made = new GlobalItemsActionDialogSelectedActionsWidget(buttons, [f = focus_] {
                    if (f) f->onNoneFocused();
                });
            }
            replaceIn(leftColumn, actions_, made, 1);
        }
        hadSelection_ = any;
    }
    if (args_.rightSideSectionBuilder) {
        auto *row = static_cast<QBoxLayout *>(area_->layout());
        const bool hadFocus = focusInside(right_);
        if (right_) {
            row->removeWidget(right_);
            right_->hide();
            right_->deleteLater();
        } else {
            // The placeholder stretch of the first build.
            delete row->takeAt(row->count() - 1);
        }
        right_ = args_.rightSideSectionBuilder(this, submitFn);
        row->addWidget(right_, 2);
        if (hadFocus && focus_) focus_->rightSideSectionInitialFocusNode()->requestFocus();
    }
}

bool GlobalItemsActionDialog::validate() { return area_ ? GlobalForm::validate(area_) : true; }

void GlobalItemsActionDialog::submit() {
    if (args_.submitSequence) {
        args_.submitSequence(this);
        return;
    }
    if (!validate()) return;
    if (args_.validateSubmit && !args_.validateSubmit(this)) return;
    cubit_->onSubmitted();
}

} // namespace palvik
