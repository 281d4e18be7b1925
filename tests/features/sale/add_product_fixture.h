// Adding products to the sale on a shown main window over the in-process stand-in backend: the
// application's scope with its sale, products read from the demo tenant, a recording fake of
// the products area's dialogs, and helpers for the routes shown and the line writes sent.
#pragma once

#include "core/ui/dialog/global_confirm_dialog.h"
#include "features/orders/order_search_fixture.h"
#include "features/products/product_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/ui_functions/add_product_to_order.h"
#include "data/repository/product_repository.h"

#include <QLabel>
#include <nlohmann/json.hpp>

namespace palvik::test {

// Answers each products dialog as scripted and records how it was opened.
class RecordingProductServices final : public ProductServices {
public:
    // One serial number dialog: an answer, or a text typed and submitted.
    struct SerialStep {
        std::optional<SerialnumberInputDialogResult> answer;
        std::optional<QString> typed;
    };

    QStringList opened;
    QList<StoreProductSearchDialogArgs> searches;
    std::optional<StoreProductSearchPick> searchAnswer;
    QList<SelectWarehouseWithAccessDialogArgs> warehouses;
    std::optional<SelectWarehouseResult> warehouseAnswer;
    QList<SerialnumberInputDialogArgs> serials;
    QList<SerialStep> serialScript;
    std::optional<bool> packageAnswer = true;

    QCoro::Task<std::optional<StoreProductSearchPick>>
    openStoreProductSearchDialog(QWidget *, StoreProductSearchDialogArgs args) override {
        opened << "search";
        searches << args;
        co_return searchAnswer;
    }
    QCoro::Task<std::optional<SelectWarehouseResult>>
    openSelectWarehouseWithAccessDialog(QWidget *, SelectWarehouseWithAccessDialogArgs args) override {
        opened << "warehouse";
        warehouses << args;
        co_return warehouseAnswer;
    }
    QCoro::Task<std::optional<SerialnumberInputDialogResult>>
    openSerialnumberInputDialog(QWidget *from, SerialnumberInputDialogArgs args) override {
        opened << "serial";
        serials << args;
        const SerialStep step = serialScript.isEmpty() ? SerialStep{} : serialScript.takeFirst();
        if (!step.typed) co_return step.answer;
        const bool stop = co_await args.onSubmittedAndMaybeCancelSerialnumber(from, *step.typed);
        if (stop) co_return std::nullopt;
        co_return SerialnumberInputDialogResult{.serialnumber = *step.typed, .reserveStock = false};
    }
    QCoro::Task<std::optional<bool>> openProductPackageSlotsDialog(QWidget *, StoreProduct) override {
        opened << "package";
        co_return packageAnswer;
    }
    QCoro::Task<> openProductInfoDialog(QWidget *, QString) override {
        opened << "info";
        co_return;
    }
    // The sale-context flag of each information dialog opened with one.
    QList<bool> infoInSaleContext;
    QCoro::Task<> openProductInfoDialog(QWidget *, QString, bool inSaleContext, std::optional<OrderItem>) override {
        opened << "info";
        infoInSaleContext << inSaleContext;
        co_return;
    }
};

inline QCoro::Task<> runAndFlag(QCoro::Task<> task, std::shared_ptr<bool> done) {
    co_await std::move(task);
    *done = true;
}

class AddProductFixture : public OrderScreensFixture {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        OrderScreensFixture::SetUp();
        page = host->page();
        ProductServices::install(&products);
    }
    void TearDown() override {
        ProductServices::install(nullptr);
        window.reset();
        settle();
        running.clear();
        OrderScreensFixture::TearDown();
    }

    void changeSettings(const std::function<void(DeviceInfo &)> &change) {
        DeviceInfo info = manager->deviceInfo();
        change(info);
        runTask(manager->setDeviceInfo(info));
    }
    // The index-th seeded stock product with a price, as the store sells it.
    StoreProduct stockProduct(int index = 0) {
        int seen = 0;
        for (const auto &p : backend.tenant().products)
            if (p.record.storeProductDetails.price > 0 && p.record.productType == api::ProductTypeENUM::stock &&
                seen++ == index)
                return runTask(scope->repositories().productRepository().getProductForStore(
                    p.record.productUid, backend.script().storeUid, backend.script().tenantUid));
        throw std::logic_error("not that many priced products");
    }
    devbackend::DemoProduct &demoProduct(const QString &uid) {
        for (auto &p : backend.tenant().products)
            if (p.record.productUid == uid) return p;
        throw std::logic_error("no such product");
    }

    // Starts the action; done() tells when it ended.
    void add(const StoreProduct &product, qint64 quantity = 1) {
        done = std::make_shared<bool>(false);
        running.push_back(runAndFlag(onAddProductToOrder(page, nullptr, product, quantity), done));
    }
    bool finished(int ms = 5000) {
        return QTest::qWaitFor([&] { return *done; }, ms);
    }

    // The route on top when it has this name, waiting for it.
    Route *waitForRoute(const QString &name, int ms = 5000) {
        Route *found = nullptr;
        QTest::qWaitFor(
            [&] {
                Route *r = host->topRoute();
                found = r && r->isPending() && r->name() == name ? r : nullptr;
                return found != nullptr;
            },
            ms);
        return found;
    }
    template <typename T> T *waitForDialog(const QString &name) {
        Route *r = waitForRoute(name);
        return r ? qobject_cast<T *>(r->content()) : nullptr;
    }

    QList<devbackend::BackendRequest> requestsTo(const QByteArray &method, const QString &pathEnd) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.endsWith(pathEnd)) out << r;
        return out;
    }
    QList<Json> itemPosts() const {
        QList<Json> out;
        for (const auto &r : requestsTo("POST", "/items")) out << Json::parse(r.body.toStdString());
        return out;
    }
    bool waitForItemPosts(int count, int ms = 5000) {
        return QTest::qWaitFor([&] { return itemPosts().size() >= count; }, ms);
    }
    // The value of the property under key of a line write, or none.
    static std::optional<std::string> property(const Json &body, const std::string &key) {
        if (!body.contains("properties")) return std::nullopt;
        for (const Json &p : body["properties"])
            if (p["key"] == key) return p["value"].get<std::string>();
        return std::nullopt;
    }

    // Types as a person does, each key well apart from the last, so that an Enter after it is
    // not taken for the end of a scan; then Enter when asked.
    void typeByHand(const QString &text, bool enter = false) {
        for (const QChar c : text) {
            const Qt::Key key = c.isDigit()    ? Qt::Key(Qt::Key_0 + (c.unicode() - '0'))
                                : c == u' '    ? Qt::Key_Space
                                               : Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'));
            postStampedKeyTap(input(), key, QString(c), handStamp += 300);
        }
        if (enter) postStampedKeyTap(input(), Qt::Key_Return, QStringLiteral("\r"), handStamp += 300);
        settle();
    }

    RecordingProductServices products;
    ulong handStamp = 1'000'000'000;
    QWidget *page = nullptr;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    std::vector<QCoro::Task<>> running;
};

} // namespace palvik::test
