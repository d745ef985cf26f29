#include "DatabaseErrorText.h"

#include <QSqlError>

QString withoutSecrets(QString text, const QStringList &secrets)
{
    for (const QString &secret : secrets) {
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("****"));
    }
    return text;
}

DatabaseError databaseError(const QSqlError &error, const QStringList &secrets)
{
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error %1").arg(error.nativeErrorCode());
    return {withoutSecrets(text, secrets)};
}
