#include "EmployeeDialog.h"

#include "StaffMessages.h"
#include "StaffWords.h"

#include "core/SheetStore.h"
#include "text/DecimalText.h"
#include "text/EmployeeNumberOrder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit *dateField(QDate date, const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(StaffDateText(date), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
    return edit;
}

// An empty field clears the date; nothing when the text is no date.
std::optional<QDate> dateOf(const QLineEdit *edit)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return QDate();
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

using namespace Msg::Kqd;

EmployeeDialog::EmployeeDialog(const EditorEnvironment &environment, StaffSession &session,
                               const QList<Department> &departments, const std::optional<StaffEmployee> &existing,
                               QWidget *parent)
    : QDialog(parent)
    , m_environment(environment)
    , m_session(session)
{
    setWindowTitle(environment.text(existing ? EmployeeTitle : StaffAdd));
    const StaffEmployee shown = existing.value_or(StaffEmployee{});
    m_number = new QLineEdit(shown.userid, this);
    m_number->setObjectName(QStringLiteral("number"));
    m_number->setEnabled(!existing);
    m_name = new QLineEdit(shown.name, this);
    m_name->setObjectName(QStringLiteral("name"));
    m_department = new QComboBox(this);
    m_department->setObjectName(QStringLiteral("department"));
    m_department->addItem(environment.text(NoDepartment), QVariant());
    for (const Department &department : departments)
        m_department->addItem(QStringLiteral("%1 %2").arg(department.number).arg(department.name), department.number);
    if (shown.department) {
        int at = m_department->findData(*shown.department);
        if (at < 0) { // a number from a terminal that no department here has
            m_department->addItem(QString::number(*shown.department), *shown.department);
            at = m_department->count() - 1;
        }
        m_department->setCurrentIndex(at);
    }
    m_hired = dateField(shown.hired, "hired", this);
    m_left = dateField(shown.left, "left", this);
    m_workStart = dateField(shown.workStart, "workStart", this);
    m_team = new QLineEdit(shown.team.value_or(QString()), this);
    m_team->setObjectName(QStringLiteral("team"));

    auto *form = new QFormLayout;
    form->addRow(environment.text(FieldNumber), m_number);
    form->addRow(environment.text(FieldName), m_name);
    form->addRow(environment.text(FieldDepartment), m_department);
    form->addRow(environment.text(FieldHired), m_hired);
    form->addRow(environment.text(FieldLeft), m_left);
    form->addRow(environment.text(FieldWorkStart), m_workStart);
    form->addRow(environment.text(FieldTeam), m_team);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &EmployeeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EmployeeDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QLineEdit *EmployeeDialog::field(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

void EmployeeDialog::accept()
{
    const QString number = m_number->text().trimmed();
    if (number.isEmpty() || !isAllDigits(number)) {
        m_environment.tell(this, m_environment.text(NumberNeeded));
        m_number->setFocus();
        return;
    }
    EmployeeChange change;
    change.name = m_name->text().trimmed();
    if (m_department->currentData().isValid())
        change.department = m_department->currentData().toInt();
    for (const auto &[edit, target] : {std::pair{m_hired, &change.hired}, std::pair{m_left, &change.left},
                                       std::pair{m_workStart, &change.workStart}}) {
        const std::optional<QDate> date = dateOf(edit);
        if (!date) {
            m_environment.tell(this, m_environment.text(FieldNotADate, {FieldTitle(m_environment, edit->objectName()),
                                                                        edit->text().trimmed()}));
            edit->setFocus();
            return;
        }
        *target = *date;
    }
    change.team = m_team->text().trimmed();

    StaffStore::Applied applied = StaffStore::Applied::Unchanged;
    StaffRefusal refusal;
    DatabaseError error;
    const QString userid = WithoutLeadingZeros(number).toString();
    if (!m_session.store->changeEmployee(userid, change, m_session.author(), &applied, &refusal, &error)) {
        m_environment.tell(this, m_environment.text(StaffNotStored, {error.text}));
        return;
    }
    if (refusal.kind != StaffRefusal::None) {
        m_environment.tell(this, RefusalWords(m_environment, refusal));
        if (refusal.field == u"department")
            m_department->setFocus();
        else if (QLineEdit *refused = field(refusal.field))
            refused->setFocus();
        return;
    }
    QDialog::accept();
}

bool AskLeavingDate(const EditorEnvironment &environment, StaffSession &session, const StaffEmployee &employee,
                    QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(environment.text(LeavingTitle));
    auto *date = new QDateEdit(WallClockNow().date(), &dialog);
    date->setObjectName(QStringLiteral("leavingDate"));
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(environment.text(LeavingDate, {employee.userid, employee.name}), &dialog));
    layout->addWidget(date);
    layout->addWidget(buttons);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        EmployeeChange change;
        change.left = date->date();
        StaffStore::Applied applied = StaffStore::Applied::Unchanged;
        StaffRefusal refusal;
        DatabaseError error;
        if (!session.store->changeEmployee(employee.userid, change, session.author(), &applied, &refusal, &error)) {
            environment.tell(parent, environment.text(StaffNotStored, {error.text}));
            return false;
        }
        if (refusal.kind == StaffRefusal::None)
            return true;
        environment.tell(&dialog, RefusalWords(environment, refusal));
    }
}
