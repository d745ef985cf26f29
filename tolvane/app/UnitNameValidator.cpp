/*
 * Answers Invalid, never Intermediate, so the edit refuses the change outright.
 */
#include "UnitNameValidator.h"

#include "core/CommandText.h"
#include "core/TickedItems.h"

QValidator::State UnitNameValidator::validate(QString &input, int &) const
{
    return HasLineBreak(input) || !FitsUnitName(input) ? Invalid : Acceptable;
}
