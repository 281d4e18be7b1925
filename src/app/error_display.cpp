// The replaced error display.
#include "app/error_display.h"

#include "core/network_exceptions.h"

#include <QLabel>

namespace palvik {

QString errorDisplayText(const std::exception_ptr &error, const QString &stackTrace) {
    return QStringLiteral("Error! ") + errorText(error) + QLatin1Char('\n') + QStringLiteral("Stacktrace! ") +
           stackTrace;
}

QWidget *buildErrorDisplay(const std::exception_ptr &error, const QString &stackTrace) {
    auto *label = new QLabel(errorDisplayText(error, stackTrace));
    label->setObjectName(QStringLiteral("errorDisplay"));
    label->setTextFormat(Qt::PlainText);
    label->setLayoutDirection(Qt::LeftToRight);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

} // namespace palvik
