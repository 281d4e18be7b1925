// The stand-in's routes, one file per area; each registers its operations on the backend over
// the demo tenant it holds. Later areas add a file and a line here the same way.
#pragma once

#include <QtGlobal>

namespace palvik::api {
struct CoverImageSchema;
struct OrderItemsReservationUpdateSchema;
struct StoreProductSearchSchema;
struct StoreProductSearchListResponse;
struct TillCashReportResponseSchema;
} // namespace palvik::api

namespace palvik::devbackend {

class DevBackend;
class DemoTenant;
struct BackendAnswer;
struct Call;
struct DemoProduct;

void addDeviceRoutes(DevBackend &backend);
void addProductRoutes(DevBackend &backend);
void addOrderRoutes(DevBackend &backend);
// Return reasons and credit lines of orders.
void addOrderCreditRoutes(DevBackend &backend);
// The WAREHOUSE kind of updateSalesOrderReservations (the order routes' part of that operation).
BackendAnswer moveReservationsToWarehouse(DevBackend &backend, DemoTenant &tenant,
                                          const api::OrderItemsReservationUpdateSchema &body);
void addSettlementRoutes(DevBackend &backend);
void addCustomerRoutes(DevBackend &backend);
// Contact persons: the search, stand-alone contacts and those made on a customer, changes,
// deletion, links to customers and the TWO invoice activation of a customer's contact.
void addCustomerContactRoutes(DevBackend &backend);
// A read of a customer's contact: an activation asked for shows its extension after enough reads.
void advanceTwoInvoiceActivation(DemoTenant &tenant, const QString &customerUid, const QString &contactUid);
void addDeliveryRoutes(DevBackend &backend);
// The delivery methods' time slots and the packing list of several deliveries.
void addDeliveryTimeslotRoutes(DevBackend &backend);
// The carriers' lookup of an order's lines: the services per product and the delivery options
// for a postal code and a period; seeds the demo tenant's freight products and services.
void addCarrierRoutes(DevBackend &backend);
// The label layouts, a printer's record with its settings and the label print of a product.
void addLabelPrintRoutes(DevBackend &backend);
void addGiftcardRoutes(DevBackend &backend);
// The search over the store's sent SMS and e-mails; seeds a history of its own.
void addNotificationRoutes(DevBackend &backend);
// Opening and closing the device's till, its cash reports and its cash drawer.
void addTillRoutes(DevBackend &backend);
// Suppliers, purchase orders with their lines, their PDF and e-mail, and receivements; seeds the
// demo tenant's purchasing.
void addPurchasingRoutes(DevBackend &backend);
// The tenant's price lists and their prices, the price search and the batch of price changes;
// seeds the demo tenant's price lists.
void addPricelistRoutes(DevBackend &backend);
// The tenant's campaigns: search, one campaign, creating, changing and deleting one, and its
// selection of products, brands and product groups; seeds a campaign of each status and kind.
void addCampaignRoutes(DevBackend &backend);
// The turnover reports of the stores, their sellers, product groups, products and orders, over
// the demo sales it seeds.
void addReportRoutes(DevBackend &backend);
// Message templates by uid and the Profrakt booking and label of a delivery; seeds the running
// program's order handling demo.
void addOrderHandlingRoutes(DevBackend &backend);
// The stock movements of the warehouses and of one product there, the internal orders they name,
// and the serial numbers' histories; seeds a day of movements of every kind.
void addStockHistoryRoutes(DevBackend &backend);
// RMA orders with their lines, status steps, completion with its stock report and PDF; adds the
// tenant's RMA reasons and seeds an order of each status.
void addRmaRoutes(DevBackend &backend);
// Internal purchase orders between two stores of the organisation: the list, new orders, lines,
// sending, receiving, status steps, deletion and the PDF. The running program also gets the
// demo orders and the further demo stores.
void addInternalPurchaseRoutes(DevBackend &backend);
// The demo's internal purchase orders, one in every status, from the device's store to the first
// other store, which gets a default and a second warehouse; the line "<order>-3" takes serial
// numbers on receiving. Once only.
void seedInternalPurchaseDemo(DemoTenant &tenant);
// The add product form's and the paste's demo: a supplier representing the other store with that
// store's purchase order and stock, a commission product and one sold in trade units; the
// program's seed has it, tests add it.
void seedAddProductDemo(DemoTenant &tenant);
// The purchase requests' demo: parked and confirmed customer orders of the demo store whose lines
// of the first products wait to be bought in, a few with a customer's note. Once only.
void seedPurchaseRequestDemo(DemoTenant &tenant);
// 120 further stores of the device's organisation ("Shop 001" to "Shop 120", uids
// "dev-store-shop-001" ...), so that the store lists run past their first page. Once only.
void seedInternalPurchaseStores(DemoTenant &tenant);
// The device's till's current cash report: the one the client last opened or closed, else the
// seeded one.
api::TillCashReportResponseSchema deviceCashReport(DevBackend &backend);
// The current cash report of another till of the store.
api::TillCashReportResponseSchema otherTillCashReport(DevBackend &backend, const QString &tillUid);

// The product's first picture as its cover image, addressed on the server the call came to;
// empty for a product without pictures.
api::CoverImageSchema demoCoverImage(const Call &call, const DemoProduct &product);

// The store product search: an exact bar code or SKU, or text over name and SKU; one page.
api::StoreProductSearchListResponse searchStoreProducts(const DemoTenant &tenant,
                                                        const api::StoreProductSearchSchema &search,
                                                        qint64 pageNumber, qint64 pageSize);

} // namespace palvik::devbackend
