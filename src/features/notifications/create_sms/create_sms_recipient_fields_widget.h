// CreateSmsRecipientFieldsWidget: the recipients of the SMS dialog: one phone number field, or
// several numbered rows that can be removed (never the last one) and added to. Every change
// hands a copy of the whole list to its owner; a number not edited stays as the caller gave it.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace palvik {

class GlobalButtonText;
class GlobalPhoneNumberInputWidget;

class CreateSmsRecipientFieldsWidget : public QWidget {
    Q_OBJECT
public:
    CreateSmsRecipientFieldsWidget(bool allowMultipleRecipients, QList<QString> recipients,
                                   std::function<void(QList<QString>)> onChanged, QWidget *parent = nullptr);

    const QList<QString> &recipients() const { return recipients_; }
    // The number fields, top to bottom.
    QList<GlobalPhoneNumberInputWidget *> fields() const;
    // The remove button of each row, null where a row has none.
    QList<GlobalButtonText *> removeButtons() const;
    GlobalButtonText *addButton() const { return add_; }

    void addRecipient();
    // Refused while only one row is left.
    void removeRecipient(int index);
    // The input of the first row.
    QWidget *firstFocusNode() const;

private:
    struct Row {
        QPointer<QWidget> widget;
        GlobalPhoneNumberInputWidget *field = nullptr;
        GlobalButtonText *remove = nullptr;
    };

    GlobalPhoneNumberInputWidget *makeField(const QString &label, const QString &number, QWidget *row);
    void rebuildRows();
    // The rows' area as high as its rows, up to its limit, after which it scrolls.
    void fitRowsArea();
    void changed();
    int indexOf(const QWidget *rowWidget) const;

    bool multiple_;
    QList<QString> recipients_;
    std::function<void(QList<QString>)> onChanged_;
    QList<Row> rows_;
    QVBoxLayout *rowsLayout_ = nullptr;
    QWidget *rowsArea_ = nullptr;
    QWidget *rowsBox_ = nullptr;
    GlobalButtonText *add_ = nullptr;
};

} // namespace palvik
