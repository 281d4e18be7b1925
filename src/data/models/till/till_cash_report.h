// TillCashReport: the cash report of one till day with its counted cash per denomination; and
// the two changes the till screens send (a comment, a withdrawal).
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CashDetailSchema;
struct TillCashReportResponseSchema;
struct CashReportUpdateRequestSchema;
struct CashReportWithdrawalRequestSchema;
} // namespace api

struct CashDetail {
    QString currencyCode;
    qint64 denomination = 0; // face value in hundredths
    CurrencyDenominationMaterialENUM material = CurrencyDenominationMaterialENUM::unknown;
    qint64 quantityCounted = 0; // coins or notes
    qint64 amount = 0;

    static CashDetail fromTeskalCore(const api::CashDetailSchema &schema);
    api::CashDetailSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(currencyCode, denomination, material, quantityCounted, amount);
    }
    bool operator==(const CashDetail &) const = default;
    template <std::same_as<CashDetail> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CashDetailsWithTotalAmount {
    QList<CashDetail> cashDetails;
    qint64 totalAmount = 0;

    bool operator==(const CashDetailsWithTotalAmount &) const = default;
};

struct TillCashReport {
    std::optional<qint64> bankdepositAmount;
    std::optional<QString> bankdepositReference;
    qint64 cashDifferenceAmount = 0;
    qint64 cashRevenueAmount = 0;
    QString cashreportUid;
    qint64 changeAmount = 0;
    std::optional<DateTime> closedAt;
    QString closedByDisplayName;
    std::optional<QString> comment;
    std::optional<qint64> countedAmount;
    DateTime openAt;
    QString openByDisplayName;
    TillStatusENUM status = TillStatusENUM::unknown;
    std::optional<qint64> withdrawalAmount;
    QList<CashDetail> cashDetailsAtOpen;
    QList<CashDetail> cashDetailsAtClose;

    static TillCashReport fromTeskalCore(const api::TillCashReportResponseSchema &schema);
    // The cash the drawer should hold at the close: change + cash revenue - withdrawal.
    qint64 expectedCloseCashAmount() const { return changeAmount + cashRevenueAmount - withdrawalAmount.value_or(0); }

    template <int = 0> auto fields() const {
        return std::tie(bankdepositAmount, bankdepositReference, cashDifferenceAmount, cashRevenueAmount,
                        cashreportUid, changeAmount, closedAt, closedByDisplayName, comment, countedAmount,
                        openAt, openByDisplayName, status, withdrawalAmount, cashDetailsAtOpen,
                        cashDetailsAtClose);
    }
    bool operator==(const TillCashReport &) const = default;
    template <std::same_as<TillCashReport> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CashReportUpdate {
    QString comment;

    // Only the comment; nothing else of the report changes.
    api::CashReportUpdateRequestSchema toTeskalCore() const;
    bool operator==(const CashReportUpdate &) const = default;
};

struct CashReportWithdrawalCreate {
    qint64 amount = 0;
    QString comment;

    api::CashReportWithdrawalRequestSchema toTeskalCore() const;
    bool operator==(const CashReportWithdrawalCreate &) const = default;
};

} // namespace palvik
