#pragma once

#include <QString>

class QIODevice;

#include <functional>
#include <optional>

// The five fields of one "(ygdata," record of the terminal's employee file, as
// texts; the number, department and door flag are decimal texts.
struct EmployeeFields
{
    QString number;
    QString name; // may be empty
    QString department;
    QString password;
    QString doorFlag;
};

// Splits a record's field text. Nothing for a record that cannot be used: an
// empty field other than the name, or a "(" in any field.
std::optional<EmployeeFields> ParseEmployeeFields(QStringView fieldText);

// Finds every record of an employee file: "(ygdata," followed by its field text
// and the first ")" within the next 50 bytes. Bytes between records are
// ignored. onPosition follows the scan through the file, which is read in a
// bounded window.
void ScanEmployeeFile(QIODevice *device, const std::function<void(const EmployeeFields &)> &onRecord,
                      const std::function<void(qint64 position)> &onPosition);
