// The operations the client declares (generated from its endpoint declarations): what the
// stand-in serves by name, reads bodies for, and answers 501 for when it does not serve one.
#pragma once

#include <vector>

namespace palvik::devbackend {

struct DeclaredOperation {
    const char *name;
    const char *method;
    const char *path;       // "/tenants/{tenantUid}/handlings"
    const char *bodyRecord; // the body's record name, "bytes", or nullptr for none
};

const std::vector<DeclaredOperation> &declaredOperations();
// Nullptr for a name that is not declared.
const DeclaredOperation *findDeclaredOperation(const char *name);

} // namespace palvik::devbackend
