// AppException: the one base of the application's own errors, with a type name and a text.
#pragma once

#include <QString>
#include <cstddef>
#include <exception>
#include <string>

namespace palvik {

class AppException : public std::exception {
public:
    AppException(QString typeName, QString message);
    const char *what() const noexcept override;

    const QString &typeName() const { return typeName_; }
    const QString &message() const { return message_; }

private:
    QString typeName_;
    QString message_;
    std::string what_;
};

// Misuse of a value holder, such as reading the value of a holder that has none.
class NullValueError : public AppException {
public:
    explicit NullValueError(const QString &message);
};

// A value outside what an operation can represent (a division by zero, an amount too large).
class ArgumentError : public AppException {
public:
    explicit ArgumentError(const QString &message);
};

// Text or bytes that do not hold what they should (a number, JSON, a date). The message says
// where the fault was found, never what was read there: the input may hold a secret.
// The base is virtual so that an error can also be of a kind of its own (a schema read error).
class FormatException : public virtual AppException {
public:
    explicit FormatException(const QString &message);
};

// Where a JSON parser stopped in a text of the given size, for a FormatException's message:
// "it ends early, after 40 bytes" or "it goes wrong at byte 12 of 40" (bytes counted from 1).
QString jsonFaultPlace(std::size_t byte, qsizetype size);

// A value of the wrong type where a type was required (a number where text belongs).
class TypeError : public virtual AppException {
public:
    explicit TypeError(const QString &message);
};

} // namespace palvik
