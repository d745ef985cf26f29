#pragma once

#include "editors/EditorEnvironment.h"

#include "employees/RosterFile.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// 导入花名册: the file is checked first (a dry run on a connection of its
// own, off the window's thread), every line it would add or change and every
// problem shown; 导入 stores it only when there is no problem. While it
// stores, the window stays open, so that what came of it is told.
class RosterImportDialog : public QDialog
{
    Q_OBJECT
public:
    RosterImportDialog(const EditorEnvironment &environment, QWidget *parent = nullptr);

    // Asks for the file and starts its check; false when none was read.
    bool choose();
    // Reads this file and starts its check (tests, and choose).
    bool preview(const QString &path);

    void reject() override;

Q_SIGNALS:
    void checked(); // the preview is shown
    void stored();  // the file is stored

private:
    struct Run
    {
        RosterOutcome outcome;
        QList<std::pair<int, QString>> lines; // line, what it does
    };
    void start(bool dryRun);
    void show(const Run &run, bool dryRun);

    const EditorEnvironment &m_environment;
    QByteArray m_bytes;
    QTableWidget *m_table;
    QLabel *m_summary;
    QPushButton *m_import;
    QPushButton *m_close;
    bool m_storing = false;
};
