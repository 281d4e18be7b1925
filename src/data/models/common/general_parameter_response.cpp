// Reading a typed parameter.
#include "data/models/common/general_parameter_response.h"

#include "api/gen/general_parameter_response_schema.h"

namespace palvik {

GeneralParameterResponse
GeneralParameterResponse::fromTeskalCore(const api::GeneralParameterResponseSchema &schema) {
    return {schema.key,  schema.value,   fromApi(schema.type), schema.allowedValues, schema.validationRegex,
            schema.name, schema.required};
}

} // namespace palvik
