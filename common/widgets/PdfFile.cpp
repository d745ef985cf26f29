#include "PdfFile.h"

#include "disk/OutputFile.h"

#include <QPdfWriter>

bool WritePdfFile(const QString &path, const QString &title, const std::function<int(QPagedPaintDevice *)> &print,
                  int *pages, QString *failure)
{
    *pages = 0;
    const auto fill = [&](QFile &file, QString *) {
        // The writer finishes the file when it goes, before the file is synced.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(title);
        *pages = print(&writer);
        return *pages > 0;
    };
    return WriteOutputFile(path, fill, failure);
}
