#include "RotationsPart.h"

#include "EditorControls.h"
#include "EditorMessages.h"
#include "ShiftSequence.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

RotationsPart::RotationsPart(const EditorEnvironment &environment, WhyKept whyKept, QWidget *parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_whyKept(std::move(whyKept))
{
    const auto text = [this](const MessageText &message) { return m_environment.text(message); };
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("rotations"));
    m_list->setMaximumWidth(fontMetrics().horizontalAdvance(u'名') * 10);
    const ListColumn listColumn = NewListColumn(m_list, text(Msg::Kqd::AddRotation), text(Msg::Kqd::RemoveRotation), this);
    QPushButton *add = listColumn.add;
    QPushButton *remove = listColumn.remove;
    add->setObjectName(QStringLiteral("addRotation"));
    remove->setObjectName(QStringLiteral("removeRotation"));

    m_form = new QWidget(this);
    m_name = new QLineEdit(m_form);
    m_name->setObjectName(QStringLiteral("rotationName"));
    const QString rest = text(Msg::Kqd::RestDay);
    m_days = new ShiftSequence({text(Msg::Kqd::AddDay), text(Msg::Kqd::RemoveDay), text(Msg::Kqd::MoveUp), text(Msg::Kqd::MoveDown),
                                text(Msg::Kqd::DayShift), rest,
                                [this](int index, const QString &shift) {
                                    return m_environment.text(Msg::Kqd::CycleDay, {index + 1, shift});
                                }},
                               QStringLiteral("days"), m_form);
    m_summary = new QLabel(m_form);
    m_summary->setObjectName(QStringLiteral("cycleSummary"));
    m_summary->setWordWrap(true);
    auto *form = new QFormLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(text(Msg::Kqd::RotationName), m_name);
    form->addRow(m_days);
    form->addRow(m_summary);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(listColumn.layout);
    layout->addWidget(m_form, 1);

    connect(m_list, &QListWidget::currentRowChanged, this, &RotationsPart::showRotation);
    connect(add, &QPushButton::clicked, this, &RotationsPart::addRotation);
    connect(remove, &QPushButton::clicked, this, &RotationsPart::removeRotation);
    connect(m_name, &QLineEdit::textChanged, this, &RotationsPart::formChanged);
    connect(m_days, &ShiftSequence::changed, this, &RotationsPart::formChanged);
    m_form->setEnabled(false);
}

void RotationsPart::setShifts(const QList<std::pair<int, QString>> &shifts)
{
    m_days->setChoices(shifts);
}

void RotationsPart::load(const QList<Rotation> &rotations, const QHash<QString, int> &keyOfShift)
{
    for (const Rotation &rotation : rotations) {
        // The stored rules were checked: every day names a shift, or rest.
        Edited edited{rotation.name, rotation.name, {}};
        for (const QString &day : rotation.days)
            edited.days += day.isEmpty() ? ShiftSequence::kRest : keyOfShift.value(day, ShiftSequence::kRest);
        m_rotations += edited;
        m_list->addItem(rotation.name);
    }
    m_list->setCurrentRow(m_rotations.isEmpty() ? -1 : 0);
}

QList<Rotation> RotationsPart::rotations() const
{
    QList<Rotation> rotations;
    for (const Edited &edited : m_rotations) {
        Rotation rotation{edited.name, {}};
        for (int key : edited.days)
            rotation.days += key == ShiftSequence::kRest ? QString() : m_days->nameOf(key);
        rotations += rotation;
    }
    return rotations;
}

QHash<QString, QString> RotationsPart::renamed() const
{
    QHash<QString, QString> names;
    for (const Edited &edited : m_rotations) {
        if (!edited.readAs.isEmpty() && edited.readAs != edited.name)
            names.insert(edited.readAs, edited.name);
    }
    return names;
}

void RotationsPart::showProblem(const QString &path)
{
    static const QRegularExpression rotationPath(QStringLiteral("^\\$\\.rotations\\[(\\d+)\\](?:\\.days\\[(\\d+)\\])?"));
    const QRegularExpressionMatch match = rotationPath.match(path);
    if (!match.hasMatch())
        return;
    m_list->setCurrentRow(match.captured(1).toInt());
    if (match.hasCaptured(2))
        m_days->setCurrent(match.captured(2).toInt());
}

void RotationsPart::addRotation()
{
    const Edited added{m_environment.text(Msg::Kqd::NewRotationName), {}, {}};
    m_rotations += added;
    m_list->addItem(added.name);
    m_list->setCurrentRow(int(m_rotations.size()) - 1);
    m_name->setFocus();
    m_name->selectAll();
}

void RotationsPart::removeRotation()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    QList<Rotation> without = rotations();
    const QString name = without.takeAt(row).name;
    const QStringList stillAssigned = m_whyKept(without, name);
    if (!stillAssigned.isEmpty()) {
        m_environment.tell(this, stillAssigned.join(u'\n'));
        return;
    }
    m_current = -1; // the rotation shown is gone: nothing is read back into it
    m_rotations.removeAt(row);
    delete m_list->takeItem(row);
    showRotation(m_list->currentRow());
}

void RotationsPart::showRotation(int row)
{
    m_current = row;
    m_form->setEnabled(row >= 0 && row < m_rotations.size());
    m_filling = true;
    m_name->setText(m_form->isEnabled() ? m_rotations[row].name : QString());
    m_days->setEntries(m_form->isEnabled() ? m_rotations[row].days : QList<int>());
    m_filling = false;
    showSummary();
}

void RotationsPart::formChanged()
{
    if (m_filling || m_current < 0 || m_current >= m_rotations.size())
        return;
    m_rotations[m_current].name = m_name->text();
    m_rotations[m_current].days = m_days->entries();
    m_list->item(m_current)->setText(m_name->text());
    showSummary();
}

void RotationsPart::showSummary()
{
    const QList<int> &days = m_days->entries();
    m_summary->setText(m_form->isEnabled() ? m_environment.text(Msg::Kqd::CycleSummary,
                                                                {int(days.size()), int(std::count(days.cbegin(), days.cend(), ShiftSequence::kRest))})
                                           : QString());
}
