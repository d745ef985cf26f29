// The attendance window's menu bar, the filter bar over the grid and the
// legend under it.
#include "AttendanceWindow.h"

#include "AttendanceMessages.h"
#include "FlowLayout.h"
#include "FrozenColumnsView.h"

#include "core/SheetLegend.h"
#include "editors/RulesMenu.h"
#include "staff/StaffMenu.h"
#include "widgets/AboutDialog.h"
#include "widgets/DialogMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>

void AttendanceWindow::createMenus()
{
    using namespace Msg::Kqd;
    const auto action = [this](const MessageText &text, const char *name, const QKeySequence &keys, auto slot) {
        auto *created = new QAction(m_language.message(text), this);
        created->setObjectName(QString::fromLatin1(name));
        created->setShortcut(keys);
        connect(created, &QAction::triggered, this, slot);
        return created;
    };
    QAction *xlsx = action(MenuExportXlsx, "actionExportXlsx", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { OnExport(SheetFormat::Xlsx); });
    QAction *csv = action(MenuExportCsv, "actionExportCsv", {}, [this] { OnExport(SheetFormat::Csv); });
    QAction *print = action(MenuPrint, "actionPrint", QKeySequence::Print, &AttendanceWindow::OnPrint);
    QAction *pdf = action(MenuPdf, "actionPdf", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &AttendanceWindow::OnPdf);
    QAction *exit = action(MenuExit, "actionExit", QKeySequence(Qt::CTRL | Qt::Key_Q), &QWidget::close);
    // Page Up and Page Down scroll the grid; the month moves with Ctrl (or Alt and the arrows).
    QAction *previous = action(MenuPreviousMonth, "actionPreviousMonth", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                               &AttendanceWindow::OnPreviousMonth);
    previous->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::ALT | Qt::Key_Left)});
    QAction *next = action(MenuNextMonth, "actionNextMonth", QKeySequence(Qt::CTRL | Qt::Key_PageDown), &AttendanceWindow::OnNextMonth);
    next->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::ALT | Qt::Key_Right)});
    QAction *reload = action(MenuReload, "actionReload", QKeySequence(Qt::Key_F5), &AttendanceWindow::OnReload);
    QAction *day = action(MenuDay, "actionDay", {}, [this] {
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid())
            OnDay(current.row(), current.column());
    });
    QAction *find = action(MenuFind, "actionFind", QKeySequence::Find, [this] {
        m_search->setFocus();
        m_search->selectAll();
    });
    m_lockAction = action(MenuLock, "actionLock", QKeySequence(Qt::CTRL | Qt::Key_L), &AttendanceWindow::OnLock);
    m_unlockAction = action(MenuUnlock, "actionUnlock", {}, &AttendanceWindow::OnUnlock);
    QAction *roster = action(MenuRoster, "actionRoster", QKeySequence(Qt::CTRL | Qt::Key_R), &AttendanceWindow::OnRoster);
    QAction *balances = action(MenuBalances, "actionBalances", QKeySequence(Qt::CTRL | Qt::Key_B), &AttendanceWindow::OnBalances);
    QAction *about = action(MenuAbout, "actionAbout", QKeySequence::HelpContents, [this] {
        CAboutDlg(AboutDialogTemplate(windowTitle(), 1008, QStringLiteral(":/Attendance/attendance.png")), this).exec();
    });
    // Output and the lock wait for the month in hand: a printout of half a month is no sheet.
    m_jobActions = {xlsx, csv, print, pdf};
    m_printActions = {print, pdf};

    const auto menu = [this](const MessageText &title, const char *name, const QList<QAction *> &actions) {
        AddMenu(menuBar(), m_language.message(title), name, actions);
    };
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menu(MenuFile, "menuFile", {xlsx, csv, nullptr, print, pdf, nullptr, exit});
    menu(MenuMonth, "menuMonth", {previous, next, reload, nullptr, find, day, roster, nullptr, m_lockAction, m_unlockAction, nullptr, balances});
    // 规则: the rules editors; a stored change computes the month again.
    AddRulesMenu(menuBar(), this, m_setting, [this] { OnReload(); }, [this] { return m_period.last(); });
    // 员工: the employees and departments; the month is computed again after.
    AddStaffMenu(menuBar(), this, m_setting, [this] { OnReload(); });
    menu(MenuHelp, "menuHelp", {about});
}

QWidget *AttendanceWindow::createFilterBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_monthLabel = new QLabel(bar);
    m_monthLabel->setObjectName(QStringLiteral("monthLabel"));
    QFont bold = m_monthLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_monthLabel->setFont(bold);
    row->addWidget(m_monthLabel);
    row->addSpacing(24);
    row->addWidget(new QLabel(m_language.message(Msg::Kqd::DepartmentLabel), bar));
    m_department = new QComboBox(bar);
    m_department->setObjectName(QStringLiteral("departmentFilter"));
    m_department->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_department, &QComboBox::activated, this, &AttendanceWindow::applyFilter);
    row->addWidget(m_department);
    row->addSpacing(12);
    row->addWidget(new QLabel(m_language.message(Msg::Kqd::SearchLabel), bar));
    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("employeeSearch"));
    m_search->setPlaceholderText(m_language.message(Msg::Kqd::SearchHint));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(m_search->fontMetrics().horizontalAdvance(m_search->placeholderText()) + 40);
    connect(m_search, &QLineEdit::textChanged, this, &AttendanceWindow::applyFilter);
    // Enter takes the clerk from the search into the grid, onto the first row found.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_view->setFocus(); });
    row->addWidget(m_search);
    row->addSpacing(12);
    m_problemsOnly = new QCheckBox(m_language.message(Msg::Kqd::ProblemsOnly), bar);
    m_problemsOnly->setObjectName(QStringLiteral("problemsOnly"));
    m_problemsOnly->setToolTip(m_language.message(Msg::Kqd::ProblemsOnlyHint));
    // Alt+A or a click toggles it and leaves the keyboard in the grid, where
    // End, the arrows and Enter go on working on the rows it leaves.
    m_problemsOnly->setFocusPolicy(Qt::NoFocus);
    connect(m_problemsOnly, &QCheckBox::toggled, this, &AttendanceWindow::applyFilter);
    row->addWidget(m_problemsOnly);
    row->addStretch(1);
    return bar;
}

QWidget *AttendanceWindow::createLegend()
{
    // Each symbol in its colour with its meaning, then the corner marks, in
    // lines that wrap, so that a narrow window cuts no entry off.
    auto *legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("legend"));
    auto *flow = new FlowLayout(legend, 12);
    const auto hex = [](quint32 colour) { return QStringLiteral("#%1").arg(colour, 6, 16, QLatin1Char('0')); };
    const auto add = [&](const QString &symbol, quint32 fill, quint32 ink, const QString &meaning) {
        auto *entry = new QLabel(QStringLiteral("<span style=\"background-color:%1; color:%2;\">&nbsp;%3&nbsp;</span>&nbsp;%4")
                                     .arg(hex(fill), hex(ink),
                                          symbol.isEmpty() ? QStringLiteral("&nbsp;&nbsp;") : symbol.toHtmlEscaped(),
                                          meaning.toHtmlEscaped()),
                                 legend);
        entry->setTextFormat(Qt::RichText);
        flow->addWidget(entry);
    };
    flow->addWidget(new QLabel(m_language.message(Msg::Kqd::LegendTitle), legend));
    for (const SheetLegendEntry &entry : SheetLegend())
        add(entry.symbol, entry.fill, 0x000000, entry.meaning);
    // The marks as the grid draws them: 补卡 in the top right corner, work on a day off in the top left.
    add(QStringLiteral("◥"), 0xFFFFFF, CorrectedDayMark().colour, CorrectedDayMark().meaning);
    add(QStringLiteral("◤"), 0xFFFFFF, WorkedOnRestMark().colour, WorkedOnRestMark().meaning);
    return legend;
}
