#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;

// A PDF of what print paints (it returns the pages painted; none is a
// failure), titled, written whole under no name beside path and put in its
// place: a link at path is replaced, never written through. False with the
// reason in *failure.
bool WritePdfFile(const QString &path, const QString &title, const std::function<int(QPagedPaintDevice *)> &print,
                  int *pages, QString *failure);
