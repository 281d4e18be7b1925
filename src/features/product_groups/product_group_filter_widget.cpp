// The product group panel and its tree of tri-state boxes.
#include "features/product_groups/product_group_filter_widget.h"

#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_pressable.h"
#include "core/ui/rich_text_builder.h"
#include "features/product_groups/product_group_filter_search_cubit.h"
#include "features/products/product_filter/filter_search_panel.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int indent = 24;

QSet<QString> uidsOf(const QList<ProductGroup> &groups) {
    QSet<QString> out;
    for (const ProductGroup &g : groups) out.insert(g.productGroupUid);
    return out;
}

// Fully selected: selected, and each direct child fully selected.
bool fullySelected(const ProductGroup &group, const ProductGroupTree &tree, const QSet<QString> &selected, int depth) {
    if (!selected.contains(group.productGroupUid)) return false;
    if (depth > 256) return true;
    for (const ProductGroup *child : tree.children(group.productGroupUid))
        if (!fullySelected(*child, tree, selected, depth + 1)) return false;
    return true;
}

} // namespace

ProductGroupExpandButton::ProductGroupExpandButton(bool expanded, QWidget *parent)
    : GlobalPressable(parent), icon_(new GlobalDropdownIcon(expanded)) {
    setObjectName(QStringLiteral("productGroupExpandButton"));
    setFocusPolicy(Qt::StrongFocus);
    icon_->setTurnDuration(turnMs);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(icon_);
    setFixedSize(GlobalDropdownIcon::size + 8, GlobalDropdownIcon::size + 8);
}

void ProductGroupExpandButton::setOpen(bool expanded) { icon_->setExpanded(expanded); }

std::optional<bool> ProductGroupFilterChildrenCheckboxesWidget::valueOf(const ProductGroup &group,
                                                                       const ProductGroupTree &tree,
                                                                       const QSet<QString> &selectedUids) {
    if (fullySelected(group, tree, selectedUids, 0)) return true;
    if (selectedUids.contains(group.productGroupUid)) return std::nullopt;
    for (const ProductGroup *d : tree.descendants(group))
        if (selectedUids.contains(d->productGroupUid)) return std::nullopt;
    return false;
}

ProductGroupFilterChildrenCheckboxesWidget::ProductGroupFilterChildrenCheckboxesWidget(
    ProductGroupFilterChildrenArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    build();
}

QList<const ProductGroup *> ProductGroupFilterChildrenCheckboxesWidget::nodes() const {
    // The top level of a search shows the panel's matches (the highest match of every branch)
    // once the debounced search has run; lower levels never search.
    if (args_.parentUid.isEmpty() && !args_.searchText.trimmed().isEmpty() && args_.filteredItems != args_.allItems) {
        QList<const ProductGroup *> out;
        for (const ProductGroup &g : args_.filteredItems)
            if (const ProductGroup *known = args_.tree->byUid(g.productGroupUid)) out.append(known);
        return out;
    }
    return args_.tree->children(args_.parentUid);
}

void ProductGroupFilterChildrenCheckboxesWidget::setArgs(ProductGroupFilterChildrenArgs args) {
    args_ = std::move(args);
    const QList<const ProductGroup *> now = nodes();
    bool same = now.size() == entries_.size();
    for (qsizetype i = 0; same && i < now.size(); ++i)
        same = now.at(i)->productGroupUid == entries_.at(i).group.productGroupUid;
    if (!same) {
        build();
        return;
    }
    for (Entry &e : entries_) refreshEntry(e);
}

void ProductGroupFilterChildrenCheckboxesWidget::build() {
    QLayout *column = layout();
    while (QLayoutItem *item = column->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    entries_.clear();
    for (const ProductGroup *node : nodes()) {
        Entry e;
        e.group = *node;
        auto *entry = new QWidget(this);
        auto *entryColumn = new QVBoxLayout(entry);
        entryColumn->setContentsMargins(0, 0, 0, 0);
        entryColumn->setSpacing(0);
        auto *line = new QWidget(entry);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        GlobalCheckboxListTileArgs box;
        box.expandTitle = true;
        box.dense = true;
        box.tristate = true;
        box.value = valueOf(*node, *args_.tree, args_.selectedUids);
        box.title = plainLabel(node->name);
        box.onChanged = [this, group = *node](bool) {
            if (args_.onTap) args_.onTap(group);
        };
        e.box = new GlobalCheckboxListTileWidget(std::move(box), line);
        row->addWidget(e.box, 1);
        if (!node->productGroupUid.isEmpty() && args_.tree->hasChildren(node->productGroupUid)) {
            auto *button = new ProductGroupExpandButton(args_.expandedGroups.contains(node->productGroupUid), line);
            e.arrow = button->icon();
            connect(button, &QAbstractButton::clicked, this, [this, uid = node->productGroupUid] {
                if (args_.onToggleExpansion) args_.onToggleExpansion(uid);
            });
            e.expandButton = button;
            row->addWidget(button);
        }
        entryColumn->addWidget(line);
        e.childSlot = new QWidget(entry);
        auto *slot = new QVBoxLayout(e.childSlot);
        slot->setContentsMargins(indent, 0, 0, 0);
        entryColumn->addWidget(e.childSlot);
        column->addWidget(entry);
        entries_.append(e);
    }
    for (Entry &e : entries_) refreshEntry(e);
}

void ProductGroupFilterChildrenCheckboxesWidget::refreshEntry(Entry &e) {
    const bool expanded = args_.expandedGroups.contains(e.group.productGroupUid);
    const std::optional<bool> value = valueOf(e.group, *args_.tree, args_.selectedUids);
    if (e.box->value() != value) e.box->setValue(value);
    if (e.arrow) e.arrow->setExpanded(expanded);
    const bool showChildren = expanded && e.arrow;
    ProductGroupFilterChildrenArgs child = args_;
    child.parentUid = e.group.productGroupUid;
    if (showChildren && e.children) {
        e.children->setArgs(std::move(child));
    } else if (showChildren) {
        e.children = new ProductGroupFilterChildrenCheckboxesWidget(std::move(child), e.childSlot);
        e.childSlot->layout()->addWidget(e.children);
    } else if (e.children) {
        delete e.children;
        e.children = nullptr;
    }
    e.childSlot->setVisible(showChildren);
}

ProductGroupFilterWidget::ProductGroupFilterWidget(ProductGroupFilterWidgetArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)),
      cubit_(new ProductGroupFilterSearchCubit(args_.allGroups, args_.selectedGroups, this)) {
    setObjectName(QStringLiteral("productGroupFilterWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    roots_ = new ProductGroupFilterChildrenCheckboxesWidget(rootArgs());
    panel_ = new FilterSearchPanel(
        {.title = args_.title,
         .searchHint = AppLocalizations::current().storeProductSearchFilterLabelTextSearchProductGroups(),
         .onToggle = [this] { cubit_->toggleMainExpansion(); },
         .onSearchTextChanged = [this](const QString &text) { cubit_->onSearchTextChanged(text); }},
        roots_, args_.activeCount, cubit_->isMainExpanded(), this);
    column->addWidget(panel_);
    cubit_->listen(this, [this](const auto &, const auto &) { refresh(); });
    connect(this, &QObject::destroyed, cubit_, [c = cubit_] { c->close(); });
}

void ProductGroupFilterWidget::setSelection(qint64 activeCount, QList<ProductGroup> selectedGroups) {
    args_.activeCount = activeCount;
    args_.selectedGroups = std::move(selectedGroups);
    refresh();
}

ProductGroupFilterChildrenArgs ProductGroupFilterWidget::rootArgs() {
    const auto &s = cubit_->state();
    return {.parentUid = {},
            .tree = &cubit_->tree(),
            .allItems = s.allItems,
            .filteredItems = s.filteredItems,
            .selectedUids = uidsOf(args_.selectedGroups),
            .expandedGroups = s.expandedGroups,
            .searchText = s.searchText,
            .onTap = args_.onTap,
            .onToggleExpansion = [this](const QString &uid) { cubit_->toggleExpansion(uid); }};
}

void ProductGroupFilterWidget::refresh() {
    roots_->setArgs(rootArgs());
    panel_->setActiveCount(args_.activeCount);
    if (panel_->isExpanded() != cubit_->isMainExpanded()) panel_->setExpanded(cubit_->isMainExpanded());
    else panel_->refreshBody();
}

} // namespace palvik
