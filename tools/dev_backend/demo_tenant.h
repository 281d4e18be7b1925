// DemoTenant: the state of one tenant with one store, held in memory for the life of the
// stand-in: products with bar codes, prices, VAT and stock per warehouse, product groups and
// categories, customers, payment methods, and the orders with their lines, settlements and
// receipts. It starts from a seed file; a seed that does not load is refused with its place.
#pragma once

#include "api/gen/available_order_payment_method_response_schema.h"
#include "api/gen/brand_response_schema.h"
#include "api/gen/basic_printer_response_schema.h"
#include "api/gen/printer_response_schema.h"
#include "api/gen/consent_schema.h"
#include "api/gen/country_schema.h"
#include "api/gen/currency_response_schema.h"
#include "api/gen/customer_group_response_schema.h"
#include "api/gen/customer_response_schema.h"
#include "api/gen/delivery_option_pickup_point_schema.h"
#include "api/gen/delivery_provider_method_response_schema.h"
#include "api/gen/delivery_provider_method_timeslot_response_schema.h"
#include "api/gen/delivery_provider_response_schema.h"
#include "api/gen/general_parameter_response_schema.h"
#include "api/gen/giftcard_details_response_schema.h"
#include "api/gen/handling_response_schema.h"
#include "api/gen/internal_purchase_order_response_schema.h"
#include "api/gen/serial_timeline_entry_schema.h"
#include "api/gen/warehouse_stock_log_response_schema.h"
#include "api/gen/label_response_schema.h"
#include "api/gen/order_additional_note_response_schema.h"
#include "api/gen/order_consent_response_schema.h"
#include "api/gen/order_delivery_response_schema.h"
#include "api/gen/order_receipt_task_schema.h"
#include "api/gen/order_response_schema.h"
#include "api/gen/order_status_response_schema.h"
#include "api/gen/payment_response_schema.h"
#include "api/gen/ehf_invoice_response_schema.h"
#include "api/gen/price_response_schema.h"
#include "api/gen/pricelist_response_schema.h"
#include "api/gen/product_group_response_schema.h"
#include "api/gen/purchase_order_response_schema.h"
#include "api/gen/reason_response_schema.h"
#include "api/gen/receipt_response_schema.h"
#include "api/gen/receivement_response_schema.h"
#include "api/gen/rma_order_response_schema.h"
#include "api/gen/store_address_response_schema.h"
#include "api/gen/store_product_response_schema.h"
#include "api/gen/supplier_product_response_schema.h"
#include "api/gen/supplier_response_schema.h"
#include "api/gen/supply_forecast_item_schema.h"
#include "api/gen/till_cash_report_response_schema.h"
#include "api/gen/transaction_template_response_schema.h"
#include "core/app_exception.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace palvik::devbackend {

struct DevBackendScript;

// A seed that does not load: "<file>:<line>: <what>", or "<file>: <what>" where no line applies.
class SeedError : public AppException {
public:
    explicit SeedError(QString message) : AppException(QStringLiteral("SeedError"), std::move(message)) {}
};

struct DemoWarehouse {
    QString uid;
    QString name;
    // Empty: a warehouse of the tenant's own store; else one of otherStores.
    QString storeUid;
};

struct DemoCategory {
    QString uid;
    QString name;
    QStringList productUids;
    // Empty for a category without parent; the children are the categories naming it.
    QString parentUid;
};

// A gift card the stand-in knows; a card of the terminal's provider also needs its CVC.
struct DemoGiftcard {
    api::GiftcardDetailsResponseSchema record;
    QString extensionCode;
    QString cvc;
};

struct DemoProduct {
    // As the store sees it, stock over all warehouses included.
    api::StoreProductResponseSchema record;
    qint64 vatRate = 2500; // hundredths of a percent
    QHash<QString, qint64> stock; // hundredths of a unit per warehouse uid
    QStringList addonUids;
    // A package's slots: a name and the products that may fill it.
    QList<std::pair<QString, QStringList>> packageSlots;
    // The names of its pictures, in their order; the media routes serve them.
    QStringList pictures;
    // Hundredths of a component product in the package; 100 when not given.
    QHash<QString, qint64> packageComponentQuantities;
};

// A delivery method with its recurring time slots; a slot without week days runs every day.
struct DemoDeliveryMethod {
    api::DeliveryProviderMethodResponseSchema record;
    QList<api::DeliveryProviderMethodTimeslotResponseSchema> timeslots;
};

struct DemoDeliveryProvider {
    api::DeliveryProviderResponseSchema record;
    QList<DemoDeliveryMethod> methods;
};

// The services a product may be sold with on a carrier delivery: uids of store products.
struct DemoProductServices {
    QStringList serviceProductUids;
    QStringList freightServiceProductUids;
};

// One offer of a carrier's freight product: its day counted from the period's first day, its
// price before freight services, the time window of an address delivery and the pick-up point
// of a pick-up delivery.
struct DemoFreightOffer {
    int day = 0;
    qint64 price = 0;
    QString startTime;
    QString endTime;
    api::DeliveryOptionPickupPointSchema pickupPoint;
};

// A carrier's freight product with its offers in the three groups.
struct DemoFreightProduct {
    QString uid;
    QString name;
    QString processIndicator;
    QList<DemoFreightOffer> pickupPoints;
    QList<DemoFreightOffer> addresses;
    QList<DemoFreightOffer> parcels;
};

// One line sold, as the turnover reports add it up: where, by whom, in which product group (a
// sub-group names its parent group too), on which order, on which day counted back from today's,
// with its figures in hundredths.
struct DemoSale {
    QString storeUid;
    QString storeName;
    QString sellerUid;
    QString sellerName;
    QString groupUid;
    QString groupName;
    // Empty for a top group.
    QString parentGroupUid;
    QString parentGroupName;
    QString productUid;
    QString productName;
    QString orderUid;
    QString orderNumber;
    int daysAgo = 0;
    qint64 turnover = 0;
    qint64 vat = 0;
    qint64 revenue = 0;
    qint64 discount = 0;
    qint64 cost = 0;
    // Whole units.
    qint64 units = 1;
};

// One state a settlement made by the stand-in passes through: one step per read of it (a poll),
// with the provider's messages added at that step.
struct DemoSettlementStep {
    api::SettlementStateENUM state = api::SettlementStateENUM::inProgress;
    api::SettlementStatusENUM status = api::SettlementStatusENUM::processing;
    QStringList messages;
};

// A price list with its prices, newest first as the backend keeps them.
struct DemoPricelist {
    api::PricelistResponseSchema record;
    QList<api::PriceResponseSchema> prices;
};

// True for 13 digits whose last is the EAN-13 check digit of the others.
bool isValidEan13(const QString &code);

class DemoTenant {
public:
    // When the seeded records were made: 2025-01-06 09:00 UTC.
    static DateTime recordTime();
    static DemoTenant fromSeedFile(const QString &file, const DevBackendScript &script);
    // file names the seed in errors only.
    static DemoTenant fromSeedText(const QByteArray &text, const QString &file, const DevBackendScript &script);

    QString tenantUid;
    QString storeUid;
    QString storeName;
    QString userUid;
    QString userName;
    QString tillUid;
    // The till's cash report is closed: a payment asks to open the till first.
    bool tillClosed = false;
    // The till's cash report once the client has opened or closed it; until then the seeded one
    // (open unless tillClosed).
    std::optional<api::TillCashReportResponseSchema> tillCashReport;
    // The till has no cash drawer: the client opens and closes it without counting.
    bool tillWithoutDrawer = false;
    // The backend knows no till for this device: every till call answers "ErrTillNotFound".
    bool noTill = false;
    // The store's other tills (name and number by uid), which orders open on a till may name.
    QHash<QString, std::pair<QString, qint64>> otherTills;
    // The order the device's till worked on last; empty for none.
    QString lastOrderUid;
    QString accountLanguage = QStringLiteral("en");

    // The tenant's other stores, by uid, with their names: store paths may name them.
    QHash<QString, QString> otherStores;
    // The delivery and purchase invoice addresses of the stores, by store uid.
    QHash<QString, QList<api::StoreAddressResponseSchema>> storeAddresses;
    // The organisation of the device's store, and of those other stores that belong to another.
    QString organizationUid = QStringLiteral("dev-organization-1");
    QHash<QString, QString> otherStoreOrganizations;
    QList<DemoWarehouse> warehouses;
    // The supply forecast answered per product uid; none in the seed.
    QHash<QString, api::SupplyForecastItemSchema> supplyForecasts;
    QList<api::ProductGroupResponseSchema> groups;
    // None in the seed; tests add them.
    QList<api::BrandResponseSchema> brands;
    QList<DemoCategory> categories;
    // The root of the store's quick-sale tiles; empty when the store names none.
    QString quicksaleCategoryUid;
    QList<DemoProduct> products;
    QList<api::CustomerResponseSchema> customers;
    // What the customer form reads beside the customers, set by the customer routes: the
    // consent kinds, the message templates, the customer groups, the countries, the company
    // register (companies not stored as customers) and the ledger numbers by
    // "<store uid>/<customer uid>".
    QList<api::ConsentSchema> consentKinds;
    QList<api::TransactionTemplateResponseSchema> templates;
    QList<api::CustomerGroupResponseSchema> customerGroups;
    QList<api::CountrySchema> countries;
    QList<api::CustomerResponseSchema> companyRegister;
    QHash<QString, QString> ledgerNumbers;
    // Contact persons linked to no customer; those of customers live on the customers. The
    // contact routes keep the copies of one contact on several customers alike.
    QList<api::CustomerContactResponseSchema> unlinkedContacts;
    // TWO invoice activations asked for, by "<customer uid>/<contact uid>": the reads of the
    // contact left before it carries the extension.
    QHash<QString, int> pendingTwoInvoiceActivations;
    // The reads a new activation takes: the contact confirms meanwhile.
    int twoInvoiceActivationReads = 2;
    QList<api::AvailableOrderPaymentMethodResponseSchema> paymentMethods;
    // The tenant asks the PIN again before a credit.
    bool requirePinCodeForCredit = false;
    // The tenant's reasons; the credit routes seed the return reasons.
    QList<api::ReasonResponseSchema> reasons;
    QList<DemoGiftcard> giftcards;
    // Offered for foreign cash; the rate is hundredths of the local currency per unit.
    QList<api::CurrencyResponseSchema> currencies;
    QList<api::OrderResponseSchema> orders; // oldest first
    QList<api::ReceiptResponseSchema> receipts;
    QHash<QString, QList<api::OrderDeliveryResponseSchema>> deliveries; // by order uid
    QHash<QString, QList<api::PaymentResponseSchema>> payments;          // by settlement uid
    // Serial numbers in stock, by "<warehouse uid>/<product uid>".
    QHash<QString, QStringList> serialnumbersInStock;
    // The tenant's carriers; none in the seed, so goods are handed out in the store.
    QList<DemoDeliveryProvider> deliveryProviders;
    // The carriers' lookup, seeded by the carrier routes: the services per product uid, the
    // freight products, and the messages the answers carry (none in the seed; tests add them).
    QHash<QString, DemoProductServices> productServices;
    QList<DemoFreightProduct> freightProducts;
    QStringList deliveryServiceInformation;
    QStringList deliveryServiceErrors;
    QStringList deliveryOptionInformation;
    QStringList deliveryOptionErrors;
    QHash<QString, QList<api::OrderAdditionalNoteResponseSchema>> additionalNotes; // by order uid
    // The consents asked of the customer for an order's lines, by order uid; tests answer them.
    QHash<QString, QList<api::OrderConsentResponseSchema>> orderConsents;
    // Purchasing, seeded by the purchasing routes: suppliers, their product entries, the
    // store's purchase orders and their receivements.
    QList<api::SupplierResponseSchema> suppliers;
    QList<api::SupplierProductResponseSchema> supplierProducts;
    QList<api::PurchaseOrderResponseSchema> purchaseOrders;
    QList<api::ReceivementResponseSchema> receivements;
    // The store's RMA orders, seeded by the RMA routes.
    QList<api::RMAOrderResponseSchema> rmaOrders;
    // What the turnover reports add up, seeded by the report routes; their orders join `orders`
    // when a report first lists them.
    QList<DemoSale> sales;
    QList<api::OrderResponseSchema> saleOrders;
    // The states every settlement made from now on passes through, one per read of it; empty:
    // each is made complete at once (the stand-in has no terminal).
    QList<DemoSettlementStep> settlementScript;
    // What is left of the script of each running settlement, by uid.
    QHash<QString, QList<DemoSettlementStep>> scriptedSettlements;
    // The pre-payment counterpart of a pre-payment's or refund's settlement, by that settlement's
    // uid: it follows the settlement's state.
    QHash<QString, QString> prePaymentCounterparts;
    // The status messages of an order's lines and deliveries, by order uid; none in the seed.
    QHash<QString, api::OrderStatusResponseSchema> orderStatuses;
    // The tasks run after a receipt was paid, by receipt uid; none in the seed. A retry runs the
    // failed ones again: they end complete, or failed again while retriesFail is set.
    QHash<QString, QList<api::OrderReceiptTaskSchema>> receiptTasks;
    bool retriesFail = false;
    // The tasks every receipt made from now on starts with.
    QList<api::OrderReceiptTaskSchema> newReceiptTasks;
    // What the next reads of a receipt's tasks answer, one list per read, by receipt uid; the last
    // list stays the receipt's tasks. None in the seed.
    QHash<QString, QList<QList<api::OrderReceiptTaskSchema>>> receiptTaskScript;
    // The EHF invoice state of a receipt, by receipt uid: none until one is sent. A sending answers
    // "statusOk" false with this message while it is set.
    QHash<QString, api::EhfInvoiceResponseSchema> ehfInvoices;
    std::optional<QString> ehfSendRefusal;
    // The tenant's price lists, seeded by the price list routes.
    QList<DemoPricelist> pricelists;
    // Prices a batch refuses to change or delete, with the backend's message, by price uid; none
    // in the seed.
    QHash<QString, QString> priceBatchRefusals;
    // The device's printers, as its information lists them; the backend prints on these.
    QList<api::BasicPrinterResponseSchema> devicePrinters;
    // Every printer of the tenant's stores, as the printer search lists them; none in the seed.
    QList<api::PrinterResponseSchema> storePrinters;
    // The file name order PDFs come with; "order-<number>.pdf" when none.
    std::optional<QString> orderPdfFileName;
    // The tenant's handlings; none: the seed's two active ones and an inactive one.
    std::optional<QList<api::HandlingResponseSchema>> handlings;
    // Query keys that the order counts answer leaves out; none in the seed.
    QSet<QString> countsLeftOut;

    const DemoProduct *product(const QString &uid) const;
    bool hasDevicePrinter(const QString &printerUid) const;
    // A receipt printer that also prints gift-card bar codes, and a label printer for pick-up
    // labels: what the program's device starts with.
    static QList<api::BasicPrinterResponseSchema> demoDevicePrinters();
    // Two receipt printers listed as "b", then "A": the receipt asks which one.
    static QList<api::BasicPrinterResponseSchema> receiptChoicePrinters();
    // A store printer with the fields the search answers; it supports actions.
    static api::PrinterResponseSchema storePrinter(const QString &uid, const QString &name, api::PrinterTypeENUM type,
                                                   QList<api::AvailablePrintActionENUM> actions,
                                                   const QString &storeUid);
    // The product with exactly this bar code or SKU.
    const DemoProduct *productByCode(const QString &code) const;
    api::OrderResponseSchema *order(const QString &uid);
    api::CustomerResponseSchema *customer(const QString &uid);
    const api::AvailableOrderPaymentMethodResponseSchema *paymentMethod(const QString &storePaymentMethodUid) const;
    api::ReceiptResponseSchema *receipt(const QString &uid);
    const DemoDeliveryProvider *deliveryProvider(const QString &uid) const;
    const DemoDeliveryMethod *deliveryMethod(const QString &providerUid, const QString &methodUid) const;

    // "dev-order-3": a new uid of that kind.
    QString newUid(const QString &kind);
    QString newOrderNumber();

    // Line totals, VAT, discounts, the order's totals and what is left to pay, from its lines
    // and settlements; done on every write.
    void recompute(api::OrderResponseSchema &order) const;
    // When the settlements cover the total: the order is complete and has its receipt. Returns
    // the receipt's uid, or nothing while something is left to pay.
    std::optional<QString> completeIfSettled(api::OrderResponseSchema &order, const DateTime &now);

    // Label printing: the layouts the backend offers (none: all eight), the settings of a printer
    // by uid (none in the seed), and the products' label prints in the order they came.
    std::optional<QList<api::LabelResponseSchema>> labelLayouts;
    QHash<QString, QList<api::GeneralParameterResponseSchema>> printerSettings;
    struct LabelPrint {
        QString productUid;
        QString printerUid;
        QString template_;
        qint64 copies = 0;
    };
    QList<LabelPrint> labelPrints;

    // Loyalty balances in hundredths by customer uid; a member without one has 100,00.
    QHash<QString, qint64> loyaltyBalances;

    // The store reconciles cash per store: its tills are closed without counting and listed together.
    bool enableStoreCashReconciliation = false;
    // The cash reports of the store's other tills by till uid; one without is closed and empty.
    QHash<QString, api::TillCashReportResponseSchema> otherTillCashReports;

    // The stock movements of the warehouses, their internal orders and the serial numbers'
    // histories, seeded by the stock history routes.
    struct StockLog {
        api::WarehouseStockLogResponseSchema record;
        // When it happened: that many days before the backend's today, at that local time.
        int daysAgo = 0;
        QTime at;
    };
    QList<StockLog> stockLogs;
    QList<api::InternalPurchaseOrderResponseSchema> internalPurchaseOrders;
    QHash<QString, QList<api::SerialTimelineEntrySchema>> serialTimelines; // by serial number

private:
    QHash<QString, qsizetype> byCode_; // bar code or SKU -> index in products
    int serial_ = 0;
    int orderNumber_ = 10000;
};

} // namespace palvik::devbackend
