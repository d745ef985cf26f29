/*
 * Holds the rules behind the chooser's quick filters and context menu as plain functions without
 * state. A list row carries one number that packs its type and its index, and the check functions
 * work out a row's new mark from its type, selection and present mark.
 */
#include "SelectionFilters.h"

QStringList SelectionFilterItems()
{
    return {QStringLiteral("不改变"), QStringLiteral("所有模板"), QStringLiteral("所有员工"),
            QStringLiteral("所有一号模板"), QStringLiteral("所有二号模板"), QStringLiteral("全不选")};
}

RowType RowTypeOfValue(quint32 value)
{
    return RowType(value & 0xFu);
}

// The type takes the low 4 bits and the index the rest: index 5 with type value 2 gives 5 * 16 + 2
// = 82, from which 82 >> 4 restores 5 and 82 & 15 restores 2. A type above 15 would spill into the
// index.
quint32 RowValue(RowType type, int rowIndex)
{
    return (quint32(rowIndex) << 4) | quint32(type);
}

int RowIndexOfValue(quint32 value)
{
    return int(value >> 4);
}

bool FilteredCheck(SelectionFilter filter, RowType type, bool checked)
{
    const bool first = type == RowType::FirstTemplate;
    const bool second = type == RowType::SecondTemplate || type == RowType::SecondTemplateOnly;
    switch (filter) {
    case SelectionFilter::NoChange:
        return checked;
    case SelectionFilter::AllTemplates:
        // The only filter that adds to the present marks; the ones below replace them.
        return checked || first || second;
    case SelectionFilter::AllEmployees:
        // A SecondTemplateOnly row passes here as well as under SecondTemplates.
        return type != RowType::SecondTemplate;
    case SelectionFilter::FirstTemplates:
        return first;
    case SelectionFilter::SecondTemplates:
        return second;
    case SelectionFilter::SelectNone:
        return false;
    }
    return checked;
}

bool CommandCheck(SelectionCommand command, bool selected, bool checked)
{
    switch (command) {
    case SelectionCommand::CheckSelected:
        return checked || selected;
    case SelectionCommand::UncheckSelected:
        // An unselected row keeps its mark.
        return checked && !selected;
    case SelectionCommand::CheckAll:
        return true;
    case SelectionCommand::UncheckAll:
        return false;
    }
    return checked;
}
