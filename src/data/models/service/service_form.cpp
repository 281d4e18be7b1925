// Service forms, their placements and fields as the backend gives them.
#include "data/models/service/service_form.h"

#include "api/gen/service_form_field_list_response.h"
#include "api/gen/service_form_field_response_schema.h"
#include "api/gen/service_form_list_response.h"
#include "api/gen/service_form_placement_condition_schema.h"
#include "api/gen/service_form_placement_response_schema.h"
#include "api/gen/service_form_resolved_response_schema.h"
#include "api/gen/service_form_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

namespace {

// An absent kind is an ordinary question, the same as the backend's empty kind.
ServiceFormFieldSystemKindENUM systemKindOf(const std::optional<api::ServiceFormFieldSystemKindENUM> &kind) {
    return kind ? fromApi(*kind) : ServiceFormFieldSystemKindENUM::customField;
}

} // namespace

ServiceFormPlacementCondition
ServiceFormPlacementCondition::fromTeskalCore(const api::ServiceFormPlacementConditionSchema &schema) {
    return {schema.serviceFormFieldUid, schema.equals};
}

ServiceFormPlacement
ServiceFormPlacement::fromTeskalCore(const api::ServiceFormPlacementResponseSchema &schema) {
    ServiceFormPlacement placement;
    placement.serviceFormFieldUid = schema.serviceFormFieldUid;
    placement.position = schema.position;
    placement.required = schema.required;
    placement.visibleWhen = fromTeskalCoreOptional<ServiceFormPlacementCondition>(schema.visibleWhen);
    placement.fieldKey = schema.fieldKey;
    placement.label = schema.label;
    placement.fieldType = fromApi(schema.fieldType);
    placement.systemKind = systemKindOf(schema.systemKind);
    placement.sensitive = schema.sensitive;
    placement.selectOptions = schema.selectOptions;
    placement.validation = schema.validation;
    placement.note = schema.note;
    return placement;
}

ServiceForm ServiceForm::fromTeskalCore(const api::ServiceFormResponseSchema &schema) {
    return {schema.serviceFormUid, schema.storeUid,
            schema.serviceTypeUid, schema.name,
            schema.archived,       fromTeskalCoreList<ServiceFormPlacement>(schema.placements),
            schema.createdAt,      schema.createdBy,
            schema.lastModifiedAt, schema.lastModifiedBy};
}

ServiceFormListResponse ServiceFormListResponse::fromTeskalCore(const api::ServiceFormListResponse &schema) {
    return {{fromTeskalCoreList<ServiceForm>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

ServiceFormField ServiceFormField::fromTeskalCore(const api::ServiceFormFieldResponseSchema &schema) {
    return {
        schema.serviceFormFieldUid,      schema.fieldKey,  schema.label,         fromApi(schema.fieldType),
        systemKindOf(schema.systemKind), schema.sensitive, schema.selectOptions, schema.archived};
}

bool ServiceFormField::isAnswerFilterable() const {
    const bool hasChoices = fieldType == ServiceFormFieldTypeENUM::boolean ||
                            ((fieldType == ServiceFormFieldTypeENUM::select ||
                              fieldType == ServiceFormFieldTypeENUM::multiSelect) &&
                             !selectOptions.isEmpty());
    if (!hasChoices || sensitive) return false;
    switch (systemKind) {
    case ServiceFormFieldSystemKindENUM::product:
    case ServiceFormFieldSystemKindENUM::priority:
    case ServiceFormFieldSystemKindENUM::unknown:
        return false;
    default:
        return true;
    }
}

ServiceFormFieldListResponse
ServiceFormFieldListResponse::fromTeskalCore(const api::ServiceFormFieldListResponse &schema) {
    return {{fromTeskalCoreList<ServiceFormField>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

ServiceFormResolved
ServiceFormResolved::fromTeskalCore(const api::ServiceFormResolvedResponseSchema &schema) {
    return {ServiceForm::fromTeskalCore(schema.form), fromApi(schema.resolution)};
}

} // namespace palvik
