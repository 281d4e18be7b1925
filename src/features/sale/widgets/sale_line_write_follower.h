// SaleLineWriteFollower: follows, for a dialog that started a write of a sale line, the
// sale's outcome of that write: the loading overlay while it runs, a success banner and the
// dialog closed when it is done, the error banner with the dialog left open when it failed.
// Writes the dialog did not start are not followed; one write at a time.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace palvik {

class GlobalDialog;
class SaleCubit;

class SaleLineWriteFollower final : public QObject {
    Q_OBJECT
public:
    // removedBanner: follows the removal of a line too, with that banner.
    SaleLineWriteFollower(GlobalDialog *dialog, SaleCubit &sale, QString updatedBanner,
                          std::optional<QString> removedBanner = std::nullopt);

    // False while a write started here has not ended: no second one is to be sent.
    bool canStart() const { return !writing_; }
    // The dialog is about to start its write.
    void started() { writing_ = true; }

private:
    QPointer<GlobalDialog> dialog_;
    QString updatedBanner_;
    std::optional<QString> removedBanner_;
    bool writing_ = false;
};

} // namespace palvik
