// Titled blocks: GlobalSectionWidget (a title row and a child on the surface colour, rounded by
// 10) with its GlobalSectionTitleWidget, and GlobalFormSectionWidget (a titled group of fields).
#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace palvik {

class GlobalSectionTitleWidget : public QWidget {
    Q_OBJECT
public:
    GlobalSectionTitleWidget(const QString &title, QWidget *trailing = nullptr, QWidget *parent = nullptr);
    QLabel *titleLabel() const { return title_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *title_;
    QString text_;
};

class GlobalSectionWidget : public QWidget {
    Q_OBJECT
public:
    GlobalSectionWidget(const QString &title, QWidget *child, QWidget *trailing = nullptr,
                        QWidget *parent = nullptr);
    GlobalSectionTitleWidget *titleRow() const { return titleRow_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlobalSectionTitleWidget *titleRow_;
};

struct GlobalFormSectionArgs {
    QString title;
    QList<QWidget *> trailing;
    QList<QWidget *> children;
    // The children are indented by 16 unless set.
    bool noIndent = false;
};

class GlobalFormSectionWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalFormSectionWidget(GlobalFormSectionArgs args, QWidget *parent = nullptr);
};

} // namespace palvik
