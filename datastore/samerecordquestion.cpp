/*
 * Keeps one process-wide answer in a function-local static, which install() replaces and ask()
 * calls; with none installed, ask() logs the question and answers false.
 */
#include "samerecordquestion.h"

#include <QDebug>

namespace {
SameRecordQuestion::Answer &installedAnswer()
{
    static SameRecordQuestion::Answer answer;
    return answer;
}
}

void SameRecordQuestion::install(const Answer &answer)
{
    installedAnswer() = answer;
}

bool SameRecordQuestion::ask(const QString &kind, const QString &record, const QString &entry)
{
    if (installedAnswer())
        return installedAnswer()(kind, record, entry);
    qDebug() << "unanswered question: same" << kind << record << entry;
    return false;
}
