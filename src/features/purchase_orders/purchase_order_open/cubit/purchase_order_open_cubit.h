// PurchaseOrderOpenCubit: the state holder of the purchase order dialog: reads one purchase order
// with its supplier and confirmed receivements, and carries out what the dialog does to it: its
// general data, its status steps, deletion, PDF download and print, and the work on its lines.
#pragma once

#include "core/base64_encoded_file.h"
#include "core/cubit.h"
#include "core/teskal_user.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_state.h"
#include "features/purchase_orders/purchase_order_open/models/add_product_form_data.h"
#include "features/purchase_orders/purchase_order_open/models/parsed_purchase_order_item_table_data.h"
#include "features/purchase_orders/purchase_order_open/models/purchase_order_general_form_data.h"

#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseRepository;
class ReceivementRepository;
class SupplierRepository;
struct InterStorePurchaseItemReservation;
struct PurchaseOrderItemUpdate;

class PurchaseOrderOpenCubit final : public Cubit<PurchaseOrderOpenState> {
    Q_OBJECT
public:
    // user: the signed-in user; its tenant goes into every call, its role decides the purchase
    // price question. The repositories outlive the holder.
    PurchaseOrderOpenCubit(TeskalUser user, SupplierRepository &supplierRepository,
                           PurchaseRepository &purchaseRepository, ReceivementRepository &receivementRepository,
                           QObject *parent = nullptr);

    // Each completes once its last state is emitted; errors end in the state, never thrown.
    QCoro::Task<> onInit(QString purchaseOrderUid, QString storeUid);
    // Takes the given purchase order, or reads the current one again.
    QCoro::Task<> onRefreshPurchaseOrder(std::optional<PurchaseOrder> purchaseOrder = std::nullopt);
    QCoro::Task<> onRefreshConfirmedReceivements();

    QCoro::Task<> onGeneralDataUpdated(PurchaseOrderGeneralFormData form);
    QCoro::Task<> onNewSetAsSentToSupplier(std::optional<QString> email, bool sendEmail);
    QCoro::Task<> onSetAsReceived(bool closeDialog);
    QCoro::Task<> onSetToInTransit();
    QCoro::Task<> onSetToPartiallyReceived();
    QCoro::Task<> onArchive();
    QCoro::Task<> onDelete();
    QCoro::Task<> onRecalculateFreightCost();
    QCoro::Task<> onDownloadOrderAsPdf();
    QCoro::Task<> onPrintOrderAsPdf();

    QCoro::Task<> onNewAddItem(AddProductFormData form);
    QCoro::Task<> onNewUpdateItem(AddProductFormData form, QString purchaseOrderItemUid);
    // Quantity in hundredths, price in minor units.
    QCoro::Task<> onNewUpdateItemQuantityOrdered(QString purchaseOrderItemUid, qint64 quantityOrdered);
    QCoro::Task<> onNewUpdateItemSupplierSku(QString purchaseOrderItemUid, QString supplierSku);
    QCoro::Task<> onNewUpdateItemUnitPrice(QString purchaseOrderItemUid, qint64 unitPrice);
    QCoro::Task<> onNewUpdateItemNote(QString purchaseOrderItemUid, QString note);
    // No date sends nothing (a line's date cannot be cleared this way).
    QCoro::Task<> onNewUpdateItemExpectedDeliveryDate(std::optional<DateTime> date, QString purchaseOrderItemUid);
    QCoro::Task<> changeExpectedDeliveryDateOnAllPurchaseOrderLines(DateTime date);
    QCoro::Task<> onNewAddPastedTableItems(QList<ParsedPurchaseOrderItemTableData> rows);
    QCoro::Task<> onDeleteItem(QString purchaseOrderItemUid);
    QCoro::Task<> onUpdateItemSortOrder(PurchaseOrderItem line, qint64 sortOrder);

    // The purchase order's supplier's entry of the product; none without a purchase order.
    QCoro::Task<std::optional<SupplierProduct>> getSupplierProductForCurrentSupplier(QString productUid);
    QCoro::Task<> onUpdateSupplierProductPurchasePrice(qint64 unitPrice, QString supplierProductUid,
                                                       QString supplierSku);

    void onItemSortingSettingChanged(PurchaseOrderItemSortingSetting setting);
    void onSetShowDetailedAmounts(bool value);
    void onToggleShowDetailedAmounts();

private:
    // A purchase order as one call answered it, with the ticket taken when the call was sent.
    struct Answer {
        PurchaseOrder order;
        qint64 ticket = 0;
    };
    // The outcome of a write that answers the whole purchase order.
    struct Written {
        // The answer; or, when the answer was lost, the order read again that shows the write made.
        std::optional<Answer> answer;
        // The order read again after a lost answer that does not show the write.
        std::optional<Answer> seen;
        std::exception_ptr failure;
    };
    // The values of a line update; those not given are not sent.
    struct ItemValues {
        std::optional<qint64> quantityOrdered;
        std::optional<QString> supplierSku;
        std::optional<qint64> unitPrice;
        std::optional<DateTime> expectedDeliveryDate;
        std::optional<QString> note;
        std::optional<PurchaseOrderItemWithOrderInfo> interStorePurchaseItem;
    };

    QString tenant() const { return user_.tenantUid; }
    // Puts the order into next unless an answer sent later was applied already.
    bool take(PurchaseOrderOpenState &next, const Answer &answer, bool rebuildForms);
    // Sends the write; without an answer (for a delete also on a 404) reads the order again and
    // asks made whether it holds the write.
    QCoro::Task<Written> write(std::function<QCoro::Task<PurchaseOrder>()> send,
                               std::function<bool(const PurchaseOrder &)> made, PurchaseOrder of,
                               std::optional<qint64> ticket = std::nullopt, bool notFoundMayBeMade = false);
    QCoro::Task<std::optional<Answer>> readAgain(PurchaseOrder of);
    QCoro::Task<Written> sendStatus(PurchaseOrderStatusENUM status, PurchaseOrder of);
    // A status step whose outcome lives in one action status.
    QCoro::Task<> statusStep(PurchaseOrderStatusENUM status, AsyncState<> PurchaseOrderOpenState::*field,
                             bool takeAnswer);
    // The last state of a write: the answer (or the order read again) and the action status.
    void emitWritten(const Written &written, AsyncState<> PurchaseOrderOpenState::*field, bool takeAnswer,
                     bool rebuildForms);
    QCoro::Task<Written> sourceFromAnotherStore(PurchaseOrderItemWithOrderInfo selected, QString purchaseOrderItemUid,
                                                PurchaseOrder of);
    QCoro::Task<> updateItem(QString purchaseOrderItemUid, ItemValues values);
    // Buys the line from another store's line when one is chosen, then shows the latest order
    // with the line as the status's result; false when that purchase failed (shown as its error).
    QCoro::Task<bool> finishLineWrite(Answer latest, std::optional<PurchaseOrderItemWithOrderInfo> seller,
                                      PurchaseOrderItem line, AsyncState<PurchaseOrderItem> PurchaseOrderOpenState::*field,
                                      bool rebuildForms, std::optional<DateTime> lastDate);
    QCoro::Task<> promptUpdateSupplierProductPurchasePrice(qint64 unitPrice, QString productUid,
                                                           std::optional<QString> supplierSku);
    // The PDF under the dialog's file name (without extension).
    QCoro::Task<std::pair<Base64EncodedFile, QString>> readPdf(PurchaseOrder of);

    TeskalUser user_;
    SupplierRepository &suppliers_;
    PurchaseRepository &purchases_;
    ReceivementRepository &receivements_;
    // Every call that may answer a purchase order takes the next ticket when it is sent; an
    // answer older than the one applied last does not replace the purchase order.
    qint64 ticket_ = 0;
    qint64 appliedTicket_ = 0;
};

} // namespace palvik
