// The store selection view and its dialog.
#include "features/stores/store_selection_view.h"

#include "api/device_context.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QPointer>
#include <algorithm>
#include <memory>

namespace palvik {

namespace {
constexpr int width = 600;
constexpr int listHeight = 500;

GlobalCheckboxListTileWidget *storeRow(QWidget *title, bool ticked, std::function<void()> onToggle) {
    GlobalCheckboxListTileArgs args;
    args.expandTitle = true;
    args.dense = true;
    args.value = ticked;
    args.title = title;
    args.onChanged = [onToggle = std::move(onToggle)](bool) { onToggle(); };
    return new GlobalCheckboxListTileWidget(std::move(args));
}
} // namespace

QList<Store> StoreSelectionView::sorted(QList<Store> stores, const QList<QString> &selectedStoreUids) {
    std::stable_sort(stores.begin(), stores.end(), [&](const Store &a, const Store &b) {
        const bool aChosen = selectedStoreUids.contains(a.storeUid);
        const bool bChosen = selectedStoreUids.contains(b.storeUid);
        if (aChosen != bChosen) return aChosen;
        // Code unit by code unit: upper case before lower case, no locale.
        return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
    });
    return stores;
}

StoreSelectionView::StoreSelectionView(QList<Store> stores, QList<QString> selectedStoreUids, bool showCampaignStoreWarning,
                                       std::function<void(QList<Store>)> onSubmit, QWidget *parent)
    : QWidget(parent), stores_(sorted(std::move(stores), selectedStoreUids)), selected_(std::move(selectedStoreUids)),
      onSubmit_(std::move(onSubmit)) {
    setObjectName(QStringLiteral("storeSelectionView"));
    const AppLocalizations &t = AppLocalizations::current();
    if (const DeviceContext *device = DeviceContext::current()) organizationUid_ = device->organizationUid();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (showCampaignStoreWarning)
        column->addWidget(new GlobalEditableNoteWidget({.note = t.campaignStoreSelectionWarningText(), .isInternal = true}));

    auto *bar = new QWidget;
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    confirm_ = GlobalButtonPrimary::submit([this] { submit(); });
    QSizePolicy keep = confirm_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    confirm_->setSizePolicy(keep);
    barRow->addWidget(confirm_);
    barRow->addStretch(1);
    organization_ = new GlobalTouchSwitchWidget({.onChanged =
                                                     [this](bool on) {
                                                         onlyOrganization_ = on;
                                                         rebuildList();
                                                     },
                                                 .label = plainLabel(t.campaignStoreSelectionOnlyCurrentOrganizationLabel())});
    barRow->addWidget(organization_);
    column->addWidget(bar);

    GlobalTextFieldSearchArgs search;
    search.hintText = t.storeSearchHintText();
    search.onChanged = [this](const QString &text) {
        searchText_ = text;
        rebuildList();
    };
    search.onClear = [this] {
        searchText_.clear();
        rebuildList();
    };
    search_ = new GlobalTextFieldSearchWidget(std::move(search));
    column->addWidget(search_);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(listHeight);
    list_ = new QWidget;
    auto *listColumn = new QVBoxLayout(list_);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    listColumn->setAlignment(Qt::AlignTop);
    scroll->setWidget(list_);
    column->addWidget(scroll);
    new GlobalFormShortcuts(this, {.submit = [this] { submit(); }});
    rebuildList();
    if (!rows_.isEmpty()) rows_.first()->row()->setAutofocus(true);
}

QList<Store> StoreSelectionView::filteredStores() const {
    const QString needle = searchText_.trimmed().toLower();
    QList<Store> out;
    for (const Store &s : stores_) {
        if (onlyOrganization_ && s.organizationUid != organizationUid_) continue;
        if (!needle.isEmpty() && !s.name.toLower().contains(needle)) continue;
        out << s;
    }
    return out;
}

void StoreSelectionView::rebuildList() {
    const QList<Store> filtered = filteredStores();
    QList<QString> uids;
    for (const Store &s : filtered) uids << s.storeUid;
    if (all_ && uids == rowUids_) {
        refreshValues();
        return;
    }
    qDeleteAll(list_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    rows_.clear();
    rowUids_ = uids;
    const AppLocalizations &t = AppLocalizations::current();
    auto *allTitle = new QLabel;
    allTitle->setTextFormat(Qt::RichText);
    allTitle->setText(QStringLiteral("<b>%1</b> (%2)").arg(t.all().toHtmlEscaped()).arg(filtered.size()));
    all_ = storeRow(allTitle, false, [this] { toggleAll(); });
    all_->setParent(list_);
    list_->layout()->addWidget(all_);
    for (const Store &s : filtered) {
        auto *row = storeRow(plainLabel(s.name), false, [this, uid = s.storeUid] { toggleStore(uid); });
        row->setParent(list_);
        list_->layout()->addWidget(row);
        rows_ << row;
    }
    refreshValues();
}

void StoreSelectionView::refreshValues() {
    bool every = !rowUids_.isEmpty();
    for (int i = 0; i < rows_.size(); ++i) {
        const bool chosen = selected_.contains(rowUids_.at(i));
        rows_.at(i)->setValue(chosen);
        every = every && chosen;
    }
    if (all_) all_->setValue(every);
    confirm_->setVisible(!selected_.isEmpty());
    confirm_->setLabel(QStringLiteral("%1 (%2)").arg(AppLocalizations::current().confirm()).arg(selected_.size()));
}

void StoreSelectionView::toggleStore(const QString &uid) {
    if (!selected_.removeOne(uid)) selected_.append(uid);
    refreshValues();
}

void StoreSelectionView::toggleAll() {
    if (rowUids_.isEmpty()) return;
    const bool every = std::all_of(rowUids_.cbegin(), rowUids_.cend(), [&](const QString &u) { return selected_.contains(u); });
    if (every) {
        selected_.removeIf([&](const QString &u) { return rowUids_.contains(u); });
    } else {
        for (const QString &u : rowUids_)
            if (!selected_.contains(u)) selected_.append(u);
    }
    refreshValues();
}

void StoreSelectionView::submit() {
    QList<Store> out;
    for (const Store &s : stores_)
        if (selected_.contains(s.storeUid)) out << s;
    if (onSubmit_) onSubmit_(out);
}

QCoro::Task<std::optional<QList<Store>>> openStoreSelectionDialog(QWidget *from, QList<QString> selectedStoreUids,
                                                                 QList<Store> stores, QString title,
                                                                 bool showCampaignStoreWarning) {
    auto self = std::make_shared<QPointer<StoreSelectionView>>();
    auto *view = new StoreSelectionView(std::move(stores), std::move(selectedStoreUids), showCampaignStoreWarning,
                                        [self](QList<Store> chosen) {
                                            if (Route *r = *self ? Route::of(*self) : nullptr) r->pop(chosen);
                                        });
    *self = view;
    GlobalDialogArgs args;
    args.title = std::move(title);
    args.width = width;
    args.child = view;
    auto *dialog = new GlobalDialog(std::move(args));
    co_return co_await GlobalDialog::open<QList<Store>>(from, dialog, QStringLiteral("StoreSelectionDialog"));
}

} // namespace palvik
