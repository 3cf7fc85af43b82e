/*
 * Joins the default locale's short date, an HH:mm:ss time and the message, with blanks between.
 */
#include "core/status_line.h"

#include <QLocale>

QString StatusLineText(const QString& message, const QDateTime& when) {
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + ' ' + when.time().toString(QStringLiteral("HH:mm:ss")) +
           ' ' + message;
}
