#pragma once

#include "SheetRun.h"
#include "SheetWriters.h"

#include <QFileDevice>

#include <memory>

// The sheet written into a file as `kvq sheet` and the window both write it:
// the same writers, the file replaced whole only when the sheet is complete.

enum class SheetFormat { Text, Csv, Xlsx, Json };

struct SheetFileForm
{
    SheetFormat format = SheetFormat::Text;
    ReportEncoding encoding = ReportEncoding::Utf8; // text and csv
    bool daily = false;
    QString heading; // text only: a first line (the pay period and its dates); empty: none
};

std::unique_ptr<SheetFileWriter> MakeSheetWriter(QIODevice *device, const SheetRequest &request, const SheetFileForm &form);

struct SheetExportOutcome
{
    enum Status {
        Done,
        NoRules,
        DatabaseFailed, // sheet.error says why; nothing was put in the file's place
        WriteFailed,    // writeError says why; likewise
        NotRemembered,  // the file is in place, its days are not stored for --changed (sheet.error)
    };
    Status status = Done;
    SheetOutcome sheet;
    QString writeError;
    qint64 linesWithUnencodable = 0;
};

// Runs the sheet into output (standard output, say) and flushes it; nothing
// is remembered for --changed.
SheetExportOutcome WriteSheet(AttendanceDatabase &database, SheetStore &store, const SheetRequest &request,
                              const SheetFileForm &form, QFileDevice &output, const QDateTime &now);

// The same into the file at path, written whole under no name beside it and
// put in its place (a link at path is replaced, never written through), or
// written into a pipe or device that is there (WriteOutputFile).
// remember: once the file is in place, its days are stored as the last export
// that --changed compares with, in a transaction of their own; when that
// fails the file stays (NotRemembered).
SheetExportOutcome WriteSheetFile(AttendanceDatabase &database, SheetStore &store, const SheetRequest &request,
                                  const SheetFileForm &form, const QString &path, bool remember, const QDateTime &now);
