// The start-up failure screen.
#include "app/app_startup_failed_information_widget.h"

#include "core/network_exceptions.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

QLabel *selectableText(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

AppStartupFailedInformationWidget::AppStartupFailedInformationWidget(const std::exception_ptr &error,
                                                                     const QString &stackTrace,
                                                                     QWidget *parent)
    : QWidget(parent) {
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(48, 48, 48, 48);
    column->setSpacing(24);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title_ = new QLabel(QStringLiteral("Fatal error during app startup"));
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = title_->font();
    titleFont.setPixelSize(24);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    column->addWidget(title_);
    exception_ = selectableText(QStringLiteral("Exception: ") + errorText(error));
    column->addWidget(exception_);
    stackTrace_ = selectableText(QStringLiteral("Stack trace: ") + stackTrace);
    column->addWidget(stackTrace_);
    column->addStretch(1);
    scroll->setWidget(page);
}

} // namespace palvik
