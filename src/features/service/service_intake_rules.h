// The service intake's shared comparison rules that other areas use as well: how serial
// numbers are folded before they are compared, and whether the backend refused a record because
// one with its uid exists already.
#pragma once

#include <QString>
#include <exception>

namespace palvik {

// Leading and trailing white space removed, then lower case (locale independent). Two serials,
// service numbers or scanned codes are the same when their folded forms are equal.
QString serviceIntakeFoldSerial(const QString &text);

// True only for a backend error whose parsed error code is "ErrDuplicatePrimaryKey": the record
// with the uid the client sent exists. An answer without a readable error body gives false.
bool serviceIntakeUidIsDuplicate(const std::exception_ptr &error);

} // namespace palvik
