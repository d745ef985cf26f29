#pragma once

#include "OperatorPrompts.h"

#include <QList>
#include <QStringList>

// Prompts for tests: records every message and question, answers questions
// from a list (then with the last answer given, or cancel).
class RecordingPrompts : public OperatorPrompts
{
public:
    explicit RecordingPrompts(QList<ReplaceAnswer> answers = {})
        : m_answers(std::move(answers))
    {
    }

    void showMessage(const QString &text) override { messages += text; }

    ReplaceAnswer confirmReplace(const QString &filePath) override
    {
        questions += filePath;
        if (m_answers.isEmpty())
            return ReplaceAnswer::Cancel;
        return m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.first();
    }

    QStringList messages;
    QStringList questions;

private:
    QList<ReplaceAnswer> m_answers;
};
