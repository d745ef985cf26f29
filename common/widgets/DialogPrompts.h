#pragma once

#include "OperatorPrompts.h"

class QWidget;

// Prompts of a dialog program: OK-only message boxes with the program's title,
// and the yes / yes to all / no / cancel question before a file is replaced.
class DialogPrompts : public OperatorPrompts
{
public:
    DialogPrompts(QWidget *parent, QString title);

    void showMessage(const QString &text) override;
    ReplaceAnswer confirmReplace(const QString &filePath) override;

private:
    QWidget *m_parent;
    QString m_title;
};
