// Repositories: every repository of the application, each made with its facade when first asked
// for and the same instance handed out after.
#pragma once

#include "data/repository/hourly_rate_repository.h"
// Products.
#include "data/repository/product_repository.h"

#include <functional>
#include <memory>

namespace palvik {

struct ApiClients;

// One lazily made repository.
template <typename Repository> class RepositorySlot {
public:
    explicit RepositorySlot(std::function<std::unique_ptr<Repository>()> make) : make_(std::move(make)) {}

    Repository &get() {
        if (!made_) made_ = make_();
        return *made_;
    }
    bool isMade() const { return made_ != nullptr; }

private:
    std::function<std::unique_ptr<Repository>()> make_;
    std::unique_ptr<Repository> made_;
};

class Repositories {
public:
    // The facades stay with the caller, who keeps them alive as long as this.
    explicit Repositories(ApiClients &clients);
    Repositories(const Repositories &) = delete;
    Repositories &operator=(const Repositories &) = delete;

    HourlyRateRepository &hourlyRateRepository() { return hourlyRate_.get(); }
    // Products.
    ProductRepository &productRepository() { return product_.get(); }

private:
    ApiClients &clients_;
    RepositorySlot<HourlyRateRepository> hourlyRate_;
    // Products.
    RepositorySlot<ProductRepository> product_;
};

} // namespace palvik
