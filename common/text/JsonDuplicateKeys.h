#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

// A JSON parser keeps one value of a key given twice in one object, and says
// nothing. This finds each key given again, by its path ("$.shifts[0].lateGrace",
// the key as VisibleText shows it), in one pass over the text that holds no
// more than the keys of the objects it is inside. The text must be JSON that
// the parser took; found(path) returns false to stop there.
void ForEachDuplicateKey(QByteArrayView json, const std::function<bool(const QString &path)> &found);
