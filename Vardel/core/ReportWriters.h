#pragma once

#include "AttendanceReport.h"

#include <QHash>

class LanguageFile;
class QIODevice;

// The report's column titles, from the language file (section LRDMSG).
QStringList ReportColumnTitles(const LanguageFile &language);

// What the report window shows in words: each known check type's word, put
// after its letter ("I 上班"), and the name of an employee without a
// Userinfo row. An office renames them in the language file.
struct ReportWords
{
    QHash<QString, QString> checkTypes;
    QString notRegistered;
};
ReportWords ReportShownWords(const LanguageFile &language);

// One row's texts under those titles: employee number, name, department,
// date (yyyy-MM-dd), first check, last check, number of checks and every
// check as "HH:mm:ss TYPE", joined by "; ". Texts from the database are as
// stored: whoever shows them on a screen makes them visible first.
// With words, checks and names read as ReportWords say.
QStringList ReportRowTexts(const ReportEmployee &employee, const ReportDay &day, const ReportWords *words = nullptr);

enum class ReportEncoding { Utf8, Gbk };

// Lines written onto a device in the chosen encoding (the report's, the
// attendance sheet's). The first failed write stops the writer;
// errorString() says why.
class EncodedLineWriter
{
public:
    EncodedLineWriter(QIODevice *device, ReportEncoding encoding);

    QString errorString() const { return m_error; }
    // Lines with characters GBK has no code for; they were written with "?".
    qint64 linesWithUnencodable() const { return m_unencodable; }

    bool writeBytes(const QByteArray &bytes);
    bool writeLine(const QString &line); // in the chosen encoding, the line end included
    // The start of a CSV file: UTF-8 gets a byte-order mark.
    bool writeCsvStart();
    // One CSV record (RFC 4180) with its CR LF.
    bool writeCsvRecord(const QStringList &fields);

protected:
    // For a writer whose failure is no device's: stops it with these words.
    bool fail(const QString &error);

    const ReportEncoding m_encoding;

private:
    QIODevice *m_device;
    QString m_error;
    qint64 m_unencodable = 0;
    QString m_line;
};

// A report written line by line onto a device.
class ReportFileWriter : public ReportSink, public EncodedLineWriter
{
public:
    ReportFileWriter(QIODevice *device, QStringList titles, ReportEncoding encoding);

protected:
    const QStringList m_titles;
};

// RFC 4180: fields separated by commas, lines by CR LF, a field holding a
// comma, a quote or a line break quoted with its quotes doubled; the titles
// first; a cell whose first character would start a formula (=, +, -, @,
// tab, CR) gets an apostrophe before it. UTF-8 starts with a byte-order mark, so that spreadsheet programs on
// Chinese systems take it for UTF-8 rather than GBK.
class CsvReportWriter : public ReportFileWriter
{
public:
    using ReportFileWriter::ReportFileWriter;
    bool begin(const QList<ReportEmployee> &employees) override;
    bool addDay(const ReportEmployee &employee, const ReportDay &day) override;
};

// A table for a terminal: columns padded to the widest text (wide characters
// count twice), two blanks apart, the checks last; control characters from
// the database shown as escapes.
class TextReportWriter : public ReportFileWriter
{
public:
    using ReportFileWriter::ReportFileWriter;
    bool begin(const QList<ReportEmployee> &employees) override;
    bool addDay(const ReportEmployee &employee, const ReportDay &day) override;

private:
    bool writeRow(const QStringList &cells);

    QList<qsizetype> m_widths;
};
