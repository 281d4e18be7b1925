// The prices table of the price list dialog.
#include "features/pricelists/pricelist_prices_list_widget.h"

#include "core/app_theme.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_time_form_field_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "features/pricelists/pricelist_open_cubit.h"
#include "features/pricelists/pricelist_open_set_from_date_of_selected_dialog.h"
#include "features/pricelists/pricelist_open_set_price_of_selected_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

QString slashDate(const DateTime &date) { return date.toLocal().toQDateTime().toString(QStringLiteral("dd / MM / yyyy")); }

QString localeTime(TimeOfDay t) { return QLocale().toString(QTime(t.hour, t.minute), QLocale::ShortFormat); }

QLabel *plainLabel(const QString &text, bool secondary = false) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (secondary) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, currentColorTheme().secondaryText);
        label->setPalette(p);
    }
    return label;
}

// An edited cell: the old value over the field, 4 apart.
QWidget *editedCell(QWidget *old, QWidget *field) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(old);
    layout->addWidget(field);
    return box;
}

std::optional<QColor> highlight(bool on) {
    if (!on) return std::nullopt;
    return currentColorTheme().primaryBright();
}

// The three editable cells of one row, kept in step with the pending edits.
class PriceRowCells : public QObject {
public:
    PriceRowCells(PricelistOpenCubit *open, PricelistPrice price, FocusNode *firstNode, QObject *parent)
        : QObject(parent), open_(open), price_(std::move(price)) {
        const PricelistOpenState &s = open_->state();
        const PricelistPriceFormData *edit = s.getPriceFormData(price_);
        QPointer<PricelistOpenCubit> c = open_;
        const PricelistPrice row = price_;

        GlobalListItemNumberFieldArgs number;
        number.value = edit ? edit->newPrice : price_.price;
        number.allowDecimal = true;
        number.focusNode = firstNode;
        number.onChanged = [c, row](qint64 value) {
            if (c) c->onPriceNewPriceChanged(value, row);
        };
        priceField = new GlobalListItemNumberFieldWidget(number);
        priceField->setObjectName(QStringLiteral("pricelistNewPriceField"));
        priceOld = pricelistOldValueWidget(Price::fromInt(price_.price).displayableRawNoDecicmasIfZero(), false);

        GlobalDateFieldArgs date;
        date.initialDate = edit ? edit->fromDate : price_.fromDate;
        date.fillFollowsFocus = true;
        date.onChanged = [c, row](const std::optional<DateTime> &d) {
            if (c && d) c->onPriceFromDateChanged(*d, row);
        };
        dateField = new GlobalDateFieldWidget(date);
        dateField->setObjectName(QStringLiteral("pricelistFromDateField"));
        dateOld = pricelistOldValueWidget(slashDate(price_.fromDate), false);

        GlobalTimeFormFieldArgs time;
        time.initialTime = edit ? edit->fromTime : timeOfDayOf(price_.fromDate);
        time.label = QString();
        time.errorText = AppLocalizations::current().invalid();
        time.fillFollowsFocus = true;
        time.onChanged = [c, row](const std::optional<TimeOfDay> &t) {
            if (c && t) c->onPriceFromTimeChanged(*t, row);
        };
        timeField = new GlobalTimeFormFieldWidget(time);
        timeField->setObjectName(QStringLiteral("pricelistFromTimeField"));
        timeOld = pricelistOldValueWidget(localeTime(timeOfDayOf(price_.fromDate)), false);

        refresh(s);
        open_->listen(this, [this](const PricelistOpenState &, const PricelistOpenState &now) { refresh(now); });
    }

    // Only what the cell shows from the state: the fields keep what is typed.
    void refresh(const PricelistOpenState &s) {
        const QString &uid = price_.priceUid;
        const bool changed = s.priceHasChanges(uid);
        const auto look = std::make_tuple(changed, s.isEditedPriceDifferentThanOldPrice(uid),
                                          s.isEditedFromDateDifferentThanOldFromDate(uid),
                                          s.isEditedFromTimeDifferentThanOldFromTime(uid));
        if (look_ == look) return;
        look_ = look;
        const auto &[rowChanged, price, date, time] = look;
        // The old values take room only while the row has a change, so the fields stay aligned.
        for (QWidget *old : {priceOld, dateOld, timeOld}) old->setVisible(rowChanged);
        setShown(priceOld, rowChanged && price);
        setShown(dateOld, rowChanged && date);
        setShown(timeOld, rowChanged && time);
        priceField->field()->setFillColor(highlight(price));
        for (GlobalTextFieldWidget *part : {dateField->dayField(), dateField->monthField(), dateField->yearField()})
            if (part) part->setFillColor(highlight(date));
        timeField->field()->setFillColor(highlight(time));
    }

    GlobalListItemNumberFieldWidget *priceField = nullptr;
    GlobalDateFieldWidget *dateField = nullptr;
    GlobalTimeFormFieldWidget *timeField = nullptr;
    QWidget *priceOld = nullptr;
    QWidget *dateOld = nullptr;
    QWidget *timeOld = nullptr;

private:
    static void setShown(QWidget *old, bool visible) {
        if (auto *label = old->findChild<QLabel *>()) label->setVisible(visible);
    }

    QPointer<PricelistOpenCubit> open_;
    PricelistPrice price_;
    std::optional<std::tuple<bool, bool, bool, bool>> look_;
};

struct PriceColumn {
    QString label;
    ListColumnConfig config;
};

QList<PriceColumn> priceColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return {{t.brand(), columnFlex(2)},          {t.product(), columnFlex(3)},    {t.priceBefore(), columnWidth(120)},
            {t.newPrice(), columnWidth(120)},    {t.fromDate(), columnWidth(160)}, {t.time(), columnWidth(120)},
            {t.toDate(), columnWidth(160)}};
}

} // namespace

void releaseFocusWithin(QWidget *root) {
    if (QWidget *focused = QApplication::focusWidget(); focused && root && root->isAncestorOf(focused))
        focused->clearFocus();
}

QWidget *pricelistOldValueWidget(const QString &text, bool visible) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("pricelistOldValue"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setStrikeOut(true);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, currentColorTheme().error);
    label->setPalette(p);
    QSizePolicy keep = label->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    label->setSizePolicy(keep);
    label->setVisible(visible);
    layout->addWidget(label);
    QSizePolicy boxKeep = box->sizePolicy();
    boxKeep.setRetainSizeWhenHidden(false);
    box->setSizePolicy(boxKeep);
    return box;
}

PricelistPricesListWidget::PricelistPricesListWidget(PricelistOpenCubit *open, Cubit *pagination,
                                                     PricelistFocusManager *focus, QWidget *parent)
    : QWidget(parent), open_(open), pagination_(pagination), focus_(focus) {
    const AppLocalizations &t = AppLocalizations::current();
    ListView::Args list;
    list.createCubit = [pagination](QWidget *) { return SearchStateHolder<Cubit>::handedIn(pagination); };
    list.searchData.hintText = t.pricelistPriceSearchHintText();
    list.noItemsText = t.pricelistNoProductsFoundText();
    list.autofocusSearch = false;
    QPointer<Cubit> c = pagination;
    list.actions = [c](QWidget *, const Cubit::State &) {
        GlobalTouchSwitchArgs toggle;
        toggle.value = c && c->onlyActivePrices();
        toggle.label = new QLabel(AppLocalizations::current().showOnlyActive());
        toggle.onChanged = [c](bool) {
            if (c) c->onToggleOnlyActivePrices();
        };
        auto *sw = new GlobalTouchSwitchWidget(std::move(toggle));
        sw->setObjectName(QStringLiteral("pricelistOnlyActiveSwitch"));
        return QList<QWidget *>{sw};
    };
    InfinitePaginationItemSelectionData<Cubit> selection;
    // Marking every row at once is not offered.
    selection.disableSelectAll = true;
    QPointer<PricelistOpenCubit> o = open;
    selection.actionsBuilder = [o](QWidget *context, const InfinitePaginationActionBuilderData<Cubit> &data) {
        const AppLocalizations &t = AppLocalizations::current();
        const QList<PricelistPrice> rows = data.state.selectedItems;
        QPointer<QWidget> ctx(context);
        auto *setPrice = GlobalButtonSecondary::withShortcutHint(
            t.pricelistSelectionSetPriceLabel(), [ctx, rows] {
                if (ctx) startUnawaited(PricelistOpenSetPriceOfSelectedDialog::open(ctx, rows), ctx);
            },
            ShortcutsHelper::defined().print, {.icon = Icons::editOutline});
        setPrice->setObjectName(QStringLiteral("pricelistSetPriceButton"));
        auto *setDate = GlobalButtonSecondary::withShortcutHint(
            t.pricelistSelectionSetFromDateLabel(), [ctx, rows] {
                if (ctx) startUnawaited(PricelistOpenSetFromDateOfSelectedDialog::open(ctx, rows), ctx);
            },
            ShortcutsHelper::custom(Qt::Key_D, true), {.icon = Icons::editOutline});
        setDate->setObjectName(QStringLiteral("pricelistSetFromDateButton"));
        auto *remove = GlobalButtonSecondary::desctructive(t.deletee(), [o, rows] {
            QList<QString> uids;
            for (const PricelistPrice &p : rows) uids << p.priceUid;
            if (o) o->onPricesDeleted(uids);
        });
        remove->setObjectName(QStringLiteral("pricelistDeletePricesButton"));
        return QList<QWidget *>{setPrice, setDate, remove};
    };
    selection.shortcutsBuilder = [o](QWidget *context, Cubit *, const Cubit::State &state) {
        const QList<PricelistPrice> rows = state.selectedItems;
        QPointer<QWidget> ctx(context);
        return ShortcutBindings{
            ShortcutsHelper::defined().print.bind([ctx, rows] {
                if (ctx) startUnawaited(PricelistOpenSetPriceOfSelectedDialog::open(ctx, rows), ctx);
            }),
            ShortcutsHelper::custom(Qt::Key_D, true).bind([ctx, rows] {
                if (ctx) startUnawaited(PricelistOpenSetFromDateOfSelectedDialog::open(ctx, rows), ctx);
            }),
            ShortcutsHelper::defined().remove.bind([o, rows] {
                QList<QString> uids;
                for (const PricelistPrice &p : rows) uids << p.priceUid;
                if (o) o->onPricesDeleted(uids);
            }),
        };
    };
    list.selectionData = selection;
    list.itemData.headerBuilder = [this](QWidget *context, bool all, std::function<void()> toggle) {
        return buildHeader(context, all, std::move(toggle));
    };
    list.itemData.itemBuilder = [this](QWidget *context, const InfinitePaginationItemBuilderData<PricelistPrice> &d) {
        return buildRow(context, d.item, d.index, d.isSelected);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

PricelistPricesListWidget::~PricelistPricesListWidget() {
    releaseFocusWithin(list_);
    delete list_;
}

InfinitePaginationListViewBase *PricelistPricesListWidget::listView() const { return list_; }

QWidget *PricelistPricesListWidget::buildHeader(QWidget *, bool allSelected, std::function<void()> toggleAll) {
    QList<QWidget *> cells;
    for (const PriceColumn &column : priceColumns())
        cells << listColumnCell(listColumnHeaderLabel(column.label), column.config);
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    header.showSelectAll = true;
    header.allSelected = allSelected;
    header.onSelectAllToggle = std::move(toggleAll);
    return new GlobalListHeaderWidget(std::move(header));
}

QWidget *PricelistPricesListWidget::buildRow(QWidget *, const PricelistPrice &price, int index, bool selected) {
    const QList<PriceColumn> columns = priceColumns();
    auto *cellsOwner = new QWidget;
    auto *cells = new PriceRowCells(open_, price, index == 0 && focus_ ? focus_->firstPriceFocusNode() : nullptr,
                                    cellsOwner);

    QWidget *brand = price.brand.name.isEmpty()
                         ? static_cast<QWidget *>(new QWidget)
                         : GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(price.brand.name),
                                                             price.brand.brandUid, true);
    auto *product = new QWidget;
    auto *productLayout = new QVBoxLayout(product);
    productLayout->setContentsMargins(0, 0, 0, 0);
    productLayout->setSpacing(4);
    productLayout->addWidget(new GlobalElidedLabel(price.productName, 1));
    productLayout->addWidget(plainLabel(price.productSku, true));
    if (!price.productGroup.path.isEmpty()) productLayout->addWidget(plainLabel(price.productGroup.pathString(), true));
    QWidget *before = plainLabel(price.productRecommendedRetailPrice
                                     ? Price::fromInt(*price.productRecommendedRetailPrice).displayableRawNoDecicmasIfZero()
                                     : QString());
    QWidget *toDate = plainLabel(price.toDate ? slashDate(*price.toDate) : QString());

    const QList<QWidget *> contents{brand,
                                    product,
                                    before,
                                    editedCell(cells->priceOld, cells->priceField),
                                    editedCell(cells->dateOld, cells->dateField),
                                    editedCell(cells->timeOld, cells->timeField),
                                    toDate};
    QList<QWidget *> placed;
    for (qsizetype i = 0; i < contents.size(); ++i) placed << listColumnCell(contents[i], columns[i].config);

    QPointer<Cubit> c = pagination_;
    GlobalListItemArgs row;
    row.child = new GlobalTouchListItemBodyColumnsWidget(placed);
    row.selectable = true;
    row.selected = selected;
    row.onTap = [c, price] {
        if (c) c->onItemSelectionToggled(price);
    };
    row.onSelectionToggle = row.onTap;
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("pricelistPriceRow"));
    item->setProperty("priceUid", price.priceUid);
    GlobalKeyboardTraversalConfig keys;
    keys.handleEnter = true;
    auto *traversal = new GlobalKeyboardTraversalWidget(item, keys);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(traversal);
    cellsOwner->setParent(box);
    cellsOwner->hide();
    return box;
}

} // namespace palvik
