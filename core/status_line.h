#pragma once
// The status line's form: the local date and time (short date, long time), a blank and the
// message.

#include <QDateTime>
#include <QString>

QString StatusLineText(const QString& message, const QDateTime& when = QDateTime::currentDateTime());
