#pragma once

#include "ImportContext.h"

#include <QList>

// The lines as text, each as EventLineText gives it and ended by "\n".
QString EventLinesText(const QList<EventLine> &lines);

// Saves the lines as UTF-8 text; the file takes its place only when whole.
// False with the reason.
bool SaveEventLines(const QString &path, const QList<EventLine> &lines, QString *error);
