// AppException: the one base of the application's own errors, with a type name and a text.
#pragma once

#include <QString>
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

} // namespace palvik
