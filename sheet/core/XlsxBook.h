#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <xlsxwriter.h>

class QFile;
class ScratchFolder;

// A workbook written row by row (libxlsxwriter's constant memory mode) into
// a file without a name in the temporary folder, which finish() copies onto
// the output: a killed run leaves nothing of it there (libxlsxwriter's own
// row files lie in a ScratchFolder).
class XlsxBook
{
public:
    XlsxBook();
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    // False with the reason in words.
    bool open(QString *error);
    lxw_workbook *workbook() const { return m_workbook; }
    // Closes the workbook and hands its bytes to write, chunk by chunk; false
    // with the reason (empty when write failed: its writer says why).
    bool finish(const std::function<bool(const QByteArray &)> &write, QString *error);

private:
    std::unique_ptr<QFile> m_scratch;
    QByteArray m_file; // its name in /proc
    std::unique_ptr<ScratchFolder> m_rows;
    QByteArray m_tmpdir;
    lxw_workbook *m_workbook = nullptr;
};

// The workbooks' common looks: a title row's cells (bold and centred on
// light blue, framed), and a balance below zero (on red).
lxw_format *XlsxHeaderFormat(lxw_workbook *workbook);
lxw_format *XlsxOverdrawnFormat(lxw_workbook *workbook);

// Excel takes at most 32,767 characters in a cell, and libxlsxwriter refuses
// the whole workbook for one more: a longer text is cut, saying so.
QString XlsxCellText(const QString &text);

// One row of a CSV form's texts; numbers become numbers, so that a
// spreadsheet adds them up. The employee's number (the first column) is a
// number where it is one without leading zeros; the name (the second) stays
// a text. formatOf gives each column's format. The first failure, or LXW_NO_ERROR.
lxw_error WriteXlsxRow(lxw_worksheet *sheet, lxw_row_t row, const QStringList &texts,
                       const std::function<lxw_format *(qsizetype column)> &formatOf);
inline lxw_error WriteXlsxRow(lxw_worksheet *sheet, lxw_row_t row, const QStringList &texts, lxw_format *format = nullptr)
{
    return WriteXlsxRow(sheet, row, texts, [format](qsizetype) { return format; });
}
