// The request frame shared by the backend facades: header sets, the status check, null
// removal of JSON bodies and the address of an operation.
#pragma once

#include "api/gen/schema_runtime.h"
#include "http/http_types.h"
#include "http/query_string.h"

#include <QStringList>

namespace palvik {

// "Content-type" and "Accept" = "application/json", then "User-Agent".
HttpHeaders defaultPostHeaders(const QString &userAgent);
// Raw bytes of the given length.
HttpHeaders binaryPostHeaders(const QString &userAgent, qint64 length);
// "Content-type" = "application/json" and "Accept" = "application/pdf", no user agent.
HttpHeaders pdfPostHeaders();

// Throws ApiException unless the status is 200 to 299.
void checkResponse(const HttpResponse &response);

// Nulls removed at every depth, from objects and from lists; empty objects and lists, empty
// texts, zeros and false stay.
api::Json omitNullValues(const api::Json &object);
// The same, taking the values over from a tree that is no longer needed.
api::Json omitNullValues(api::Json &&object);
api::Json omitListNullValues(const api::Json &value);
// As omitNullValues, but null members named in keepKeys stay, in the object and in objects
// nested in it through objects (objects inside lists are cleaned plainly).
api::Json omitNullValuesButKeepSome(const api::Json &object, const QStringList &keepKeys);

// The JSON text of a body, sent as UTF-8.
QString jsonText(const api::Json &value);

// The base address followed by the path, and the query when it has pairs.
QUrl apiUrl(const QString &path, const QueryBuilder &query = {});

} // namespace palvik
