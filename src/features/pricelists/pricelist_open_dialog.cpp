// The price list dialog: frame, header, action row, prices table, the reactions to its actions
// and the close question.
#include "features/pricelists/pricelist_open_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "data/repository/repositories.h"
#include "features/pricelists/pricelist_open_add_product_dialog.h"
#include "features/pricelists/pricelist_open_cubit.h"
#include "features/pricelists/pricelist_open_edit_name_dialog.h"
#include "features/pricelists/pricelist_prices_list_widget.h"
#include "features/products/product_services.h"
#include "features/products/scan_product/scan_product_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t addIcon = 0xE145;

QLabel *headerText(const QString &text, bool semiBold) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (semiBold) {
        QFont f = label->font();
        f.setWeight(QFont::DemiBold);
        label->setFont(f);
    }
    return label;
}

// "Price-list <name>" at the left, "Created <time>" at the right; follows the loaded list.
class PricelistOpenDialogHeader : public QWidget {
public:
    explicit PricelistOpenDialogHeader(PricelistOpenCubit *cubit) {
        setObjectName(QStringLiteral("pricelistOpenDialogHeader"));
        const AppLocalizations &t = AppLocalizations::current();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 16, 0);
        row->setSpacing(6);
        row->addWidget(headerText(t.pricelist(), false));
        name_ = headerText(QString(), true);
        name_->setObjectName(QStringLiteral("pricelistHeaderName"));
        row->addWidget(name_);
        row->addStretch(1);
        row->addWidget(headerText(t.created(), false));
        created_ = headerText(QString(), true);
        created_->setObjectName(QStringLiteral("pricelistHeaderCreated"));
        row->addWidget(created_);
        show(cubit->state());
        cubit->listen(this, [this](const PricelistOpenState &, const PricelistOpenState &s) { show(s); });
    }

private:
    void show(const PricelistOpenState &s) {
        if (!s.data.isComplete()) return;
        const Pricelist &list = s.data.value().pricelist();
        name_->setText(list.name);
        created_->setText(DateTimeX::toUserFacedTime(list.createdAt.toLocal(), {.includeDate = true}));
    }
    QLabel *name_ = nullptr;
    QLabel *created_ = nullptr;
};

// The chip of a product row in the add search: already priced, or how many variants are.
class PricelistAddedChip : public QWidget {
public:
    PricelistAddedChip(PricelistOpenCubit *cubit, Product product) : product_(std::move(product)) {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout_ = layout;
        show(cubit->state());
        cubit->listen(this, [this](const PricelistOpenState &, const PricelistOpenState &s) { show(s); });
    }

private:
    void show(const PricelistOpenState &s) {
        const QString text = s.addedChipLabel(product_);
        if (text == shown_) return;
        shown_ = text;
        if (chip_) chip_->deleteLater();
        chip_ = nullptr;
        if (text.isEmpty()) return;
        chip_ = GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(text), QStringLiteral("added"), true);
        chip_->setObjectName(QStringLiteral("pricelistAddedChip"));
        chip_->setProperty("chipText", text);
        layout_->addWidget(chip_, 0, Qt::AlignLeft);
    }
    Product product_;
    QHBoxLayout *layout_ = nullptr;
    QPointer<QWidget> chip_;
    QString shown_;
};

GlobalDialogArgs frameArgs(PricelistOpenCubit *cubit, std::function<void()> onClose) {
    GlobalDialogArgs args;
    args.header = new PricelistOpenDialogHeader(cubit);
    args.fullWidth = true;
    args.expanded = true;
    args.onClose = std::move(onClose);
    args.child = new QWidget;
    return args;
}

} // namespace

PricelistOpenDialog::PricelistOpenDialog(QString pricelistUid, PriceRepository &repository, QWidget *parent)
    : GlobalDialog(frameArgs(cubit_ = new PricelistOpenCubit(repository, pricelistUid),
                             [this] { startUnawaited(onCloseDialog(), this); }),
                   parent),
      pagination_(new PricelistPriceInfinitePaginationCubit(repository, pricelistUid, this)),
      focus_(new PricelistFocusManager(this)), overlay_(this) {
    setObjectName(QStringLiteral("PricelistOpenDialog"));
    cubit_->setParent(this);
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    new GlobalFormShortcuts(body(), {.submit = [this] { onSave(); }});
    cubit_->listen(this, [this](const PricelistOpenState &previous, const PricelistOpenState &s) {
        rebuildBody(s);
        react(previous, s);
    });
    rebuildBody(cubit_->state());
}

PricelistOpenDialog::~PricelistOpenDialog() {
    // Nothing the holders still await may reach a dialog on its way out.
    cubit_->close();
    pagination_->close();
}

void PricelistOpenDialog::rebuildBody(const PricelistOpenState &s) {
    // The save button follows the edits.
    if (save_) save_->setButtonDisabled(!s.hasChanges());
    const int look = s.data.isComplete() ? 2 : s.data.isError() ? 1 : 0;
    if (bodyLook_ == look) return;
    bodyLook_ = look;
    if (content_) content_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    QPointer<PricelistOpenDialog> self(this);
    if (look == 1) {
        GlobalErrorArgs error;
        error.message = t.somethingWentWrong();
        error.actions << GlobalErrorActionItem{t.retry(), [self] {
                                                   if (self) self->cubit_->onInit();
                                               }};
        layout->addWidget(new GlobalErrorWidget(std::move(error)), 1);
    } else if (look == 0) {
        layout->addWidget(new GlobalWorkingIndicatorWidget(), 1, Qt::AlignCenter);
    } else {
        const auto run = [self](QCoro::Task<> (PricelistOpenDialog::*action)()) {
            return [self, action] {
                if (self) startUnawaited((self.data()->*action)(), self);
            };
        };
        auto *row = new QWidget;
        auto *actions = new QHBoxLayout(row);
        actions->setContentsMargins(0, 0, 0, 0);
        actions->setSpacing(12);
        GlobalButtonOptionsArgs add;
        add.label = t.addProduct();
        add.icon = addIcon;
        add.items = {GlobalButtonOptionsItem::search(run(&PricelistOpenDialog::onAddProductBySearch)),
                     GlobalButtonOptionsItem::scan(run(&PricelistOpenDialog::onAddProductByScan))};
        addProduct_ = new GlobalButtonOptions(std::move(add));
        addProduct_->setObjectName(QStringLiteral("pricelistAddProduct"));
        actions->addWidget(addProduct_);
        name_ = new GlobalButtonSecondary({.label = t.name(),
                                           .onPressed =
                                               [self] {
                                                   if (self) startUnawaited(PricelistOpenEditNameDialog::open(self), self);
                                               },
                                           .icon = Icons::editOutline});
        name_->setObjectName(QStringLiteral("pricelistRename"));
        actions->addWidget(name_);
        GlobalButtonOptionsArgs more;
        more.items = {GlobalButtonOptionsItem::delete_(run(&PricelistOpenDialog::onDeletePricelist))};
        more_ = new GlobalButtonOptions(std::move(more));
        more_->setObjectName(QStringLiteral("pricelistMore"));
        actions->addWidget(more_);
        actions->addStretch(1);
        GlobalButtonArgs saveArgs;
        saveArgs.disabled = !s.hasChanges();
        save_ = GlobalButtonPrimary::submit([self] { if (self) self->onSave(); }, saveArgs, t.saveAndClose());
        save_->setObjectName(QStringLiteral("pricelistSaveAndClose"));
        actions->addWidget(save_);
        GlobalKeyboardTraversalConfig keys;
        keys.handleArrowLeft = true;
        keys.handleArrowRight = true;
        layout->addWidget(new GlobalKeyboardTraversalWidget(row, keys));
        list_ = new PricelistPricesListWidget(cubit_, pagination_, focus_);
        GlobalKeyboardTraversalConfig table;
        table.mode = KeyboardTraversalModeENUM::direction;
        table.handleEnter = true;
        layout->addWidget(new GlobalKeyboardTraversalWidget(list_, table), 1);
    }
    content_ = content;
    column_->addWidget(content, 1);
}

void PricelistOpenDialog::react(const PricelistOpenState &previous, const PricelistOpenState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    overlay_.set(s.productAddState.isInProgress() || s.deletePricelistState.isInProgress() ||
                 s.priceDeleteState.isInProgress() || s.savePricesState.isInProgress());
    const auto finished = [](const auto &before, const auto &now) {
        if (now.isError() && !before.isError()) {
            const QString text = now.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
        }
        return now.isComplete() && !before.isComplete();
    };
    const auto refreshList = [this] {
        if (pagination_) pagination_->onRefreshResults(true);
    };
    if (finished(previous.productAddState, s.productAddState)) {
        GlobalBanner::showSuccessBanner(
            t.pricelistProductAddedSuccessBannerText(s.productAddState.data ? s.productAddState.data->productName : QString()));
        refreshList();
    }
    if (finished(previous.priceDeleteState, s.priceDeleteState)) {
        GlobalBanner::showSuccessBanner(t.pricelistPricesDeletedSuccessBannerText());
        refreshList();
    } else if (s.priceDeleteState.isError() && !previous.priceDeleteState.isError() && !(s.data == previous.data)) {
        // Some were deleted before the refusal: the table shows what is left.
        refreshList();
    }
    if (finished(previous.savePricesState, s.savePricesState)) {
        GlobalBanner::showSuccessBanner(t.pricelistPricesSavedSuccessBannerText());
        if (route()) route()->dismiss();
        return;
    }
    if (s.savePricesState.isError() && !previous.savePricesState.isError() && !(s.data == previous.data) &&
        pagination_)
        pagination_->onRefreshResults();
    if (finished(previous.deletePricelistState, s.deletePricelistState)) {
        const QString name = s.data.isComplete() ? s.data.value().pricelist().name : QString();
        GlobalBanner::showSuccessBanner(t.pricelistDeletedSuccessBannerText(name));
        if (route()) route()->dismiss();
    }
}

void PricelistOpenDialog::onSave() {
    if (!cubit_->state().data.isComplete() || !content_) return;
    if (!GlobalForm::validate(content_)) return;
    cubit_->onSavePricesSubmitted();
}

QCoro::Task<> PricelistOpenDialog::onCloseDialog() {
    if (closing_) co_return;
    if (!cubit_->state().hasChanges()) {
        if (route()) route()->dismiss();
        co_return;
    }
    QPointer<PricelistOpenDialog> self(this);
    closing_ = true;
    auto discard = std::make_shared<bool>(false);
    GlobalConfirmDialogOpenArgs args;
    args.title = AppLocalizations::current().saveAndClose();
    args.bodyText = AppLocalizations::current().pricelistUnsavedChangesConfirmationDialogTitle();
    args.extraOption = GlobalConfirmDialogExtraOption::closeWithoutSaving;
    args.onExtraOptionPressed = [discard] { *discard = true; };
    args.popOnExtraOptionPressed = true;
    const std::optional<bool> answer = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::saveAndClose, args);
    if (!self) co_return;
    closing_ = false;
    if (*discard) {
        if (route()) route()->dismiss();
        co_return;
    }
    if (answer == true) cubit_->onSavePricesSubmitted();
}

QCoro::Task<> PricelistOpenDialog::openProductSearch(QWidget *from, QString title, QList<QString> variantUids) {
    QPointer<PricelistOpenDialog> self(this);
    ProductSearchDialogArgs args;
    args.title = std::move(title);
    args.filter = variantUids.isEmpty() ? ProductSearchFilter::orderSearchFilter()
                                        : ProductSearchFilter::orderSearchFilterVariants(variantUids);
    if (!variantUids.isEmpty()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int height = screen ? int(screen->availableGeometry().height() * 0.6) : 600;
        args.dialogSize = QSize(1000, height);
    }
    QPointer<PricelistOpenCubit> c = cubit_;
    args.itemActionsBuilder = [self](QWidget *context, const Product &product, std::function<void(Product)>) {
        QPointer<QWidget> ctx(context);
        std::vector<GlobalListItemAction> actions;
        actions.push_back(GlobalListItemAction::add([self, ctx, product] {
            if (self && ctx) startUnawaited(self->onProductChosen(ctx, product), ctx);
        }));
        return actions;
    };
    args.additionalColumnsBuilder = [c](QWidget *) {
        InfinitePaginationSearchColumn<Product> chip;
        chip.config = columnFlex(1);
        chip.cellBuilder = [c](QWidget *, const InfinitePaginationItemBuilderData<Product> &d) -> QWidget * {
            if (!c) return new QWidget;
            return new PricelistAddedChip(c, d.item);
        };
        return QList<InfinitePaginationSearchColumn<Product>>{chip};
    };
    // The aggregate argument is handed over before the co_await, never inside it.
    auto search = ProductServices::get().openProductSearchDialog(from, std::move(args));
    co_await std::move(search);
}

QCoro::Task<> PricelistOpenDialog::onProductChosen(QWidget *context, Product product) {
    const bool variants = !product.variantProductUids.isEmpty();
    if (cubit_->state().isProductAlreadyAdded(product)) {
        GlobalBanner::showWarningBanner(AppLocalizations::current().pricelistProductAlreadyAddedWarningBannerText());
        co_return;
    }
    if (variants) {
        co_await openProductSearch(context, AppLocalizations::current().selectVariant(), product.variantProductUids);
        co_return;
    }
    QCoro::Task<> add = PricelistOpenAddProductDialog::open(context, std::move(product), cubit_);
    co_await std::move(add);
}

QCoro::Task<> PricelistOpenDialog::onAddProductBySearch() {
    co_await openProductSearch(this, AppLocalizations::current().choose(), {});
}

QCoro::Task<> PricelistOpenDialog::onAddProductByScan() {
    QPointer<PricelistOpenCubit> c = cubit_;
    // Every product found is offered at once; what the backend makes of a second price is its own.
    // Named before the co_await: made inside it, g++ 12 destroys the callback twice.
    OnProductScanned onScanned = [c](QWidget *context, const StoreProduct &found) {
        if (c && context)
            startUnawaited(PricelistOpenAddProductDialog::open(context, Product::fromStoreProduct(found), c), context);
    };
    QCoro::Task<> scan = ScanProductDialog::open(this, std::move(onScanned));
    co_await std::move(scan);
}

QCoro::Task<> PricelistOpenDialog::onDeletePricelist() {
    if (!cubit_->state().canDeletePricelist()) {
        GlobalBanner::showWarningBanner(AppLocalizations::current().pricelistDeleteNotPossibleWarningBannerText());
        co_return;
    }
    QPointer<PricelistOpenDialog> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.title = AppLocalizations::current().pricelistDeleteConfirmationDialogText();
    const std::optional<bool> yes = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, args);
    if (!self || yes != true) co_return;
    co_await cubit_->onDeletePricelist();
}

QCoro::Task<> PricelistOpenDialog::open(QWidget *from, QString pricelistUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new PricelistOpenDialog(std::move(pricelistUid), scope->repositories().priceRepository());
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("PricelistOpenDialog"), false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
