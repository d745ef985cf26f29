/*
 * Turns a driver's failure into one displayable line: the first line is cut out, then the secrets
 * are replaced in list order, so the whole connection string goes before its single entries.
 */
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

DatabaseError databaseError(const QString &text, const QList<Secret> &secrets)
{
    const QString trimmed = text.trimmed();
    // Without a line break indexOf gives -1, and left(-1) keeps the whole text.
    return {withoutSecrets(trimmed.left(trimmed.indexOf(u'\n')).trimmed(), secrets)};
}

DatabaseError databaseError(const QSqlError &error, const QList<Secret> &secrets)
{
    DatabaseError described = databaseError(error.text(), secrets);
    if (described.text.isEmpty())
        described.text = QStringLiteral("Unknown database error %1").arg(error.nativeErrorCode());
    return described;
}
