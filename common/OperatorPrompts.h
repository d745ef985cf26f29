#pragma once

#include <QString>

// The operator's answer when a file of the same name is already there.
enum class ReplaceAnswer { Yes, YesToAll, No, Cancel };

// How a core speaks to the operator: the dialogs show OK-only message boxes
// and ask with buttons, the command-line tool prints and follows its options,
// tests record.
class OperatorPrompts
{
public:
    virtual ~OperatorPrompts() = default;

    virtual void showMessage(const QString &text) = 0;
    virtual ReplaceAnswer confirmReplace(const QString &filePath) = 0;
};
