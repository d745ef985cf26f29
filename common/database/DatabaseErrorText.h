#pragma once

#include "DatabaseValues.h"

class QSqlError;

// The driver's words for a failure: the first line only (detail lines quote
// the refused row, an employee's password with it) and every secret of the
// connection string blotted out.
DatabaseError databaseError(const QSqlError &error, const QList<Secret> &secrets);
DatabaseError databaseError(const QString &text, const QList<Secret> &secrets);
QString withoutSecrets(QString text, const QList<Secret> &secrets);
