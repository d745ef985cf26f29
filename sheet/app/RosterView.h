#pragma once

#include "RosterChanges.h"

#include "core/SheetRules.h"

#include <QDialog>

#include <functional>
#include <optional>

class LanguageFile;
class MonthGridModel;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class RosterGrid;
class RosterModel;

// What the roster view is opened with: the window's month grid, whose rows
// it shows; the rules, whose shifts are its brushes and whose rotations it
// fills from; and the window's way of storing one gesture's entries as one
// batch, which tells done the words for the status line once stored (empty:
// nothing stored, the window has said why).
struct RosterViewSetup
{
    MonthGridModel *grid = nullptr;
    SheetRules rules;
    const LanguageFile *language = nullptr;
    QString monthTitle;
    std::function<void(const QList<RosterChange> &changes, std::function<void(const QString &)> done)> store;
    // The width of the month grid's 工号 or 姓名 column.
    std::function<int(int column)> employeeWidth;
};

// 排班: employees by the days of the month shown, each day its planned
// shift's short name or 休 in the shift's colour, where it came from in its
// tooltip, a corner mark on a roster entry's day. The clerk chooses a brush
// (a shift, 休, or only selecting) and drags across cells: on release they
// are stored. On the cells selected: 设为休息, 清除排班 (back to the
// assignments), 按轮班填充 (a rotation of the rules from a chosen day 1) and
// 复制到下周 (seven days from the first selected onto the seven after).
// Enter paints the selection, Delete clears it; Esc closes.
class RosterView : public QDialog
{
    Q_OBJECT

public:
    RosterView(RosterViewSetup setup, QWidget *parent = nullptr);

    RosterGrid *grid() const { return m_grid; }
    RosterModel *model() const { return m_model; }
    // The brush: none only selects; an empty text is rest.
    void setBrush(const std::optional<QString> &shiftOrRest);
    std::optional<QString> brush() const;
    // Rotation by name and its day 1, for 按轮班填充.
    void chooseRotation(const QString &rotation, QDate anchor);
    QString statusText() const;
    bool isStoring() const { return m_storing; }

    void OnPaint();
    void OnMakeRest();
    void OnClear();
    void OnFill();
    void OnCopyWeek();
    void OnClose();

private:
    QWidget *createBrushes();
    QWidget *createActions();
    QList<RosterCell> selectedCells() const;
    // The cells a button works on; none: the status asks for some.
    QList<RosterCell> chosenCells();
    // Stores the gesture; then, when stored, after runs. No other gesture
    // starts meanwhile.
    void store(const QList<RosterChange> &changes, std::function<void()> after = {});
    void showRotationAnchor();

    RosterViewSetup m_setup;
    RosterModel *m_model;
    RosterGrid *m_grid;
    QButtonGroup *m_brushes;
    QStringList m_brushShifts; // by button id - 2: 0 only selects, 1 is rest
    QComboBox *m_rotation;
    QDateEdit *m_anchor;
    QLabel *m_status;
    bool m_storing = false;
};
