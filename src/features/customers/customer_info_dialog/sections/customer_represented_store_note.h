// CustomerRepresentedStoreNote: the blue inter-store box that explains what a customer standing
// for one of the tenant's stores takes from that store.
#pragma once

#include <QWidget>

class QLabel;

namespace palvik {

class CustomerRepresentedStoreNote : public QWidget {
    Q_OBJECT
public:
    explicit CustomerRepresentedStoreNote(const QString &text, QWidget *parent = nullptr);
    QLabel *textLabel() const { return text_; }

private:
    QLabel *text_;
};

} // namespace palvik
