// The application's main window and its start-up sequence.
#include "main.h"

#include "api/api_clients.h"
#include "api/api_config.h"
#include "app/app_kit_device_services.h"
#include "app/app_main_menu_dialog.h"
#include "app/app_main_window.h"
#include "app/app_order_sections_services.h"
#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "app/app_startup_failed_information_widget.h"
#include "app/before_send_sentry.h"
#include "app/device_manager.h"
#include "app/device_storage.h"
#include "app/error_display.h"
#include "app/network_manager.h"
#include "app/platform_preferences.h"
#include "app/teskal_sales_app.h"
#include "auth/auth_cubit.h"
#include "app/token_protection.h"
#include "core/current_language.h"
#include "core/focus/focus_tracker.h"
#include "core/keys/scan_detector.h"
#include "core/stack_trace.h"
#include "core/time_source.h"
#include "core/token_refresh_notifier.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "data/models/client_model_seams.h"
#include "features/customer_reservations/purchase_receivement_customer_reservations_page.h"
#include "features/customers/customer_services_impl.h"
#include "features/notifications/notification_services_impl.h"
#include "features/delivery/delivery_services.h"
#include "features/orders/order_services_impl.h"
#include "features/products/product_services_impl.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_open/internal_purchase_order_open_dialog.h"
#include "features/internal_purchase_orders/internal_purchase_orders_page.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/add_product_form/add_product_form_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/magic_paste/magic_paste_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_dialog_body_status_active_widget.h"
#include "features/purchase_orders/purchase_order_services_impl.h"
#include "features/rma_orders/rma_order_open/rma_order_open_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_dialog.h"
#include "features/report/turnover/turnover_report_dialog.h"
#include "features/report/warehouse_history/warehouse_history_dialog.h"
#include "features/report/serial_history/serial_history_dialog.h"
#include "features/report/z_report/z_report_dialog.h"
#include "features/report/cash_control_report/cash_control_report_dialog.h"
#include "features/till/till_services_impl.h"
#include "features/orders/utils/order_reservation_info_spans.h"
#include "features/orders/ui_functions/ready_made_order_searches.h"
#include "app/app_menu_items.h"
#include "features/orders/order_handling_tiles/order_handling_tiles_widget.h"
#include "features/orders/customer_orders/customer_order_search.h"
#include "features/payment/payment_dialog.h"
#include "features/payment/payment_services.h"
#include "features/payment/payment_views.h"
#include "features/sale/features/discount/sale_discount_dialog.h"
#include "features/sale/features/offer/create_offer_dialog.h"
#include "features/sale/features/offer/offer_change_expiration_date_dialog.h"
#include "features/sale/sale_services_impl.h"
#include "features/gtin_check/gtin_check_handler.h"
#include "features/gtin_check/gtin_check_service.h"
#include "features/serialnumber/serialnumber_input_handler.h"
#include "features/serialnumber/serialnumber_input_service.h"
#include "data/repository/repositories.h"
#include "http/http_crash_reporter.h"
#include "features/sale/sale_type_ahead_search_services.h"
#include "http/http_log_repository.h"
#include "pages/sale/keyboard/sale_keyboard_mode_view.h"
#include "pages/sale/touch/features/products/products_view.h"
#include "pages/sale/touch/features/nav_bar/nav_bar_widget.h"
#include "pages/sale/touch/features/sale/order_widget.h"
#include "pages/deliveries/deliveries_page.h"
#include "pages/purchase_and_receivement/purchase_orders_page.h"
#include "features/suppliers/suppliers_view.h"
#include "features/return_to_supplier/rma_orders_page.h"
#include "pages/campaigns/search/campaigns_page.h"
#include "payex_connector/pay_ex_connector_factory.h"
#include "pages/sale/keyboard/features/open_sale/open_sale_dialog.h"
#include "http/platform_http_client.h"
#include "init_auto_updater.h"
#include "l10n/localization_scope.h"

#include <QMainWindow>
#include <QPointer>

namespace palvik {

struct Application::Parts {
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<NoPlatformPreferences> platform;
    std::unique_ptr<MachineTokenProtection> protection;
    std::unique_ptr<DeviceStorage> storage;
    std::unique_ptr<DeviceManager> ownDevice;
    DeviceManager *device = nullptr;
    std::unique_ptr<LocalizationScope> localization;
    std::unique_ptr<RecordingAutoUpdater> updater;
    std::unique_ptr<HttpCrashReporter> ownCrashReporter;
    CrashReporter *crashReporter = nullptr;
    std::unique_ptr<AppKitDeviceServices> kitServices;
    std::unique_ptr<AppOrderSectionsServices> orderSectionsServices;
    std::unique_ptr<SaleServicesImpl> saleServices;
    std::unique_ptr<PaymentServicesImpl> paymentServices;
    std::unique_ptr<PaymentDialogOpenerImpl> paymentDialogOpener;
    std::unique_ptr<OrderServicesImpl> orderServices;
    std::unique_ptr<ProductServicesImpl> productServices;
    std::unique_ptr<PurchaseOrderServicesImpl> purchaseOrderServices;
    std::unique_ptr<InternalPurchaseOrderServicesImpl> internalPurchaseOrderServices;
    std::unique_ptr<TillServicesImpl> tillServices;
    std::unique_ptr<CustomerServicesImpl> customerServices;
    std::unique_ptr<NotificationServicesImpl> notificationServices;
    std::unique_ptr<DeliveryServicesImpl> deliveryServices;
    std::unique_ptr<SaleTypeAheadSearchServices> typeAheadServices;
    QPointer<AppScope> scope;
    bool failed = false;
};

Application::Application() : parts(std::make_unique<Parts>()) {}

Application::~Application() {
    // The filter reads the device manager, which goes below.
    if (parts->crashReporter) {
        parts->crashReporter->setBeforeSend({});
        if (CrashReporter::current() == parts->crashReporter) CrashReporter::install(nullptr);
    }
    parts->kitServices.reset();
    parts->orderSectionsServices.reset();
    parts->paymentServices.reset();
    if (PaymentDialogOpener::current() == parts->paymentDialogOpener.get()) PaymentDialogOpener::install(nullptr);
    parts->paymentDialogOpener.reset();
    parts->saleServices.reset();
    parts->orderServices.reset();
    parts->productServices.reset();
    parts->purchaseOrderServices.reset();
    if (InternalPurchaseOrderServices::current() == parts->internalPurchaseOrderServices.get())
        InternalPurchaseOrderServices::install(nullptr);
    parts->internalPurchaseOrderServices.reset();
    if (TillServices::current() == parts->tillServices.get()) TillServices::install(nullptr);
    parts->tillServices.reset();
    if (CustomerServices::current() == parts->customerServices.get()) CustomerServices::install(nullptr);
    parts->customerServices.reset();
    parts->notificationServices.reset();
    parts->deliveryServices.reset();
    if (TypeAheadSearchServices::current() == parts->typeAheadServices.get()) TypeAheadSearchServices::install(nullptr);
    parts->typeAheadServices.reset();
    parts->window.reset();
    parts->ownDevice.reset();
    parts->storage.reset();
}

QMainWindow *Application::window() const { return parts->window.get(); }
AppScope *Application::scope() const { return parts->scope; }
bool Application::failed() const { return parts->failed; }

QString productName() { return QStringLiteral("Palvik"); }

void applyMainWindowSizing(QWidget *window) {
    const QSize size = window->size();
    if (size.width() < 1280 && size.height() < 960) window->resize(1280, 960);
    window->setMinimumSize(1280, 720);
}

std::unique_ptr<QWidget> createMainWindow() {
    auto window = std::make_unique<AppMainWindow>();
    window->setWindowTitle(productName());
    applyMainWindowSizing(window.get());
    installRootRouteHost(window.get());
    return window;
}

namespace {

void showStartupFailure(Application &application, const std::exception_ptr &error,
                        const QString &stackTrace) {
    application.parts->failed = true;
    application.parts->window->setCentralWidget(new AppStartupFailedInformationWidget(error, stackTrace));
}

// The device storage and its manager: this process's own, or over the folder given.
QCoro::Task<> startDeviceManager(Application &application, const StartupOptions &options) {
    Application::Parts &parts = *application.parts;
    if (options.storageFolder.isEmpty() && !options.platformPreferences && !options.tokenProtection) {
        parts.device = &DeviceManager::instance();
    } else {
        PlatformPreferences *platform = options.platformPreferences;
        if (!platform) platform = (parts.platform = std::make_unique<NoPlatformPreferences>()).get();
        TokenProtection *protection = options.tokenProtection;
        if (!protection) protection = (parts.protection = std::make_unique<MachineTokenProtection>()).get();
        const QString folder =
            options.storageFolder.isEmpty() ? DeviceStorage::folderFor(buildStage()) : options.storageFolder;
        parts.storage = std::make_unique<DeviceStorage>(folder, *platform, *protection);
        parts.ownDevice = std::make_unique<DeviceManager>(*parts.storage);
        parts.device = parts.ownDevice.get();
    }
    co_await parts.device->init();
}

// Steps 4 to 11, after the device manager has started.
QCoro::Task<> startServices(Application &application, const StartupOptions &options) {
    Application::Parts &parts = *application.parts;
    const auto step = [&options](const char *name) {
        if (options.onStep) options.onStep(QString::fromLatin1(name));
    };
    DeviceManager &device = *parts.device;
    PlatformHttpClient::setDefaultUserAgent(device.userAgent());
    // The device's language until a user signs in.
    parts.localization = std::make_unique<LocalizationScope>(Locale(QStringLiteral("nb")));
    setCatalogueLocaleNameReader([] {
        const AppLocalizations *catalogue = AppLocalizations::maybeCurrent();
        return catalogue ? catalogue->localeName() : QStringLiteral("nb");
    });

    step("networkManager");
    co_await NetworkManager::instance().init(options.reachabilityChecker, options.connectivity);

    step("autoUpdater");
    AutoUpdater *updater = options.autoUpdater;
    if (!updater) updater = (parts.updater = std::make_unique<RecordingAutoUpdater>()).get();
    co_await initAutoUpdater(*updater, buildStage(), device.isAutoUpdateDisabled());

    step("tokenRefreshNotifier");
    TokenRefreshNotifier::instance().init();
    step("focusTracker");
    FocusTracker::instance().init();
    step("scanDetector");
    ScanDetector::instance().init();

    // The tenant's time zone comes from the system's zone database, which Qt reads on demand.
    step("httpLog");
    co_await HTTPLogRepository::instance().init(ApiConfig::instance().getBaseUrl());

    step("apiClients");
    std::unique_ptr<ApiClients> clients = ApiClients::create();
    std::shared_ptr<PayExFactory> payExFactory = options.payExFactory;
    if (!payExFactory) payExFactory = std::make_shared<PayExConnectorFactory>();
    auto repositories = std::make_unique<Repositories>(*clients, std::move(payExFactory));
    installClientModelSeams();
    installOrderReservationInfoSpans();
    parts.scope = new AppScope(device, std::move(clients), std::move(repositories), parts.window.get());
    parts.scope->setAutoUpdater(updater);
    parts.kitServices = std::make_unique<AppKitDeviceServices>(device, parts.scope);
    KitDeviceServices::install(parts.kitServices.get());
    AppMainMenuDialog::registerView();
    parts.orderSectionsServices = std::make_unique<AppOrderSectionsServices>(device);
    OrderSectionsServices::install(parts.orderSectionsServices.get());
    parts.saleServices = std::make_unique<SaleServicesImpl>(*parts.scope);
    SaleServices::install(parts.saleServices.get());
    parts.paymentServices = std::make_unique<PaymentServicesImpl>();
    PaymentServices::install(parts.paymentServices.get());
    parts.paymentDialogOpener = std::make_unique<PaymentDialogOpenerImpl>();
    PaymentDialogOpener::install(parts.paymentDialogOpener.get());
    registerPaymentViews();
    parts.orderServices = std::make_unique<OrderServicesImpl>();
    OrderServices::install(parts.orderServices.get());
    registerReadyMadeOrderSearchViews([] { return AppMenuItems::handlings(); });
    registerOrderHandlingTilesViews();
    registerCustomerOrderSearchViews();
    parts.productServices = std::make_unique<ProductServicesImpl>();
    ProductServices::install(parts.productServices.get());
    registerProductViews();
    parts.purchaseOrderServices = std::make_unique<PurchaseOrderServicesImpl>(*parts.scope);
    PurchaseOrderServices::install(parts.purchaseOrderServices.get());
    registerPurchaseOrderViews();
    setPurchaseOrderActiveBodyOpeners({&AddProductFormDialog::open, &MagicPasteDialog::open});
    registerPurchaseAndReceivementPages();
    PurchaseReceivementCustomerReservationsPage::registerView();
    SuppliersPage::registerView();
    RMAOrdersPage::registerView();
    registerPurchaseOrderReceivementViews();
    registerRmaOrderViews();
    parts.internalPurchaseOrderServices = std::make_unique<InternalPurchaseOrderServicesImpl>();
    InternalPurchaseOrderServices::install(parts.internalPurchaseOrderServices.get());
    InternalPurchaseOrdersPage::registerView();
    parts.tillServices = std::make_unique<TillServicesImpl>();
    TillServices::install(parts.tillServices.get());
    registerTillViews();
    TurnoverReportDialog::registerView();
    WarehouseHistoryDialog::registerView();
    SerialHistoryDialog::registerView();
    ZReportDialog::registerView();
    CashControlReportDialog::registerView();
    parts.customerServices = std::make_unique<CustomerServicesImpl>();
    CustomerServices::install(parts.customerServices.get());
    registerCustomerViews();
    parts.notificationServices = std::make_unique<NotificationServicesImpl>();
    NotificationServices::install(parts.notificationServices.get());
    registerNotificationViews();
    parts.deliveryServices = std::make_unique<DeliveryServicesImpl>();
    DeliveryServices::install(parts.deliveryServices.get());
    DeliveriesPage::registerViews();
    CampaignsPage::registerView();
    parts.typeAheadServices = std::make_unique<SaleTypeAheadSearchServices>();
    TypeAheadSearchServices::install(parts.typeAheadServices.get());
    OpenSaleDialog::registerView();
    SaleKeyboardModeView::registerViews();
    ProductsView::registerViews();
    NavBarWidget::registerViews();
    OrderWidget::registerViews();
    SaleDiscountDialog::registerView();
    OfferChangeExpirationDateDialog::registerView();
    CreateOfferDialog::registerView();
    installKitDialogOpener();
    ItemsActionServices::installSerialnumberInput(&SerialnumberInputServiceImpl::instance());
    ItemsActionServices::installGtinCheck(&GtinCheckServiceImpl::instance());
    // The check's handler outside, the serial number handler inside it.
    ItemsActionServices::installHandlerWrapper(
        [](QWidget *content) { return new GtinCheckHandler(new SerialnumberInputHandler(content)); });

    step("errorDisplay");
    RouteHost::setErrorViewBuilder(buildErrorDisplay);

    step("crashReporting");
    CrashReporter *reporter = options.crashReporter;
    if (!reporter)
        reporter = (parts.ownCrashReporter =
                        std::make_unique<HttpCrashReporter>(HttpCrashReporter::configuredAddress()))
                       .get();
    parts.crashReporter = reporter;
    reporter->setBeforeSend([&device](CrashReport report) {
        return beforeSendSentry(std::move(report), device, UserManager::instance());
    });
    CrashReporter::install(reporter);

    step("root");
    parts.window->setCentralWidget(new TeskalSalesApp(*parts.scope));
}

} // namespace

QCoro::Task<std::unique_ptr<Application>> startApplication(StartupOptions options) {
    auto application = std::make_unique<Application>();
    Application::Parts &parts = *application->parts;
    const auto step = [&options](const char *name) {
        if (options.onStep) options.onStep(QString::fromLatin1(name));
    };
    if (options.timeSource) TimeSource::install(options.timeSource);

    step("window");
    parts.window = std::make_unique<AppMainWindow>();
    parts.window->setWindowTitle(productName());
    applyMainWindowSizing(parts.window.get());

    std::exception_ptr failure;
    QString stackTrace;
    step("deviceManager");
    try {
        co_await startDeviceManager(*application, options);
    } catch (...) {
        failure = std::current_exception();
        stackTrace = currentStackTrace();
    }
    if (!failure) {
        // A later step that fails shows the same screen rather than leaving the window blank.
        try {
            co_await startServices(*application, options);
        } catch (...) {
            failure = std::current_exception();
            stackTrace = currentStackTrace();
        }
    }
    if (failure) {
        // Crash reporting is not started: nothing of a failed start is sent.
        if (parts.crashReporter) {
            parts.crashReporter->setBeforeSend({});
            if (CrashReporter::current() == parts.crashReporter) CrashReporter::install(nullptr);
            parts.crashReporter = nullptr;
        }
        showStartupFailure(*application, failure, stackTrace);
    }
    co_return application;
}

} // namespace palvik
