// RMAOrderDialogInfoRowWidget: the info row of an open RMA order: from the store to the supplier,
// who created and last changed it, the two references with copy buttons and tooltips, and the
// total. splitStringIntoLines: a text broken into lines of about 20 characters for tooltips.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace palvik {

class RMAOrderOpenCubit;

QString splitStringIntoLines(const QString &text);

class RMAOrderDialogInfoRowWidget final : public QWidget {
    Q_OBJECT
public:
    explicit RMAOrderDialogInfoRowWidget(RMAOrderOpenCubit *cubit, QWidget *parent = nullptr);

    // The lines of the from and to blocks, as shown.
    QStringList fromLines() const;
    QStringList toLines() const;
    QLabel *ourReferenceLabel() const { return ourReference_; }
    QLabel *supplierReferenceLabel() const { return supplierReference_; }
    QLabel *totalLabel() const { return total_; }

private:
    void rebuild();

    QPointer<RMAOrderOpenCubit> cubit_;
    QWidget *content_ = nullptr;
    QWidget *from_ = nullptr;
    QWidget *to_ = nullptr;
    QLabel *ourReference_ = nullptr;
    QLabel *supplierReference_ = nullptr;
    QLabel *total_ = nullptr;
};

} // namespace palvik
