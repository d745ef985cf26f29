#pragma once

#include "OperatorPrompts.h"

#include <cstdio>

// Replaces whatever is there, as an operator answering "yes to all", and
// prints every message on standard error: for helper programs that move files
// on their own.
class YesToAllPrompts : public OperatorPrompts
{
public:
    void showMessage(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    ReplaceAnswer confirmReplace(const QString &) override { return ReplaceAnswer::YesToAll; }
};
