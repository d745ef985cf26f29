#include "ShiftsEditor.h"

#include "EditorControls.h"
#include "EditorMessages.h"
#include "RotationsPart.h"
#include "RulesText.h"
#include "ShiftTimeline.h"

#include "text/VisibleText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

struct MinutesField
{
    const char *key;
    const MessageText *label;
    int Shift::*member;
};

// The minutes of a shift, in the rules file's order, in two columns.
const MinutesField kWindowFields[]{
    {"checkInOpens", &Msg::Kqd::FieldCheckInOpens, &Shift::checkInOpens},
    {"checkOutCloses", &Msg::Kqd::FieldCheckOutCloses, &Shift::checkOutCloses},
    {"lateGrace", &Msg::Kqd::FieldLateGrace, &Shift::lateGrace},
    {"earlyGrace", &Msg::Kqd::FieldEarlyGrace, &Shift::earlyGrace},
};
const MinutesField kThresholdFields[]{
    {"absentBelow", &Msg::Kqd::FieldAbsentBelow, &Shift::absentBelow},
    {"halfDayBelow", &Msg::Kqd::FieldHalfDayBelow, &Shift::halfDayBelow},
    {"lateHalfDayAfter", &Msg::Kqd::FieldLateHalfDayAfter, &Shift::lateHalfDayAfter},
    {"overtimeAfter", &Msg::Kqd::FieldOvertimeAfter, &Shift::overtimeAfter},
};
// Beside 加班起算: the rest of how a shift's overtime counts.
const MinutesField kOvertimeFields[]{
    {"overtimeUnit", &Msg::Kqd::OvertimeUnitKey, &Shift::overtimeUnit},
    {"overtimeBeforeStart", &Msg::Kqd::OvertimeBeforeStartKey, &Shift::overtimeBeforeStart},
};

QTimeEdit *timeAt(const QTableWidget *table, int row, int column)
{
    return qobject_cast<QTimeEdit *>(table->cellWidget(row, column));
}

} // namespace

ShiftsEditor::ShiftsEditor(EditorEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_environment(std::move(environment))
    , m_rules(m_environment)
{
    const auto text = [this](const MessageText &message) { return m_environment.text(message); };
    setWindowTitle(text(Msg::Kqd::ShiftsTitle));

    // The shifts on one part, the rotations of them on the other; what holds
    // for every shift under both.
    m_parts = new QTabWidget(this);
    m_parts->setObjectName(QStringLiteral("parts"));
    auto *shiftsPage = new QWidget(m_parts);
    m_list = new QListWidget(shiftsPage);
    m_list->setObjectName(QStringLiteral("shifts"));
    const ListColumn listColumn = NewListColumn(m_list, text(Msg::Kqd::Add), text(Msg::Kqd::Remove), shiftsPage);
    QPushButton *add = listColumn.add;
    QPushButton *remove = listColumn.remove;
    add->setObjectName(QStringLiteral("addShift"));
    remove->setObjectName(QStringLiteral("removeShift"));

    m_form = new QWidget(shiftsPage);
    m_name = new QLineEdit(m_form);
    m_name->setObjectName(QStringLiteral("name"));
    m_start = NewTimeBox(QTime(9, 0), m_form);
    m_start->setObjectName(QStringLiteral("start"));
    m_end = NewTimeBox(QTime(18, 0), m_form);
    m_end->setObjectName(QStringLiteral("end"));
    auto *times = new QFormLayout;
    times->addRow(text(Msg::Kqd::FieldName), m_name);
    times->addRow(text(Msg::Kqd::FieldStart), m_start);
    times->addRow(text(Msg::Kqd::FieldEnd), m_end);
    auto *thresholds = new QFormLayout;
    const auto addMinutes = [this](QFormLayout *layout, const MinutesField &field, const QString &label) {
        QSpinBox *box = NewMinutesBox(m_form);
        box->setObjectName(QLatin1StringView(field.key));
        layout->addRow(label, box);
        m_minutes += std::pair{field.member, box};
    };
    for (const MinutesField &field : kWindowFields)
        addMinutes(times, field, text(*field.label));
    for (const MinutesField &field : kThresholdFields)
        addMinutes(thresholds, field, text(*field.label));
    auto *overtime = new QFormLayout;
    for (const MinutesField &field : kOvertimeFields)
        addMinutes(overtime, field, text(*field.label));
    m_needsApproval = new QCheckBox(text(Msg::Kqd::OvertimeNeedsApprovalKey), m_form);
    m_needsApproval->setObjectName(QStringLiteral("overtimeNeedsApproval"));
    m_needsApproval->setToolTip(text(Msg::Kqd::OvertimeNeedsApprovalTip));
    overtime->addRow(m_needsApproval);
    overtime->addRow(new QLabel(text(Msg::Kqd::OvertimeOff), m_form));
    m_pairing = new QComboBox(m_form);
    m_pairing->setObjectName(QStringLiteral("pairing"));
    m_pairing->addItems({text(Msg::Kqd::PairingFirstLast), text(Msg::Kqd::PairingPairs)});
    times->addRow(text(Msg::Kqd::FieldPairing), m_pairing);
    auto *thresholdOff = new QLabel(text(Msg::Kqd::ThresholdOff), m_form);
    thresholdOff->setWordWrap(true);
    // Two lines always: inside the tabs the layout does not grow a wrapped
    // label's height to its width.
    thresholdOff->setMinimumSize(thresholdOff->fontMetrics().horizontalAdvance(thresholdOff->text()) / 2 + fontMetrics().averageCharWidth() * 4,
                                 thresholdOff->fontMetrics().lineSpacing() * 2);
    thresholds->addRow(thresholdOff);
    const std::pair<int Shift::*, const MessageText *> tips[]{{&Shift::overtimeAfter, &Msg::Kqd::OvertimeAfterTip},
                                                             {&Shift::overtimeUnit, &Msg::Kqd::OvertimeUnitTip},
                                                             {&Shift::overtimeBeforeStart, &Msg::Kqd::OvertimeBeforeStartTip}};
    for (const auto &[member, box] : std::as_const(m_minutes)) {
        for (const auto &[tipped, tip] : tips) {
            if (member != tipped)
                continue;
            box->setToolTip(text(*tip));
            QFormLayout *layout = member == &Shift::overtimeAfter ? thresholds : overtime;
            layout->labelForField(box)->setToolTip(box->toolTip());
        }
    }
    m_flexible = new QCheckBox(text(Msg::Kqd::FieldFlexible), m_form);
    m_flexible->setObjectName(QStringLiteral("flexible"));
    m_required = NewMinutesBox(m_form);
    m_required->setObjectName(QStringLiteral("required"));
    m_latestStart = NewTimeBox(QTime(10, 0), m_form);
    m_latestStart->setObjectName(QStringLiteral("latestStart"));
    thresholds->addRow(m_flexible);
    thresholds->addRow(text(Msg::Kqd::FieldRequired), m_required);
    thresholds->addRow(text(Msg::Kqd::FieldLatestStart), m_latestStart);

    m_breaks = new QTableWidget(0, 2, m_form);
    m_breaks->setObjectName(QStringLiteral("breaks"));
    m_breaks->setHorizontalHeaderLabels({text(Msg::Kqd::FieldBreakStart), text(Msg::Kqd::FieldBreakEnd)});
    m_breaks->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_breaks->verticalHeader()->hide();
    m_breaks->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab goes on to the next field, not from cell to cell.
    m_breaks->setTabKeyNavigation(false);
    m_breaks->setMinimumHeight(fontMetrics().height() * 6);
    auto *addBreak = new QPushButton(text(Msg::Kqd::AddBreak), m_form);
    addBreak->setObjectName(QStringLiteral("addBreak"));
    auto *removeBreak = new QPushButton(text(Msg::Kqd::RemoveBreak), m_form);
    removeBreak->setObjectName(QStringLiteral("removeBreak"));
    auto *breakButtons = new QVBoxLayout;
    breakButtons->addWidget(new QLabel(text(Msg::Kqd::FieldBreaks), m_form));
    breakButtons->addWidget(addBreak);
    breakButtons->addWidget(removeBreak);
    breakButtons->addStretch();
    auto *breakRow = new QHBoxLayout;
    breakRow->addLayout(breakButtons);
    breakRow->addWidget(m_breaks, 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(times);
    columns->addSpacing(16);
    columns->addLayout(thresholds);
    columns->addSpacing(16);
    columns->addLayout(overtime);
    auto *formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addLayout(columns);
    formLayout->addLayout(breakRow);

    auto *top = new QHBoxLayout;
    top->addLayout(listColumn.layout);
    top->addWidget(m_form, 1);

    m_timeline = new ShiftTimeline({text(Msg::Kqd::TimelineWindow), text(Msg::Kqd::TimelineShift),
                                    text(Msg::Kqd::TimelineBreak), text(Msg::Kqd::NextDay)},
                                   shiftsPage);
    m_timeline->setObjectName(QStringLiteral("timeline"));
    m_narrowWindow = new QLabel(shiftsPage);
    m_narrowWindow->setObjectName(QStringLiteral("narrowWindow"));
    m_narrowWindow->setWordWrap(true);
    m_narrowWindow->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    m_narrowWindow->hide();
    auto *shiftsLayout = new QVBoxLayout(shiftsPage);
    shiftsLayout->addLayout(top);
    shiftsLayout->addWidget(m_timeline);
    shiftsLayout->addWidget(m_narrowWindow);
    m_parts->addTab(shiftsPage, text(Msg::Kqd::PartShifts));
    m_rotations = new RotationsPart(m_environment, [this](const QList<Rotation> &without, const QString &name) {
        return rotationAssigned(without, name);
    }, m_parts);
    m_parts->addTab(m_rotations, text(Msg::Kqd::PartRotations));

    m_duplicateSeconds = NewMinutesBox(this);
    m_duplicateSeconds->setObjectName(QStringLiteral("duplicateSeconds"));
    m_dayStart = NewTimeBox(QTime(4, 0), this);
    m_dayStart->setObjectName(QStringLiteral("dayStart"));
    // Beyond 1..28 the core says why: a clerk typing 30 learns it cannot be.
    m_periodStartDay = new QSpinBox(this);
    m_periodStartDay->setObjectName(QStringLiteral("periodStartDay"));
    m_periodStartDay->setRange(1, 31);
    m_periodStartDay->setToolTip(text(Msg::Kqd::PeriodStartDayTip));
    m_overtimeCap = NewMinutesBox(this);
    m_overtimeCap->setObjectName(QStringLiteral("overtimeCapHours"));
    m_overtimeCap->setSpecialValueText(text(Msg::Kqd::NoCap));
    m_overtimeCap->setToolTip(text(Msg::Kqd::OvertimeCapTip));
    auto *common = new QHBoxLayout;
    common->addWidget(new QLabel(text(Msg::Kqd::FieldDuplicateSeconds), this));
    common->addWidget(m_duplicateSeconds);
    common->addSpacing(16);
    common->addWidget(new QLabel(text(Msg::Kqd::FieldDayStart), this));
    common->addWidget(m_dayStart);
    for (QSpinBox *box : {m_periodStartDay, m_overtimeCap}) {
        auto *label = new QLabel(text(box == m_periodStartDay ? Msg::Kqd::PeriodStartDayKey : Msg::Kqd::OvertimeCapKey), this);
        label->setBuddy(box);
        label->setToolTip(box->toolTip());
        common->addSpacing(16);
        common->addWidget(label);
        common->addWidget(box);
    }
    common->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    common->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_parts);
    layout->addLayout(common);

    m_list->setMaximumWidth(fontMetrics().horizontalAdvance(u'名') * 10);
    connect(m_list, &QListWidget::currentRowChanged, this, &ShiftsEditor::showShift);
    connect(add, &QPushButton::clicked, this, &ShiftsEditor::addShift);
    connect(remove, &QPushButton::clicked, this, &ShiftsEditor::removeShift);
    connect(addBreak, &QPushButton::clicked, this, [this] {
        addBreakRow({QTime(12, 0), QTime(13, 0)});
        formChanged();
    });
    connect(removeBreak, &QPushButton::clicked, this, &ShiftsEditor::removeBreak);
    connect(m_name, &QLineEdit::textChanged, this, &ShiftsEditor::formChanged);
    for (QTimeEdit *box : {m_start, m_end, m_latestStart})
        connect(box, &QTimeEdit::timeChanged, this, &ShiftsEditor::formChanged);
    for (const auto &[member, box] : std::as_const(m_minutes))
        connect(box, &QSpinBox::valueChanged, this, &ShiftsEditor::formChanged);
    connect(m_required, &QSpinBox::valueChanged, this, &ShiftsEditor::formChanged);
    connect(m_pairing, &QComboBox::currentIndexChanged, this, &ShiftsEditor::formChanged);
    connect(m_flexible, &QCheckBox::toggled, this, &ShiftsEditor::formChanged);
    connect(m_needsApproval, &QCheckBox::toggled, this, &ShiftsEditor::formChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &ShiftsEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ShiftsEditor::reject);
    m_form->setEnabled(false);
}

bool ShiftsEditor::load()
{
    if (!m_rules.open(this))
        return false;
    m_shifts = m_rules.rules().shifts;
    m_duplicateSeconds->setValue(m_rules.rules().duplicateSeconds);
    m_dayStart->setTime(m_rules.rules().dayStart);
    m_periodStartDay->setValue(m_rules.rules().periodStartDay);
    m_overtimeCap->setValue(m_rules.rules().overtimeCapHours);
    QHash<QString, int> keyOfShift;
    for (const Shift &shift : std::as_const(m_shifts)) {
        m_readAs.insert(m_nextKey, shift.name);
        keyOfShift.insert(shift.name, m_nextKey);
        m_keys += m_nextKey++;
        m_list->addItem(shift.name);
    }
    m_rotations->setShifts(shiftChoices());
    m_rotations->load(m_rules.rules().rotations, keyOfShift);
    m_list->setCurrentRow(m_shifts.isEmpty() ? -1 : 0);
    return true;
}

void ShiftsEditor::accept()
{
    QList<RulesProblem> refused;
    const auto putIn = [this](SheetRules &rules) {
        rules.duplicateSeconds = m_duplicateSeconds->value();
        rules.dayStart = m_dayStart->time();
        rules.periodStartDay = m_periodStartDay->value();
        rules.overtimeCapHours = m_overtimeCap->value();
        putInShifts(rules);
    };
    if (m_rules.store(this, putIn, &refused)) {
        QDialog::accept();
        return;
    }
    // The shift of the first problem is shown, so its field can be mended.
    static const QRegularExpression shiftPath(QStringLiteral("^\\$\\.shifts\\[(\\d+)\\]"));
    const QString path = refused.value(0).path;
    const QRegularExpressionMatch match = shiftPath.match(path);
    if (match.hasMatch()) {
        m_parts->setCurrentIndex(0);
        m_list->setCurrentRow(match.captured(1).toInt());
    } else if (path.startsWith(QStringLiteral("$.rotations["))) {
        m_parts->setCurrentWidget(m_rotations);
        m_rotations->showProblem(path);
    }
}

void ShiftsEditor::putInShifts(SheetRules &rules) const
{
    // A shift or rotation renamed here is renamed in the assignments too.
    QHash<QString, QString> renamedShifts;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const QString readAs = m_readAs.value(m_keys[i]);
        if (!readAs.isEmpty() && readAs != m_shifts[i].name)
            renamedShifts.insert(readAs, m_shifts[i].name);
    }
    rules.shifts = m_shifts;
    rules.rotations = m_rotations->rotations();
    CarryRenames(rules.assignments, renamedShifts, m_rotations->renamed());
}

QList<std::pair<int, QString>> ShiftsEditor::shiftChoices() const
{
    QList<std::pair<int, QString>> choices;
    for (qsizetype i = 0; i < m_shifts.size(); ++i)
        choices += std::pair{m_keys[i], m_shifts[i].name};
    return choices;
}

void ShiftsEditor::addShift()
{
    Shift shift;
    shift.name = m_environment.text(Msg::Kqd::NewShiftName);
    shift.start = QTime(9, 0);
    shift.end = QTime(18, 0);
    // The sample rules' window: with none, every punch before the start or
    // after the end would fall outside it.
    shift.checkInOpens = 120;
    shift.checkOutCloses = 240;
    m_shifts += shift;
    m_keys += m_nextKey++;
    m_rotations->setShifts(shiftChoices());
    m_list->addItem(shift.name);
    m_list->setCurrentRow(int(m_shifts.size()) - 1);
    m_name->setFocus();
    m_name->selectAll();
}

void ShiftsEditor::removeShift()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    const QStringList stillAssigned = usesOf(row);
    if (!stillAssigned.isEmpty()) {
        m_environment.tell(this, stillAssigned.join(u'\n'));
        return;
    }
    m_current = -1; // the shift shown is gone: nothing is read back into it
    m_shifts.removeAt(row);
    m_keys.removeAt(row);
    m_rotations->setShifts(shiftChoices());
    delete m_list->takeItem(row);
    showShift(m_list->currentRow());
}

QStringList ShiftsEditor::usesOf(int row) const
{
    // The rules without the shift, as the core would judge them on OK; the
    // rotations name it as they would have until then.
    SheetRules without = m_rules.rules();
    putInShifts(without);
    const QString name = without.shifts.takeAt(row).name;
    static const QRegularExpression usePath(
        QStringLiteral("^\\$\\.(assignments|rotations)\\[(\\d+)\\]\\.(shift|shifts|days)(?:\\[(\\d+)\\])?$"));
    const EmployeeNames names = m_rules.employeeNames();
    QStringList lines;
    for (const RulesProblem &problem : CheckRules(without)) {
        const QRegularExpressionMatch match = usePath.match(problem.path);
        if (problem.fault != RulesFault::UnknownShift || !match.hasMatch())
            continue;
        const int index = match.captured(2).toInt();
        const int day = match.captured(4).toInt();
        QString line;
        if (match.captured(1) == u"rotations") {
            const Rotation &rotation = without.rotations[index];
            if (rotation.days.value(day) == name)
                line = m_environment.text(Msg::Kqd::ShiftInRotation, {VisibleText(name), VisibleText(rotation.name)});
        } else {
            const Assignment &assignment = without.assignments[index];
            const QString named = match.captured(3) == u"shift" ? assignment.shift : assignment.shifts.value(day);
            if (named == name)
                line = m_environment.text(Msg::Kqd::ShiftStillAssigned,
                                          {VisibleText(name), AssignmentWho(m_environment.language, assignment, names)});
        }
        if (!line.isEmpty() && !lines.contains(line)) // one line for an employee's several assignments
            lines += line;
    }
    return lines;
}

QStringList ShiftsEditor::rotationAssigned(const QList<Rotation> &without, const QString &name) const
{
    SheetRules rules = m_rules.rules();
    putInShifts(rules);
    rules.rotations = without;
    static const QRegularExpression rotationPath(QStringLiteral("^\\$\\.assignments\\[(\\d+)\\]\\.rotation$"));
    const EmployeeNames names = m_rules.employeeNames();
    QStringList lines;
    for (const RulesProblem &problem : CheckRules(rules)) {
        const QRegularExpressionMatch match = rotationPath.match(problem.path);
        if (problem.fault != RulesFault::UnknownRotation || !match.hasMatch())
            continue;
        const Assignment &assignment = rules.assignments[match.captured(1).toInt()];
        if (assignment.rotation != name)
            continue;
        const QString line = m_environment.text(
            Msg::Kqd::RotationStillAssigned,
            {VisibleText(name), AssignmentWho(m_environment.language, assignment, names)});
        if (!lines.contains(line))
            lines += line;
    }
    return lines;
}

void ShiftsEditor::showShift(int row)
{
    m_current = row;
    m_form->setEnabled(row >= 0 && row < m_shifts.size());
    if (m_form->isEnabled())
        fillForm(m_shifts[row]);
    showTimeline(m_form->isEnabled() ? m_shifts[row] : Shift());
}

void ShiftsEditor::showTimeline(const Shift &shift)
{
    m_timeline->setShift(shift);
    const bool narrow = shift.start.isValid() && (shift.checkInOpens < kNarrowWindowMinutes || shift.checkOutCloses < kNarrowWindowMinutes);
    if (narrow)
        m_narrowWindow->setText(m_environment.text(Msg::Kqd::NarrowWindow, {shift.checkInOpens, shift.checkOutCloses}));
    m_narrowWindow->setVisible(narrow);
}

void ShiftsEditor::addBreakRow(const ShiftBreak &piece)
{
    const int row = m_breaks->rowCount();
    m_breaks->insertRow(row);
    // Tab goes through the breaks' boxes in the table's order, then on to
    // the breaks' buttons; a box made later would come last, after OK.
    QWidget *before = row > 0 ? timeAt(m_breaks, row - 1, 1) : static_cast<QWidget *>(m_breaks);
    for (int column = 0; column < 2; ++column) {
        QTimeEdit *box = NewTimeBox(column == 0 ? piece.start : piece.end, m_breaks);
        box->setObjectName(column == 0 ? QStringLiteral("breakStart") : QStringLiteral("breakEnd"));
        connect(box, &QTimeEdit::timeChanged, this, &ShiftsEditor::formChanged);
        m_breaks->setCellWidget(row, column, box);
        QWidget::setTabOrder(before, box);
        before = box;
    }
}

void ShiftsEditor::removeBreak()
{
    const int row = m_breaks->currentRow() >= 0 ? m_breaks->currentRow() : m_breaks->rowCount() - 1;
    if (row < 0)
        return;
    m_breaks->removeRow(row);
    formChanged();
}

void ShiftsEditor::formChanged()
{
    if (m_filling || m_current < 0 || m_current >= m_shifts.size())
        return;
    const QString name = m_shifts[m_current].name;
    m_shifts[m_current] = formShift();
    m_list->item(m_current)->setText(m_shifts[m_current].name);
    if (m_shifts[m_current].name != name)
        m_rotations->setShifts(shiftChoices());
    m_required->setEnabled(m_flexible->isChecked());
    m_latestStart->setEnabled(m_flexible->isChecked());
    showTimeline(m_shifts[m_current]);
}

Shift ShiftsEditor::formShift() const
{
    Shift shift;
    shift.name = m_name->text();
    shift.start = m_start->time();
    shift.end = m_end->time();
    for (const auto &[member, box] : m_minutes)
        shift.*member = box->value();
    for (int row = 0; row < m_breaks->rowCount(); ++row)
        shift.breaks += ShiftBreak{timeAt(m_breaks, row, 0)->time(), timeAt(m_breaks, row, 1)->time()};
    shift.pairing = m_pairing->currentIndex() == 1 ? Pairing::Pairs : Pairing::FirstLast;
    shift.overtimeNeedsApproval = m_needsApproval->isChecked();
    if (m_flexible->isChecked())
        shift.flexible = FlexibleHours{m_required->value(), m_latestStart->time()};
    return shift;
}

void ShiftsEditor::fillForm(const Shift &shift)
{
    m_filling = true;
    m_name->setText(shift.name);
    m_start->setTime(shift.start);
    m_end->setTime(shift.end);
    for (const auto &[member, box] : std::as_const(m_minutes))
        box->setValue(shift.*member);
    m_breaks->setRowCount(0);
    for (const ShiftBreak &piece : shift.breaks)
        addBreakRow(piece);
    m_pairing->setCurrentIndex(shift.pairing == Pairing::Pairs ? 1 : 0);
    m_needsApproval->setChecked(shift.overtimeNeedsApproval);
    m_flexible->setChecked(shift.flexible.has_value());
    m_required->setValue(shift.flexible ? shift.flexible->requiredMinutes : 480);
    m_latestStart->setTime(shift.flexible ? shift.flexible->latestStart : QTime(10, 0));
    m_required->setEnabled(shift.flexible.has_value());
    m_latestStart->setEnabled(shift.flexible.has_value());
    m_filling = false;
}
