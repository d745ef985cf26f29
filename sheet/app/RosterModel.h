#pragma once

#include "RosterChanges.h"
#include "RosterLook.h"

#include <QAbstractTableModel>

class LanguageFile;
class MonthGridModel;
struct MonthGridDay;

// The roster view's table (排班): the month grid's employees as it shows
// them (工号 and 姓名, then one column a day), each day its planned shift's
// short name or 休 in the shift's colour. It holds nothing of its own: the
// cells are the grid's rows, computed off the window's thread, so that the
// view opens at once on a month of a thousand employees and shows each
// recomputed row as the grid takes it.
class RosterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kEmployeeColumns = 2; // 工号, 姓名
    enum Role {
        RosterRole = Qt::UserRole + 20, // true: the day's plan is a roster entry (a corner mark)
        ShiftRole,                      // the planned shift; empty for rest; invalid without a plan
    };

    RosterModel(MonthGridModel *grid, RosterLook look, const LanguageFile &language, QObject *parent = nullptr);

    QDate dateOfColumn(int column) const;
    int columnOfDate(QDate date) const; // -1 outside the month
    QString useridOf(int row) const;
    // The plan of the day: none without one, empty text for rest.
    std::optional<QString> planOf(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const MonthGridDay *dayAt(int row, int column) const;
    QString toolTip(int row, int column, const MonthGridDay &day) const;
    void follow();

    MonthGridModel *m_grid;
    RosterLook m_look;
    const LanguageFile &m_language;
};
