#pragma once

#include "database/DatabaseValues.h"

#include <QComboBox>

// An employee chosen from Userinfo's list ("15 王五") by a number or by a
// part of the name; a number that is not listed (an employee not imported
// yet) may be typed all the same.
class EmployeeBox : public QComboBox
{
    Q_OBJECT
public:
    explicit EmployeeBox(QWidget *parent = nullptr);

    void setEmployees(const QList<EmployeeRecord> &employees);
    // The number: of the employee listed under the text, of the one employee
    // whose name holds the text, or the text typed.
    QString employee() const;
    // Shows the number with its name when it is listed.
    void setEmployee(const QString &number);
};

// Departments (Deptid) from the list of those in use, or a number typed.
class DepartmentBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DepartmentBox(QWidget *parent = nullptr);

    void setDepartments(const QList<int> &departments);
    int department() const;
    void setDepartment(int department);
};
