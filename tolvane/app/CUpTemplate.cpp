#include "CUpTemplate.h"

#include "ComposerDialogs.h"
#include "core/EmployeeChoice.h"
#include "text/MessageCatalog.h"
#include "widgets/CSortListCtrl.h"
#include "widgets/DialogLanguage.h"
#include "widgets/ShowComError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

using namespace ComposerId;

namespace {

// The constructor adds the menu actions in this order and OnContextMenu labels them by position,
// so kMenuTexts must keep the same order and length.
constexpr SelectionCommand kMenuCommands[] = {SelectionCommand::CheckSelected, SelectionCommand::UncheckSelected,
                                              SelectionCommand::CheckAll, SelectionCommand::UncheckAll};
constexpr MessageText kMenuTexts[] = {Msg::Utd::MenuCheck, Msg::Utd::MenuUncheck, Msg::Utd::MenuCheckAll,
                                      Msg::Utd::MenuUncheckAll};

} // namespace

CUpTemplate::CUpTemplate(QWidget *parent, ChooserSources sources)
    : EmployeeSelection(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_sources(std::move(sources))
    , m_language(m_sources.languageFile)
{
    const std::map<int, ControlFactory> factories{
        {EmployeeList, [](QWidget *dialog) { return new CSortListCtrl(dialog); }}};
    buildDialog(this, SelectionDialogTemplate(), factories);
    m_list = control<CSortListCtrl>(this, EmployeeList);
    m_filter = control<QComboBox>(this, FilterCombo);
    m_leaversOnly = control<QCheckBox>(this, LeaversOnlyCheck);
    m_menu = new QMenu(this);
    for (const SelectionCommand command : kMenuCommands) {
        QAction *action = m_menu->addAction(QString());
        action->setData(int(command));
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }

    connect(control<QPushButton>(this, Ok), &QPushButton::clicked, this, &CUpTemplate::accept);
    connect(control<QPushButton>(this, Cancel), &QPushButton::clicked, this, &CUpTemplate::reject);
    // Chosen, not merely changed: picking the same filter again applies it again.
    connect(m_filter, &QComboBox::activated, this, &CUpTemplate::OnFilter);
    connect(m_leaversOnly, &QCheckBox::toggled, this, &CUpTemplate::OnLeaversOnly);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CUpTemplate::OnContextMenu);

    OnInitDialog();
}

CUpTemplate::~CUpTemplate() = default;

void CUpTemplate::OnInitDialog()
{
    const QList<std::pair<MessageText, int>> columns{
        {Msg::Utd::ColumnNumber, 80},     {Msg::Utd::ColumnName, 60},       {Msg::Utd::ColumnTemplate, 100},
        {Msg::Utd::ColumnPassword, 60},   {Msg::Utd::ColumnDepartment, 60}, {Msg::Utd::ColumnDoorRight, 60},
    };
    // Builds one string of title,width pairs joined by semicolons, the first ending in ",80". The
    // column order must match the texts given to AddRow in readEmployees.
    QStringList columnText;
    for (const auto &[title, width] : columns)
        columnText += m_language.lookupMessage(title) + u',' + QString::number(width);
    m_list->DefineColumns(columnText.join(u';'));
    m_list->LoadColumnWidths();
    m_list->setCheckBoxes(true);
    readEmployees();
    LoadDialogLanguage(this, m_language, u"UTD");
}

void CUpTemplate::readEmployees()
{
    QList<EmployeeRecord> employees;
    KeptStaff kept;
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(m_sources.database, &error);
    const bool read = database
        && database->readEmployees([&employees](const EmployeeRecord &employee) { employees += employee; }, &error);
    if (!read)
        ShowComError(parentWidget(), error);
    // Names and leaving dates only add to what Userinfo says: without them
    // the chooser lists the numbers, as before.
    else if (!ReadKeptStaff(*database, &kept, &error))
        ShowComError(parentWidget(), error);
    // The rows read before an error are listed all the same.
    m_rows = ChooserRows(employees, m_sources.storeFolder);
    AddKeptStaff(m_rows, kept);
    m_readOn = QDate::currentDate();
    bool anyLeft = false;
    for (int index = 0; index < m_rows.size(); ++index) {
        const EmployeeRow &row = m_rows.at(index);
        const EmployeeRecord &employee = row.employee;
        const int listRow = m_list->AddRow({employee.userid, employee.name, StoreFileName(row), employee.password,
                                            QString::number(employee.department), QString::number(employee.doorFlag)});
        m_list->setShownText(listRow, 3, QString(employee.password.size(), u'*'));
        m_list->setShownText(listRow, 4, DepartmentText(row));
        m_list->setRowValue(listRow, RowValue(row.type, index));
        anyLeft = anyLeft || HasLeft(row, m_readOn);
    }
    // A name longer than the column's width would be cut off.
    if (!kept.departmentNames.isEmpty()) {
        const int needed = static_cast<const QAbstractItemView *>(m_list)->sizeHintForColumn(4);
        m_list->setColumnWidth(4, std::max(m_list->columnWidth(4), needed));
    }
    m_leaversOnly->setEnabled(anyLeft);
    if (!anyLeft)
        m_leaversOnly->setToolTip(m_language.lookupMessage(Msg::Utd::NoLeavers));
    if (read && m_rows.isEmpty())
        showEmptyReason();
}

void CUpTemplate::showEmptyReason()
{
    // Over the empty list: why it is empty, and what to do.
    auto *reason = new QLabel(m_language.lookupMessage(Msg::Utd::NoEmployees), m_list->viewport());
    reason->setObjectName(QStringLiteral("emptyReason"));
    reason->setWordWrap(true);
    reason->setAlignment(Qt::AlignCenter);
    reason->show();
    // It covers the list's viewport whatever size the dialog's layout gives it,
    // so that no line of it is cut off.
    m_list->viewport()->installEventFilter(this);
    fitEmptyReason();
}

void CUpTemplate::fitEmptyReason()
{
    if (auto *reason = m_list->viewport()->findChild<QLabel *>(QStringLiteral("emptyReason")))
        reason->setGeometry(m_list->viewport()->rect().adjusted(8, 8, -8, -8));
}

bool CUpTemplate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        fitEmptyReason();
    return EmployeeSelection::eventFilter(watched, event);
}

void CUpTemplate::setTarget(EntryMode mode, SelectionList *target)
{
    m_mode = mode;
    m_target = target;
    // Already open for another button (it never got the focus, so it stayed):
    // show this button's choice, not the other's.
    if (isVisible())
        restoreConfirmedChecks();
}

void CUpTemplate::accept()
{
    if (m_target) {
        // The new choice replaces the old one; with no row checked, the target ends up empty.
        m_target->entries.clear();
        m_target->chosenRows.clear();
        for (int row = 0; row < m_list->rowCount(); ++row) {
            if (!m_list->isRowChecked(row))
                continue;
            const EmployeeRow &employeeRow = m_rows.at(RowIndexOfValue(m_list->rowValue(row)));
            // A checked row that yields no entry for this mode is left out of both lists, so it is
            // not checked at the next opening.
            if (const std::optional<ChosenEntry> entry = RowEntry(employeeRow, m_mode)) {
                m_target->entries += *entry;
                m_target->chosenRows += quint32(row);
            }
        }
    }
    // Noted before forgetTargets clears m_target. QDialog::accept is not called, so confirmed is
    // what tells the opener, and only when a target was filled.
    const bool handedBack = m_target != nullptr;
    forgetTargets();
    if (handedBack)
        Q_EMIT confirmed();
    hide();
}

void CUpTemplate::reject()
{
    forgetTargets();
    hide();
}

bool CUpTemplate::event(QEvent *event)
{
    // A pop-up: clicking anywhere else closes it without handing anything back.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        reject();
    return QDialog::event(event);
}

void CUpTemplate::showEvent(QShowEvent *event)
{
    restoreConfirmedChecks();
    QDialog::showEvent(event);
    // The window has to be active first for a later click elsewhere to deactivate it and so close
    // it.
    activateWindow();
}

void CUpTemplate::hideEvent(QHideEvent *event)
{
    // After accept or reject the target is already gone, so this clears all checks.
    restoreConfirmedChecks();
    QDialog::hideEvent(event);
}

void CUpTemplate::paintEvent(QPaintEvent *event)
{
    // Without a frame from the window manager the pop-up draws its thin border.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
    // rectangle is shrunk by one to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CUpTemplate::OnFilter(int index)
{
    if (index < 0 || index > int(SelectionFilter::SelectNone))
        return;
    const auto filter = SelectionFilter(index);
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (isRowShown(row))
            m_list->setRowChecked(row, FilteredCheck(filter, RowTypeOfValue(m_list->rowValue(row)),
                                                     m_list->isRowChecked(row)));
    }
}

void CUpTemplate::OnContextMenu(const QPoint &position)
{
    if (m_list->selectedItems().isEmpty())
        return;
    const QList<QAction *> actions = m_menu->actions();
    // The actions were created without text; looking it up at each opening fills them in before
    // the menu shows.
    for (int i = 0; i < actions.size(); ++i)
        actions.at(i)->setText(m_language.lookupMessage(kMenuTexts[i]));
    m_menu->popup(m_list->viewport()->mapToGlobal(position));
}

void CUpTemplate::OnCommand(SelectionCommand command)
{
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (isRowShown(row))
            m_list->setRowChecked(row, CommandCheck(command, m_list->topLevelItem(row)->isSelected(),
                                                    m_list->isRowChecked(row)));
    }
}

void CUpTemplate::OnLeaversOnly(bool leaversOnly)
{
    // A row out of sight is never ticked, so OK hands back exactly what the
    // operator sees ticked, and the filters and the menu tick only rows in sight.
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const bool hidden = leaversOnly && !HasLeft(m_rows.at(RowIndexOfValue(m_list->rowValue(row))), m_readOn);
        m_list->topLevelItem(row)->setHidden(hidden);
        if (hidden)
            m_list->setRowChecked(row, false);
    }
}

bool CUpTemplate::isRowShown(int row) const
{
    return !m_list->topLevelItem(row)->isHidden();
}

void CUpTemplate::restoreConfirmedChecks()
{
    // Every opening starts from the full list, where the confirmed rows are.
    m_leaversOnly->setChecked(false);
    for (int row = 0; row < m_list->rowCount(); ++row)
        m_list->setRowChecked(row, false);
    if (!m_target)
        return;
    for (const quint32 row : std::as_const(m_target->chosenRows))
        m_list->setRowChecked(int(row), true);
}

void CUpTemplate::forgetTargets()
{
    // Only the pointer is dropped; the SelectionList belongs to the opener and keeps its contents.
    m_target = nullptr;
}
