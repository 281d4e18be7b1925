// PricelistOpenDialog: one price list, full size: its header, the row of actions (add a product by
// search or scan, rename, delete the list, save and close) and the prices table. Price edits are
// pending until saved in one batch; closing with changes asks first. Its state holders and the
// focus manager live as long as the dialog and are handed to the small dialogs it opens.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/pricelists/pricelist_prices_list_widget.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class PriceRepository;
class PricelistFocusManager;
class PricelistOpenCubit;
class PricelistPriceInfinitePaginationCubit;
class PricelistPricesListWidget;
struct PricelistOpenState;
struct Product;

class PricelistOpenDialog : public GlobalDialog {
    Q_OBJECT
public:
    PricelistOpenDialog(QString pricelistUid, PriceRepository &repository, QWidget *parent = nullptr);
    ~PricelistOpenDialog() override;

    // Completes when the dialog closes. Throws AppException without an application scope above.
    static QCoro::Task<> open(QWidget *from, QString pricelistUid);

    PricelistOpenCubit *cubit() const { return cubit_; }
    PricelistPriceInfinitePaginationCubit *pagination() const { return pagination_; }
    PricelistFocusManager *focusManager() const { return focus_; }
    // Null until the list is loaded.
    PricelistPricesListWidget *pricesList() const { return list_; }
    GlobalButtonBody *saveButton() const { return save_; }
    GlobalButtonBody *addProductButton() const { return addProduct_; }
    GlobalButtonBody *nameButton() const { return name_; }
    GlobalButtonBody *moreButton() const { return more_; }

    // Ctrl+Enter and the save button: saves even without changes.
    void onSave();
    // Escape, F1 and the close control.
    QCoro::Task<> onCloseDialog();
    QCoro::Task<> onAddProductBySearch();
    QCoro::Task<> onAddProductByScan();
    QCoro::Task<> onDeletePricelist();
    // The add steps for a product picked in a search opened from this dialog.
    QCoro::Task<> onProductChosen(QWidget *context, Product product);

private:
    void rebuildBody(const PricelistOpenState &state);
    void react(const PricelistOpenState &previous, const PricelistOpenState &state);
    QCoro::Task<> openProductSearch(QWidget *from, QString title, QList<QString> variantUids);

    PricelistOpenCubit *cubit_;
    PricelistPriceInfinitePaginationCubit *pagination_;
    PricelistFocusManager *focus_;
    DialogOverlayHold overlay_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<PricelistPricesListWidget> list_;
    QPointer<GlobalButtonBody> save_;
    QPointer<GlobalButtonBody> addProduct_;
    QPointer<GlobalButtonBody> name_;
    QPointer<GlobalButtonBody> more_;
    std::optional<int> bodyLook_;
    bool closing_ = false;
};

} // namespace palvik
