#pragma once

#include <QValidator>

// The unit name edit takes one line (a line break would become a command of
// its own) of no more than the terminal takes (FitsUnitName): longer text
// cannot be typed or pasted, as with the password edits' limits.
class UnitNameValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
