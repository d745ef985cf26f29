#include "ShowComError.h"

#include <QGuiApplication>
#include <QMessageBox>

void ShowComError(QWidget *parent, const DatabaseError &error)
{
    QMessageBox::warning(parent, QGuiApplication::applicationDisplayName(), error.text, QMessageBox::Ok);
}
