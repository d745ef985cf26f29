#pragma once

#include "text/AnsiText.h"

#include <QList>
#include <QStringList>

// Reads RFC 4180 text back into records of fields: fields apart by commas,
// records by CR LF, a quoted field may hold commas, CR LF and doubled quotes.
// Anything else (a bare LF, a quote inside an unquoted field, text after a
// closing quote) makes the whole read fail with an empty list and *problem.
inline QList<QStringList> ReadCsv(const QString &text, QString *problem)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const auto fail = [&](const char *what) {
        *problem = QStringLiteral("%1 at character %2").arg(QString::fromLatin1(what)).arg(i);
        return QList<QStringList>();
    };
    while (i < text.size()) {
        if (text[i] == u'"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return fail("unclosed quote");
                if (text[i] == u'"') {
                    if (i + 1 < text.size() && text[i + 1] == u'"')
                        ++i;
                    else
                        break;
                }
                field += text[i];
            }
            ++i;
        } else {
            while (i < text.size() && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') {
                if (text[i] == u'"')
                    return fail("quote inside an unquoted field");
                field += text[i++];
            }
        }
        record += field;
        field.clear();
        if (i < text.size() && text[i] == u',') {
            ++i;
            continue;
        }
        if (text.mid(i, 2) != QStringLiteral("\r\n"))
            return fail("record not ended by CR LF");
        i += 2;
        records += record;
        record.clear();
    }
    if (!record.isEmpty())
        return fail("last record not ended by CR LF");
    return records;
}

// A report file as kvq and the report window write it: UTF-8 that starts with
// a byte-order mark, or GBK without one. A missing or unwanted mark is a
// problem too.
inline QList<QStringList> ReadReportCsv(const QByteArray &bytes, bool gbk, QString *problem)
{
    const QByteArray mark("\xEF\xBB\xBF");
    if (bytes.startsWith(mark) == gbk) {
        *problem = gbk ? QStringLiteral("a byte-order mark before GBK text") : QStringLiteral("no byte-order mark");
        return {};
    }
    return ReadCsv(gbk ? AnsiText::decode(bytes) : QString::fromUtf8(bytes.sliced(mark.size())), problem);
}
