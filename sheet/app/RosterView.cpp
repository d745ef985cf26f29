#include "RosterView.h"

#include "AttendanceMessages.h"
#include "RosterGrid.h"
#include "MonthGridModel.h"
#include "RosterModel.h"

#include "text/LanguageFile.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSelectOnly = 0;
constexpr int kRest = 1;

QString fillStyle(const QColor &colour)
{
    return QStringLiteral("QToolButton { background: %1; color: black; border: 1px solid #808080; padding: 2px 6px; }"
                          "QToolButton:checked { border: 3px solid #1F3864; font-weight: bold; }")
        .arg(colour.name());
}

} // namespace

RosterView::RosterView(RosterViewSetup setup, QWidget *parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
{
    using namespace Msg::Kqd;
    const LanguageFile &language = *m_setup.language;
    setObjectName(QStringLiteral("RosterView"));
    setWindowTitle(language.message(RosterTitle, {m_setup.monthTitle}));
    for (const Shift &shift : std::as_const(m_setup.rules.shifts))
        m_brushShifts += shift.name;
    m_model = new RosterModel(m_setup.grid, RosterLook(m_brushShifts), language, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createBrushes());
    layout->addWidget(createActions());
    auto *help = new QLabel(language.message(RosterHelp), this);
    help->setWordWrap(true);
    layout->addWidget(help);

    m_grid = new RosterGrid(this);
    m_grid->setObjectName(QStringLiteral("rosterGrid"));
    m_grid->setItemDelegate(new RosterCellDelegate(m_grid));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->frozenView()->verticalHeader()->setDefaultSectionSize(m_grid->verticalHeader()->defaultSectionSize());
    m_grid->strokeEnded = [this] { OnPaint(); };
    layout->addWidget(m_grid, 1);

    // Under the grid: what the last gesture stored, and the corner mark's meaning.
    auto *under = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("rosterStatus"));
    m_status->setWordWrap(true);
    under->addWidget(m_status, 1);
    auto *mark = new QLabel(QStringLiteral("<span style=\"color:%1;\">◢</span>&nbsp;%2")
                                .arg(RosterCellDelegate::markColour().name(), language.message(RosterMarkMeaning).toHtmlEscaped()),
                            this);
    mark->setTextFormat(Qt::RichText);
    under->addWidget(mark);
    layout->addLayout(under);

    // Enter paints the selection with the brush, Delete clears it.
    const auto key = [this](const QKeySequence &keys, auto slot) {
        auto *action = new QAction(m_grid);
        action->setShortcuts({keys});
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        m_grid->addAction(action);
    };
    key(QKeySequence(Qt::Key_Return), &RosterView::OnPaint);
    key(QKeySequence(Qt::Key_Enter), &RosterView::OnPaint);
    key(QKeySequence(Qt::Key_Delete), &RosterView::OnClear);

    // Every day as wide as two characters; 工号 and 姓名 as wide as the grid has them.
    const auto fitEmployees = [this] {
        for (int column = 0; column < RosterModel::kEmployeeColumns && m_setup.employeeWidth; ++column)
            m_grid->setColumnWidth(column, m_setup.employeeWidth(column));
    };
    const auto fit = [this, fitEmployees] {
        const int day = m_grid->fontMetrics().horizontalAdvance(QStringLiteral("早班")) + 12;
        for (int column = RosterModel::kEmployeeColumns; column < m_model->columnCount(); ++column)
            m_grid->setColumnWidth(column, day);
        fitEmployees();
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, fit);
    // The grid widens them as rows come in.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, fitEmployees);
    fit();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, RosterModel::kEmployeeColumns));
    m_grid->setFocus();
    resize(1100, 640);
}

QWidget *RosterView::createBrushes()
{
    using namespace Msg::Kqd;
    const LanguageFile &language = *m_setup.language;
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(language.message(RosterBrushLabel), bar));
    m_brushes = new QButtonGroup(this);
    m_brushes->setExclusive(true);
    const auto add = [&](int id, const QString &text, const QString &tip, const QString &style, const QString &name) {
        auto *button = new QToolButton(bar);
        button->setObjectName(name);
        button->setText(text);
        // The digits choose the brushes from the keyboard: 0 only selects, 1 is rest, 2 on the shifts,
        // at once: a button's own shortcut clicks it a moment later, after a quick drag.
        if (id <= 9) {
            auto *key = new QAction(this);
            key->setShortcut(QKeySequence(Qt::Key_0 + id));
            connect(key, &QAction::triggered, button, [button] { button->setChecked(true); });
            addAction(key);
            button->setToolTip(language.message(RosterBrushKey, {tip, id}));
        } else {
            button->setToolTip(tip);
        }
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        if (!style.isEmpty())
            button->setStyleSheet(style);
        m_brushes->addButton(button, id);
        row->addWidget(button);
    };
    add(kSelectOnly, language.message(RosterSelectBrush), language.message(RosterSelectHint), {}, QStringLiteral("brushSelect"));
    add(kRest, RosterLook::restText(), language.message(RosterBrushHint, {language.message(RosterRestDay)}),
        fillStyle(RosterLook::restColour()), QStringLiteral("brushRest"));
    const QStringList &shifts = m_brushShifts;
    const RosterLook look(shifts);
    for (qsizetype i = 0; i < shifts.size(); ++i) {
        add(int(i) + 2, look.shortName(shifts[i]) == shifts[i] ? shifts[i] : look.shortName(shifts[i]) + u' ' + shifts[i],
            language.message(RosterBrushHint, {shifts[i]}), fillStyle(look.colour(shifts[i])),
            QStringLiteral("brushShift%1").arg(i));
    }
    m_brushes->button(kSelectOnly)->setChecked(true);
    row->addStretch(1);
    return bar;
}

QWidget *RosterView::createActions()
{
    using namespace Msg::Kqd;
    const LanguageFile &language = *m_setup.language;
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const MessageText &text, const char *name, void (RosterView::*slot)()) {
        auto *created = new QPushButton(language.message(text), bar);
        created->setObjectName(QString::fromLatin1(name));
        created->setAutoDefault(false);
        connect(created, &QPushButton::clicked, this, slot);
        row->addWidget(created);
        return created;
    };
    button(RosterMakeRest, "makeRest", &RosterView::OnMakeRest);
    button(RosterClear, "clearRoster", &RosterView::OnClear);
    button(RosterCopyWeek, "copyWeek", &RosterView::OnCopyWeek);
    row->addSpacing(16);
    row->addWidget(new QLabel(language.message(RosterRotationLabel), bar));
    m_rotation = new QComboBox(bar);
    m_rotation->setObjectName(QStringLiteral("rotationChoice"));
    for (const Rotation &rotation : std::as_const(m_setup.rules.rotations))
        m_rotation->addItem(rotation.name);
    row->addWidget(m_rotation);
    row->addWidget(new QLabel(language.message(RosterAnchorLabel), bar));
    m_anchor = new QDateEdit(bar);
    m_anchor->setObjectName(QStringLiteral("rotationAnchor"));
    m_anchor->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_anchor->setCalendarPopup(true);
    row->addWidget(m_anchor);
    QPushButton *fill = button(RosterFill, "fillRotation", &RosterView::OnFill);
    const bool rotations = m_rotation->count() > 0;
    m_rotation->setEnabled(rotations);
    m_anchor->setEnabled(rotations);
    fill->setEnabled(rotations);
    if (!rotations)
        fill->setToolTip(language.message(RosterNoRotation));
    connect(m_rotation, &QComboBox::currentIndexChanged, this, &RosterView::showRotationAnchor);
    showRotationAnchor();
    row->addStretch(1);
    button(CloseButton, "closeRoster", &RosterView::OnClose);
    return bar;
}

void RosterView::OnClose()
{
    reject();
}

void RosterView::showRotationAnchor()
{
    // Day 1 as an assignment of the rotation has it, else the month's first day.
    QDate anchor = m_setup.grid->firstDay();
    for (const Assignment &assignment : std::as_const(m_setup.rules.assignments)) {
        if (assignment.rotation == m_rotation->currentText() && assignment.anchor.isValid()) {
            anchor = assignment.anchor;
            break;
        }
    }
    m_anchor->setDate(anchor);
}

void RosterView::setBrush(const std::optional<QString> &shiftOrRest)
{
    int id = kSelectOnly;
    if (shiftOrRest)
        id = shiftOrRest->isEmpty() ? kRest : int(m_brushShifts.indexOf(*shiftOrRest)) + 2;
    if (QAbstractButton *button = m_brushes->button(id))
        button->setChecked(true);
}

std::optional<QString> RosterView::brush() const
{
    const int id = m_brushes->checkedId();
    if (id == kRest)
        return QString();
    if (id >= 2)
        return m_brushShifts.value(id - 2);
    return std::nullopt;
}

void RosterView::chooseRotation(const QString &rotation, QDate anchor)
{
    m_rotation->setCurrentText(rotation);
    m_anchor->setDate(anchor);
}

QString RosterView::statusText() const
{
    return m_status->text();
}

QList<RosterCell> RosterView::selectedCells() const
{
    QModelIndexList indexes = m_grid->selectionModel()->selectedIndexes();
    std::sort(indexes.begin(), indexes.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return std::pair(a.row(), a.column()) < std::pair(b.row(), b.column());
    });
    QList<RosterCell> cells;
    for (const QModelIndex &index : std::as_const(indexes)) {
        const QDate date = m_model->dateOfColumn(index.column());
        if (date.isValid())
            cells += RosterCell{m_model->useridOf(index.row()), date};
    }
    return cells;
}

QList<RosterCell> RosterView::chosenCells()
{
    const QList<RosterCell> cells = selectedCells();
    if (cells.isEmpty())
        m_status->setText(m_setup.language->message(Msg::Kqd::RosterChooseCells));
    return cells;
}

void RosterView::store(const QList<RosterChange> &changes, std::function<void()> after)
{
    if (changes.isEmpty() || m_storing)
        return;
    m_storing = true;
    m_grid->setEnabled(false);
    const QPointer<RosterView> self(this);
    m_setup.store(changes, [self, after = std::move(after)](const QString &stored) {
        if (!self)
            return;
        self->m_storing = false;
        self->m_grid->setEnabled(true);
        self->m_grid->setFocus();
        self->m_status->setText(stored);
        if (!stored.isEmpty() && after)
            after();
    });
}

void RosterView::OnPaint()
{
    const std::optional<QString> shift = brush();
    if (!shift)
        return;
    const QList<RosterCell> cells = selectedCells();
    if (cells.isEmpty())
        return;
    store(PaintChanges(cells, shift->isEmpty() ? std::nullopt : shift));
}

void RosterView::OnMakeRest()
{
    if (const QList<RosterCell> cells = chosenCells(); !cells.isEmpty())
        store(PaintChanges(cells, std::nullopt));
}

void RosterView::OnClear()
{
    if (const QList<RosterCell> cells = chosenCells(); !cells.isEmpty())
        store(ClearChanges(cells));
}

void RosterView::OnFill()
{
    if (const QList<RosterCell> cells = chosenCells(); !cells.isEmpty())
        store(RotationFillChanges(m_setup.rules, m_rotation->currentText(), m_anchor->date(), cells));
}

void RosterView::OnCopyWeek()
{
    using namespace Msg::Kqd;
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    QList<int> rows;
    QDate first;
    for (const QModelIndex &index : selected) {
        const QDate date = m_model->dateOfColumn(index.column());
        if (!date.isValid())
            continue;
        if (!rows.contains(index.row()))
            rows += index.row();
        if (!first.isValid() || date < first)
            first = date;
    }
    if (rows.isEmpty()) {
        m_status->setText(m_setup.language->message(RosterChooseCells));
        return;
    }
    std::sort(rows.begin(), rows.end());
    // The week is the seven days from the first selected; those of them in the month are copied.
    QList<RosterPlannedDay> week;
    int daysShown = 0;
    for (int day = 0; day < 7; ++day) {
        const int column = m_model->columnOfDate(first.addDays(day));
        if (column < 0)
            continue;
        ++daysShown;
        for (const int row : std::as_const(rows))
            week += RosterPlannedDay{{m_model->useridOf(row), first.addDays(day)}, m_model->planOf(row, column)};
    }
    const QList<RosterChange> changes = CopyWeekChanges(week);
    if (changes.isEmpty()) {
        m_status->setText(m_setup.language->message(RosterCopyNothing));
        return;
    }
    store(changes, [this, daysShown, first, rows] {
        if (daysShown < 7)
            m_status->setText(m_status->text() + u' ' + m_setup.language->message(RosterCopyPartWeek, {daysShown}));
        // The week copied onto is selected, for a copy on to the one after.
        const int from = m_model->columnOfDate(first.addDays(7));
        const int to = m_model->columnOfDate(first.addDays(13));
        const int last = to >= 0 ? to : m_model->columnCount() - 1;
        if (from < 0)
            return;
        QItemSelection next;
        for (const int row : rows) {
            if (row < m_model->rowCount())
                next.select(m_model->index(row, from), m_model->index(row, last));
        }
        m_grid->selectionModel()->select(next, QItemSelectionModel::ClearAndSelect);
    });
}
