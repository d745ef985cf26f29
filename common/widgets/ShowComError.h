#pragma once

#include "database/AttendanceDatabase.h"

class QWidget;

// The one way both programs show a database failure: its words in an OK-only
// message box with the program's title. The text never holds a password.
void ShowComError(QWidget *parent, const DatabaseError &error);
