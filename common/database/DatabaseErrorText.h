#pragma once

#include "AttendanceDatabase.h"

#include <QStringList>

class QSqlError;

// The driver's words for a failure, with every secret of the connection
// string (its passwords) blotted out.
DatabaseError databaseError(const QSqlError &error, const QStringList &secrets);
QString withoutSecrets(QString text, const QStringList &secrets);
