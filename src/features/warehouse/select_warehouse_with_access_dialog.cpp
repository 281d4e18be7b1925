// The warehouse choice dialog, its tiles and its subtitle.
#include "features/warehouse/select_warehouse_with_access_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/keys/key_router.h"
#include "core/ui/global_bounded_height_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_estimated_date_to_store_widget.h"
#include "core/ui/global_list_tile_warehouse_widget.h"
#include "core/ui/global_working_widget.h"
#include "data/repository/repositories.h"
#include "features/warehouse/select_warehouse_with_access_cubit.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int workingSize = 50;

bool isNoStock(const SelectWarehouseWithAccessDialogArgs &args) { return args.productType == ProductTypeENUM::noStock; }

GlobalDialogArgs frame(const SelectWarehouseWithAccessDialogArgs &args) {
    const AppLocalizations &t = AppLocalizations::current();
    GlobalDialogArgs f;
    if (isNoStock(args)) {
        f.title = args.isReturn ? t.receivement() : t.extradition();
        f.width = SelectWarehouseWithAccessDialog::noStockWidth;
        f.child = new QWidget;
    } else {
        f.title = t.selectWarehouse();
        f.width = SelectWarehouseWithAccessDialog::dialogWidth;
        f.child = new GlobalBoundedHeightWidget(SelectWarehouseWithAccessDialog::maxBodyHeight);
    }
    return f;
}

SelectWarehouseWithAccessCubitArgs cubitArgs(const SelectWarehouseWithAccessDialogArgs &args) {
    SelectWarehouseWithAccessCubitArgs c;
    c.accessRole = args.accessRole;
    c.productType = args.productType;
    if (!args.productUid.isEmpty()) c.productUid = args.productUid;
    c.storeUid = args.storeUid;
    c.enableSupplyForecast = true;
    c.isNow = args.isNow;
    c.isReturn = args.isReturn;
    return c;
}

} // namespace

WarehouseAccessDialogSubtitleWidget::WarehouseAccessDialogSubtitleWidget(const QString &subtitle, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("WarehouseAccessDialogSubtitleWidget"));
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *text = new QLabel(subtitle);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
    auto *hint = new QLabel(AppLocalizations::current().selectWarehouseDialogNoWarehousesWithStockHelperText());
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setObjectName(QStringLiteral("noWarehousesWithStockHint"));
    hint->setVisible(false);
    hint_ = hint;
    column->addWidget(hint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalContentBoxWidget({.color = QColor(0xFFF3CD), .child = inner}));
}

void WarehouseAccessDialogSubtitleWidget::setShowsNoStockHint(bool shows) { hint_->setVisible(shows); }
bool WarehouseAccessDialogSubtitleWidget::showsNoStockHint() const { return !hint_->isHidden(); }

bool WarehouseAccessDialogSubtitleWidget::noStockHintFor(const SelectWarehouseWithAccessState &state) {
    return state.isNow && !state.isReturn() && state.noWarehouseHasStock();
}

SelectWarehouseWithAccessDialog::SelectWarehouseWithAccessDialog(SelectWarehouseWithAccessDialogArgs args,
                                                                 Repositories &repositories, QWidget *parent)
    : GlobalDialog(frame(args), parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("SelectWarehouseWithAccessDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    cubit_ = new SelectWarehouseWithAccessCubit(cubitArgs(args_), repositories.productRepository(),
                                                repositories.stockRepository(), repositories.warehouseRepository(),
                                                this);
    QPointer<SelectWarehouseWithAccessDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (args_.subtitle) {
        subtitle_ = new WarehouseAccessDialogSubtitleWidget(*args_.subtitle);
        column->addWidget(subtitle_);
    }
    GlobalCheckboxArgs box;
    box.label = args_.isReturn ? t.selectWarehouseWithAccessDialogReceiveNowCheckboxLabel()
                               : t.selectWarehouseWithAccessDialogDeliverNowCheckboxLabel();
    box.value = cubit_->state().isNow;
    box.disabled = args_.nowLocked;
    box.onChanged = [self](bool value) {
        if (self && !self->args_.nowLocked) self->cubit_->onDeliverNowChanged(value);
    };
    checkbox_ = new GlobalCheckboxWidget(std::move(box));
    checkbox_->setObjectName(QStringLiteral("warehouseNowCheckbox"));
    KeyRouter::instance().bindAction(checkbox_, {Qt::Key_Space, Qt::NoModifier}, [self] {
        if (self && !self->args_.nowLocked) self->cubit_->onDeliverNowChanged(!self->cubit_->state().isNow);
    });
    column->addWidget(checkbox_, 0, Qt::AlignLeft);

    if (isNoStock(args_)) {
        auto confirm = [self] {
            if (self) self->closeWith({WarehouseInfo{}, self->cubit_->state().isNow});
        };
        column->addWidget(GlobalButtonPrimary::submit(confirm, {.expandWidth = true}));
        for (const ShortcutConfig &binding :
             {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
            KeyRouter::instance().bindAction(this, binding.activator(), confirm);
    } else {
        listColumn_ = new QVBoxLayout;
        listColumn_->setContentsMargins(0, 0, 0, 0);
        column->addLayout(listColumn_, 1);
    }

    cubit_->listen(this, [self](const SelectWarehouseWithAccessState &previous, const SelectWarehouseWithAccessState &) {
        if (self) self->render(&previous);
    });
    render(nullptr);
}

SelectWarehouseWithAccessDialog::~SelectWarehouseWithAccessDialog() { cubit_->close(); }

void SelectWarehouseWithAccessDialog::render(const SelectWarehouseWithAccessState *previous) {
    const SelectWarehouseWithAccessState &s = cubit_->state();
    checkbox_->setValue(s.isNow);
    if (subtitle_) subtitle_->setShowsNoStockHint(WarehouseAccessDialogSubtitleWidget::noStockHintFor(s));
    const bool listChanged = !previous || previous->warehouseStockListDeviceStore != s.warehouseStockListDeviceStore ||
                             previous->warehouseStockListOtherStores != s.warehouseStockListOtherStores ||
                             previous->supplyForecastItem != s.supplyForecastItem;
    if (listColumn_ && listChanged) rebuildList();
    if (QLayout *layout = body()->layout()) layout->invalidate();
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void SelectWarehouseWithAccessDialog::rebuildList() {
    const SelectWarehouseWithAccessState &s = cubit_->state();
    const bool hadFocus = listContent_ && listContent_->isAncestorOf(QApplication::focusWidget());
    if (listContent_) listContent_->deleteLater();
    QPointer<SelectWarehouseWithAccessDialog> self(this);
    const AsyncData<QList<WarehouseStockDetails>> &own = s.warehouseStockListDeviceStore;
    if (own.isComplete()) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        const QList<WarehouseStockDetails> &mine = own.value();
        for (int i = 0; i < mine.size(); ++i) column->addWidget(tile(mine[i], i));
        const QList<WarehouseStockDetails> others =
            s.warehouseStockListOtherStores.isComplete() ? s.warehouseStockListOtherStores.value()
                                                         : QList<WarehouseStockDetails>();
        if (!others.isEmpty()) {
            auto *heading = new QLabel(AppLocalizations::current().otherLocations());
            heading->setObjectName(QStringLiteral("otherLocationsHeading"));
            QFont medium = heading->font();
            medium.setWeight(QFont::Medium);
            heading->setFont(medium);
            column->addSpacing(16);
            column->addWidget(heading);
            column->addSpacing(8);
            for (int i = 0; i < others.size(); ++i) column->addWidget(tile(others[i], i));
        }
        column->addStretch(1);
        listContent_ = new GlobalFittingScrollArea(content);
    } else if (own.isError()) {
        listContent_ = GlobalErrorWidget::retry([self] {
            if (self) self->cubit_->onInit();
        }, AppLocalizations::current().somethingWentWrong(), own.error);
    } else {
        auto *working = new GlobalWorkingWidget;
        working->setFixedSize(workingSize, workingSize);
        auto *box = new QWidget;
        auto *center = new QVBoxLayout(box);
        center->addWidget(working, 0, Qt::AlignCenter);
        listContent_ = box;
    }
    listColumn_->addWidget(listContent_);
    // Keys go on from the first tile when the list under the focus was replaced.
    if (hadFocus) {
        const QList<GlobalListTileWarehouseWidget *> shown = tiles();
        if (!shown.isEmpty()) shown.first()->setFocus(Qt::OtherFocusReason);
        else checkbox_->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *SelectWarehouseWithAccessDialog::tile(const WarehouseStockDetails &details, int index) {
    QPointer<SelectWarehouseWithAccessDialog> self(this);
    const SelectWarehouseWithAccessState &s = cubit_->state();
    GlobalListTileWarehouseArgs a;
    a.warehouse = details;
    a.index = index;
    a.role = args_.accessRole;
    a.showStockQuantity = args_.productType == ProductTypeENUM::stock;
    if (const std::optional<SupplyForecastItem> forecast = s.supplyForecastItemForWarehouse(details.warehouseUid))
        a.subtitle = new GlobalEstimatedDateToStoreWidget(*forecast);
    a.onTap = [self, info = WarehouseInfo::fromWarehouseStockDetails(details)] {
        if (self) self->closeWith({info, self->cubit_->state().isNow});
    };
    auto *tile = new GlobalListTileWarehouseWidget(std::move(a));
    tile->setObjectName(QStringLiteral("WarehouseTile"));
    return tile;
}

QList<GlobalListTileWarehouseWidget *> SelectWarehouseWithAccessDialog::tiles() const {
    if (!listContent_) return {};
    return listContent_->findChildren<GlobalListTileWarehouseWidget *>();
}

void SelectWarehouseWithAccessDialog::closeWith(SelectWarehouseResult result) {
    if (Route *r = route()) r->pop(std::move(result));
}

QCoro::Task<std::optional<SelectWarehouseResult>>
SelectWarehouseWithAccessDialog::open(QWidget *from, SelectWarehouseWithAccessDialogArgs args) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return std::nullopt;
    auto *dialog = new SelectWarehouseWithAccessDialog(std::move(args), scope->repositories());
    co_return co_await GlobalDialog::open<SelectWarehouseResult>(from, dialog,
                                                                 QStringLiteral("SelectWarehouseWithAccessDialog"));
}

} // namespace palvik
