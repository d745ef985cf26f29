/*
 * Edits an ordered list of shift keys through a list, a box of shifts and four buttons. m_entries
 * holds the truth; showEntries writes the list anew from it, and showChoice then sets the box and
 * buttons for the current row. A pick in the box comes back through choose. m_filling is set while
 * the code itself changes the controls, so that their signals are not taken for the user's.
 * changed goes out on the user's edits, not from setChoices or setEntries.
 */
#include "ShiftSequence.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ShiftSequence::ShiftSequence(Texts texts, const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_texts(std::move(texts))
{
    // Made in the order Tab goes through them: the list, the entry's shift,
    // then the buttons.
    m_list = new QListWidget(this);
    m_list->setObjectName(name);
    m_list->setMinimumHeight(fontMetrics().height() * 6);
    m_shift = new QComboBox(this);
    m_shift->setObjectName(name + QStringLiteral("Shift"));
    auto *choice = new QLabel(m_texts.choice, this);
    choice->setBuddy(m_shift);
    auto *addButton = new QPushButton(m_texts.add, this);
    addButton->setObjectName(name + QStringLiteral("Add"));
    m_remove = new QPushButton(m_texts.remove, this);
    m_remove->setObjectName(name + QStringLiteral("Remove"));
    m_up = new QPushButton(m_texts.up, this);
    m_up->setObjectName(name + QStringLiteral("Up"));
    m_down = new QPushButton(m_texts.down, this);
    m_down->setObjectName(name + QStringLiteral("Down"));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {addButton, m_remove, m_up, m_down})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 0, 0, 1, 2);
    layout->addLayout(buttons, 0, 2, 2, 1);
    layout->addWidget(choice, 1, 0);
    layout->addWidget(m_shift, 1, 1);
    layout->setColumnStretch(1, 1);

    connect(m_list, &QListWidget::currentRowChanged, this, &ShiftSequence::showChoice);
    connect(m_shift, &QComboBox::currentIndexChanged, this, &ShiftSequence::choose);
    connect(addButton, &QPushButton::clicked, this, &ShiftSequence::add);
    connect(m_remove, &QPushButton::clicked, this, &ShiftSequence::remove);
    connect(m_up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { move(1); });
    showChoice(-1);
}

void ShiftSequence::setChoices(const QList<std::pair<int, QString>> &choices)
{
    m_choices = choices;
    // Clearing and filling the box moves its index; without the flag choose would write those
    // passing shifts into the current entry.
    m_filling = true;
    m_shift->clear();
    for (const auto &[key, shift] : m_choices)
        m_shift->addItem(shift, key);
    if (!m_texts.rest.isEmpty())
        m_shift->addItem(m_texts.rest, kRest);
    m_filling = false;
    // The lines are written anew, as a key may now have another name; the current row stays.
    showEntries(m_list->currentRow());
}

void ShiftSequence::setEntries(const QList<int> &keys)
{
    m_entries = keys;
    showEntries(m_entries.isEmpty() ? -1 : 0);
}

QString ShiftSequence::nameOf(int key) const
{
    if (key == kRest)
        return m_texts.rest;
    for (const auto &[choice, shift] : m_choices) {
        if (choice == key)
            return shift;
    }
    return {};
}

void ShiftSequence::setCurrent(int row)
{
    m_list->setCurrentRow(row);
}

void ShiftSequence::add()
{
    // The shift chosen last, so that a run of one shift is typed quickly.
    const int row = m_list->currentRow() + 1;
    const QVariant chosen = m_shift->currentData();
    // The box has no current data when it is empty or the entry's key is not offered. Then the
    // first shift is taken, or rest when there are no shifts.
    const int key = chosen.isValid() ? chosen.toInt() : (m_choices.isEmpty() ? kRest : m_choices.first().first);
    if (key == kRest && m_texts.rest.isEmpty())
        return; // no shift to offer
    m_entries.insert(row, key);
    showEntries(row);
    m_list->setFocus();
    Q_EMIT changed();
}

void ShiftSequence::remove()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    m_entries.removeAt(row);
    // The entry that moved up is chosen next: of three, removing row 2 leaves min(2, 1) = 1, and
    // removing the only one gives -1, no row.
    showEntries(std::min(row, int(m_entries.size()) - 1));
    Q_EMIT changed();
}

void ShiftSequence::move(int by)
{
    const int row = m_list->currentRow();
    // The ends do not wrap: row 0 moved by -1 would be -1, so nothing happens.
    if (row < 0 || row + by < 0 || row + by >= m_entries.size())
        return;
    m_entries.swapItemsAt(row, row + by);
    showEntries(row + by);
    Q_EMIT changed();
}

void ShiftSequence::showEntries(int current)
{
    m_filling = true;
    m_list->clear();
    for (int row = 0; row < m_entries.size(); ++row)
        m_list->addItem(m_texts.entry(row, nameOf(m_entries[row])));
    m_filling = false;
    m_list->setCurrentRow(current);
    // Called directly too, since setCurrentRow sends no signal when the row stays the same, as
    // with -1 on an empty list.
    showChoice(current);
}

void ShiftSequence::showChoice(int row)
{
    const bool chosen = row >= 0 && row < m_entries.size();
    m_remove->setEnabled(chosen);
    m_up->setEnabled(chosen && row > 0);
    m_down->setEnabled(chosen && row + 1 < m_entries.size());
    if (!chosen || m_filling)
        return;
    m_filling = true;
    // A key that is not offered gives index -1, which empties the box and leaves the entry as it
    // is.
    m_shift->setCurrentIndex(m_shift->findData(m_entries[row]));
    m_filling = false;
}

void ShiftSequence::choose()
{
    const int row = m_list->currentRow();
    if (m_filling || row < 0 || row >= m_entries.size() || !m_shift->currentData().isValid())
        return;
    m_entries[row] = m_shift->currentData().toInt();
    // Just this line is rewritten, so the list keeps its current row.
    m_list->item(row)->setText(m_texts.entry(row, nameOf(m_entries[row])));
    Q_EMIT changed();
}
