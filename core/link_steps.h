#pragma once
// Steps of core/link.cpp that its tests check on their own; no other caller needs them.

#include <QByteArray>

// The reply matches the request's shape: a read reply carries the words asked for, a write
// reply echoes the address written.
bool CheckReplyShape(const QByteArray& tx, const QByteArray& rx, qint16 rxLast);
