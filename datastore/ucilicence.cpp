#include "ucilicence.h"

#include "athlete.h"
#include "prompter.h"
#include "ucivalidator.h"

#include <QCoreApplication>
#include <QRegularExpression>

bool UciLicence::isValid() const
{
    return UCIValidator::isValid(licence);
}

void cleanLicence(QString &licence, const QString &text)
{
    licence.clear();
    licence.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            licence += c;
    }
}

void cleanLicence(UciLicence &licence, const QString &text)
{
    QString cleaned;
    cleanLicence(cleaned, text);
    licence = cleaned;
}

QString nationOfLicence(const QString &licence)
{
    static const QRegularExpression national(QStringLiteral("\\A[A-Z]{3}[0-9]{8}\\z"));
    if (national.match(licence).hasMatch())
        return licence.left(3);
    return QString();
}

bool checkUciLicence(const Athlete &athlete, bool quiet)
{
    if (athlete.licence().isValid())
        return true;
    if (!quiet) {
        const QString text =
            QCoreApplication::translate("UciLicence",
                                        "Für den Sportler <b>%1</b> ist nicht die <b>11-stellige UCI-ID</b> als Lizenz hinterlegt!<br><br>Bitte korrigieren Sie dies!")
                .arg(athlete.name());
        Prompter::instance()->message(nullptr, QMessageBox::Warning, QStringLiteral("UCI-Licence"), text,
                                      QMessageBox::Ok, QMessageBox::Ok);
    }
    return false;
}
