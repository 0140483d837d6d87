#ifndef SCRIPTEDQUESTIONS_H
#define SCRIPTEDQUESTIONS_H

#include "samerecordquestion.h"

#include <QList>
#include <QString>

// Answers the data store's question whether two records are the same, for as long as it
// lives: from a queue the test fills beforehand ("no" when it is empty), and records every
// question.
class ScriptedQuestions
{
public:
    struct Asked
    {
        QString kind;
        QString record;
        QString entry;
    };

    ScriptedQuestions()
    {
        SameRecordQuestion::install([this](const QString &kind, const QString &record, const QString &entry) {
            asked << Asked{kind, record, entry};
            return answers.isEmpty() ? false : answers.takeFirst();
        });
    }
    ~ScriptedQuestions() { SameRecordQuestion::install(SameRecordQuestion::Answer()); }
    ScriptedQuestions(const ScriptedQuestions &) = delete;
    ScriptedQuestions &operator=(const ScriptedQuestions &) = delete;

    QList<bool> answers;
    QList<Asked> asked;
};

#endif // SCRIPTEDQUESTIONS_H
