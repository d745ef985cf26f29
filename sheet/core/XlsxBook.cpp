#include "XlsxBook.h"

#include "disk/DiskEntry.h"
#include "disk/ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr qsizetype kCellLimit = 32767;
const QString kCutMark = QStringLiteral("…(已截断)");

// "007" stays the text it is.
bool isPlainNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^(0|[1-9]\\d{0,14})$"));
    return number.match(text).hasMatch();
}

// libxlsxwriter writes through the descriptor's name in /proc.
std::unique_ptr<QFile> unnamedScratchFile(QString *error)
{
    const QString folder = QDir::tempPath();
    if (std::unique_ptr<QFile> file = CreateUnnamedFile(folder, error))
        return file;
    QString path;
    std::unique_ptr<QFile> file = CreateUniqueFile(folder + QStringLiteral("/kvq-sheet-"), &path, error);
    if (file)
        QFile::remove(path);
    return file;
}

} // namespace

XlsxBook::XlsxBook() = default;

XlsxBook::~XlsxBook()
{
    // A workbook given up is closed into the unnamed file, which goes with it.
    if (m_workbook)
        workbook_close(m_workbook);
}

bool XlsxBook::open(QString *error)
{
    QString reason;
    m_scratch = unnamedScratchFile(&reason);
    if (!m_scratch) {
        *error = QStringLiteral("no temporary file for the workbook: ") + reason;
        return false;
    }
    m_file = "/proc/self/fd/" + QByteArray::number(m_scratch->handle());
    m_rows = ScratchFolder::make(QStringLiteral("kvq-xlsx-"), &reason);
    if (!m_rows) {
        *error = QStringLiteral("no temporary folder for the workbook: ") + reason;
        return false;
    }
    m_tmpdir = QFile::encodeName(m_rows->path());
    // A year's grid is written row by row into files in the temporary
    // folder, not held in memory.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_tmpdir.data();
    m_workbook = workbook_new_opt(m_file.constData(), &options);
    if (!m_workbook) {
        *error = QStringLiteral("the workbook cannot be started.");
        return false;
    }
    return true;
}

bool XlsxBook::finish(const std::function<bool(const QByteArray &)> &write, QString *error)
{
    const lxw_error closed = workbook_close(m_workbook);
    m_workbook = nullptr;
    if (closed != LXW_NO_ERROR) {
        *error = QStringLiteral("the workbook cannot be written: ") + QString::fromUtf8(lxw_strerror(closed));
        return false;
    }
    // Read through a descriptor of its own: the scratch one is write-only.
    QFile workbook(QFile::decodeName(m_file));
    if (!workbook.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the workbook cannot be read back: ") + workbook.errorString();
        return false;
    }
    while (!workbook.atEnd()) {
        const QByteArray chunk = workbook.read(1 << 16);
        if (chunk.isEmpty()) {
            *error = QStringLiteral("the workbook cannot be read back: ") + workbook.errorString();
            return false;
        }
        if (!write(chunk)) {
            error->clear();
            return false;
        }
    }
    return true;
}

lxw_format *XlsxHeaderFormat(lxw_workbook *workbook)
{
    lxw_format *header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_bg_color(header, 0xDDEBF7);
    format_set_border(header, LXW_BORDER_THIN);
    return header;
}

lxw_format *XlsxOverdrawnFormat(lxw_workbook *workbook)
{
    lxw_format *overdrawn = workbook_add_format(workbook);
    format_set_bg_color(overdrawn, 0xFFC7CE);
    return overdrawn;
}

QString XlsxCellText(const QString &text)
{
    if (text.size() <= kCellLimit)
        return text;
    qsizetype kept = kCellLimit - kCutMark.size();
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.first(kept) + kCutMark;
}

lxw_error WriteXlsxRow(lxw_worksheet *sheet, lxw_row_t row, const QStringList &texts,
                       const std::function<lxw_format *(qsizetype column)> &formatOf)
{
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    for (qsizetype column = 0; column < texts.size(); ++column) {
        lxw_format *format = formatOf(column);
        lxw_error written = LXW_NO_ERROR;
        if ((column == 0 && isPlainNumber(texts[column])) || (column >= 2 && decimal.match(texts[column]).hasMatch()))
            written = worksheet_write_number(sheet, row, lxw_col_t(column), texts[column].toDouble(), format);
        else if (!texts[column].isEmpty())
            written = worksheet_write_string(sheet, row, lxw_col_t(column), XlsxCellText(texts[column]).toUtf8().constData(), format);
        if (written != LXW_NO_ERROR)
            return written;
    }
    return LXW_NO_ERROR;
}
