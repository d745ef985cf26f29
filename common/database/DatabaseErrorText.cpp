#include "DatabaseErrorText.h"

#include <QSqlError>

QString withoutSecrets(QString text, const QList<Secret> &secrets)
{
    for (const Secret &secret : secrets) {
        if (!secret.text.isEmpty())
            text.replace(secret.text, secret.shownAs);
    }
    return text;
}

DatabaseError databaseError(const QSqlError &error, const QList<Secret> &secrets)
{
    QString text = error.text().trimmed();
    text = text.left(text.indexOf(u'\n')).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error %1").arg(error.nativeErrorCode());
    return {withoutSecrets(text, secrets)};
}
