// The product group picker's view and dialog.
#include "features/product_groups/product_group_selection_view.h"

#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "features/product_groups/product_group_filter_widget.h"
#include "features/product_groups/product_group_selection_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr int indent = 24;

QList<QString> uidsOf(const QList<ProductGroup> &groups) {
    QList<QString> out;
    for (const ProductGroup &g : groups) out << g.productGroupUid;
    return out;
}

// Rebuilds rows of a level only when the level's groups changed; else each row syncs itself.
void syncLevel(ProductGroupSelectionCubit *cubit, const QList<ProductGroup> &groups, QList<QString> &shownUids,
               QList<ProductGroupSelectionRow *> &rows, QWidget *area) {
    const QList<QString> uids = uidsOf(groups);
    if (uids != shownUids) {
        qDeleteAll(rows);
        rows.clear();
        for (const ProductGroup &g : groups) {
            auto *row = new ProductGroupSelectionRow(cubit, g, area);
            area->layout()->addWidget(row);
            rows << row;
        }
        shownUids = uids;
    }
    for (ProductGroupSelectionRow *row : rows) row->sync();
}
} // namespace

ProductGroupSelectionRow::ProductGroupSelectionRow(ProductGroupSelectionCubit *cubit, ProductGroup group, QWidget *parent)
    : QWidget(parent), cubit_(cubit), group_(std::move(group)) {
    setObjectName(QStringLiteral("productGroupSelectionRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *line = new QWidget(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    GlobalCheckboxListTileArgs box;
    box.expandTitle = true;
    box.dense = true;
    box.tristate = true;
    box.title = plainLabel(group_.name);
    box.onChanged = [this](bool) { cubit_->toggleSelection(group_); };
    box_ = new GlobalCheckboxListTileWidget(std::move(box), line);
    row->addWidget(box_, 1);
    column->addWidget(line);
    childArea_ = new QWidget(this);
    auto *children = new QVBoxLayout(childArea_);
    children->setContentsMargins(indent, 0, 0, 0);
    children->setSpacing(0);
    column->addWidget(childArea_);
    if (cubit_->hasChildren(group_)) {
        expand_ = new ProductGroupExpandButton(false, line);
        row->addWidget(expand_);
        connect(expand_, &QAbstractButton::clicked, this, [this] { cubit_->toggleExpansion(group_); });
    }
}

ProductGroupSelectionRow::Look ProductGroupSelectionRow::look() const {
    Look l;
    l.value = cubit_->isPartiallySelected(group_) ? std::nullopt : std::optional<bool>(cubit_->isFullySelected(group_));
    l.hasChildren = cubit_->hasChildren(group_);
    l.expanded = cubit_->isExpanded(group_);
    if (l.expanded) l.visibleChildren = uidsOf(cubit_->getVisibleChildren(group_));
    return l;
}

void ProductGroupSelectionRow::sync() {
    const Look now = look();
    if (shown_ && *shown_ == now) {
        // Children may still change below an unchanged row.
        for (ProductGroupSelectionRow *child : children_) child->sync();
        return;
    }
    ++rebuilds_;
    box_->setValue(now.value);
    if (expand_) expand_->setOpen(now.expanded);
    QList<QString> shownChildren = shown_ ? shown_->visibleChildren : QList<QString>{};
    const QList<ProductGroup> visible = now.expanded ? cubit_->getVisibleChildren(group_) : QList<ProductGroup>{};
    syncLevel(cubit_, visible, shownChildren, children_, childArea_);
    childArea_->setVisible(!children_.isEmpty());
    shown_ = now;
}

ProductGroupSelectionView::ProductGroupSelectionView(ProductGroupSelectionCubit *cubit,
                                                     std::function<void(QList<ProductGroup>)> onSubmit, QWidget *parent)
    : QWidget(parent), cubit_(cubit), onSubmit_(std::move(onSubmit)) {
    setObjectName(QStringLiteral("productGroupSelectionView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    submit_ = GlobalButtonPrimary::submit([this] { submit(); });
    // It keeps its place while hidden.
    QSizePolicy keep = submit_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    submit_->setSizePolicy(keep);
    column->addWidget(submit_, 0, Qt::AlignLeft);
    GlobalTextFieldSearchArgs search;
    search.hintText = AppLocalizations::current().search();
    search.autofocus = true;
    search.onChanged = [this](const QString &text) {
        debouncer_.run([this, text] { cubit_->onSearchTextChanged(text); });
    };
    search.onClear = [this] {
        debouncer_.cancel();
        cubit_->onSearchTextChanged(QString());
    };
    search_ = new GlobalTextFieldSearchWidget(std::move(search));
    column->addWidget(search_);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    tree_ = new QWidget;
    auto *treeColumn = new QVBoxLayout(tree_);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    treeColumn->setSpacing(0);
    treeColumn->setAlignment(Qt::AlignTop);
    scroll->setWidget(tree_);
    column->addWidget(scroll, 1);
    new GlobalFormShortcuts(this, {.submit = [this] { submit(); }});
    cubit_->listen(this, [this](const auto &, const auto &) { sync(); });
    sync();
}

ProductGroupSelectionView::~ProductGroupSelectionView() { debouncer_.cancel(); }

void ProductGroupSelectionView::sync() {
    submit_->setVisible(!cubit_->state().selectedGroups.isEmpty());
    syncLevel(cubit_, cubit_->visibleRootGroups(), rootUids_, roots_, tree_);
}

void ProductGroupSelectionView::submit() {
    if (onSubmit_) onSubmit_(cubit_->selectedGroupNodes());
}

QCoro::Task<std::optional<QList<ProductGroup>>> openProductGroupSelectionDialog(QWidget *from, QString title,
                                                                              QList<QString> selectedGroupUids,
                                                                              QList<ProductGroup> allGroups) {
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto *cubit = new ProductGroupSelectionCubit(std::move(allGroups), selectedGroupUids, body);
    auto *view = new ProductGroupSelectionView(
        cubit,
        [body](QList<ProductGroup> chosen) {
            if (Route *r = Route::of(body)) r->pop(chosen);
        },
        body);
    column->addWidget(view);
    QObject::connect(body, &QObject::destroyed, cubit, [cubit] { cubit->close(); });
    GlobalDialogArgs args;
    args.title = std::move(title);
    args.fullWidth = true;
    args.expanded = true;
    args.child = body;
    co_return co_await GlobalDialog::open<QList<ProductGroup>>(from, new GlobalDialog(std::move(args)),
                                                                QStringLiteral("ProductGroupSelectionDialog"));
}

} // namespace palvik
