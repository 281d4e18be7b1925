// ServiceAssignee: a user a case can be assigned to; InsuranceCompany: an insurer that can
// cover a case; ServiceTemplateVariable: a placeholder the message templates may use; and
// their pages.
#pragma once

#include "core/app_paging.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct InsuranceCompanyListResponse;
struct InsuranceCompanyResponseSchema;
struct ServiceAssigneeListResponse;
struct ServiceAssigneeResponseSchema;
struct ServiceTemplateVariableListResponse;
struct ServiceTemplateVariableSchema;
} // namespace api

struct ServiceAssignee {
    QString tenantUserUid;
    QString displayName;

    static ServiceAssignee fromTeskalCore(const api::ServiceAssigneeResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(tenantUserUid, displayName); }
    bool operator==(const ServiceAssignee &) const = default;
    template <std::same_as<ServiceAssignee> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceAssigneeListResponse : BaseListResponse<ServiceAssignee> {
    static ServiceAssigneeListResponse fromTeskalCore(const api::ServiceAssigneeListResponse &schema);
};

struct InsuranceCompany {
    QString insuranceCompanyUid;
    QString name;
    // The insurer's customer record: a case's insuranceCompanyCustomerUid.
    QString customerUid;
    QString customerName;
    bool deprecated = false;

    static InsuranceCompany fromTeskalCore(const api::InsuranceCompanyResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(insuranceCompanyUid, name, customerUid, customerName, deprecated);
    }
    bool operator==(const InsuranceCompany &) const = default;
    template <std::same_as<InsuranceCompany> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct InsuranceCompanyListResponse : BaseListResponse<InsuranceCompany> {
    static InsuranceCompanyListResponse fromTeskalCore(const api::InsuranceCompanyListResponse &schema);
};

struct ServiceTemplateVariable {
    QString key;
    QString description;
    QString example;

    static ServiceTemplateVariable fromTeskalCore(const api::ServiceTemplateVariableSchema &schema);

    template <int = 0> auto fields() const { return std::tie(key, description, example); }
    bool operator==(const ServiceTemplateVariable &) const = default;
    template <std::same_as<ServiceTemplateVariable> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ServiceTemplateVariableListResponse : BaseListResponse<ServiceTemplateVariable> {
    static ServiceTemplateVariableListResponse
    fromTeskalCore(const api::ServiceTemplateVariableListResponse &schema);
};

} // namespace palvik
