#include "ShowComError.h"

#include "MessageBox.h"

#include <QGuiApplication>

void ShowComError(QWidget *parent, const DatabaseError &error)
{
    ShowMessageBox(parent, QMessageBox::Warning, QGuiApplication::applicationDisplayName(), error.text, QMessageBox::Ok);
}
