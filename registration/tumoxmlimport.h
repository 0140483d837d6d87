#ifndef TUMOXMLIMPORT_H
#define TUMOXMLIMPORT_H

#include "tumoimport.h"
#include "tumoxmlconverter.h"
#include "xmldocument.h"

// The reader of the registration and competition files (root element
// "cycleball_notification"): a club's registration for a tournament or a season, or a
// whole competition. The file is parsed once, when the reader is built; every pass then
// asks the converter over that tree.
//
// A file that breaks off keeps what was parsed before the error: the reader goes on over
// it and leaves the syntax message in syntaxWarning() for the window to show. A file of
// another kind, or one with a text longer than its field may be, leaves an empty tree, so
// that every pass finds nothing, and says why in m_message; so does a file whose logos
// are refused.
class TuMoXmlImport : public TuMoImport
{
    Q_OBJECT

public:
    // Who has the picture worker check the logos: the reader at once when it parses, in
    // its own thread, or its caller (checkLogoAt, then takeLogoChecks), which may let the
    // window run meanwhile.
    enum LogoChecks { LogosAtOnce, LogosByCaller };

    explicit TuMoXmlImport(const QString &fileName, LogoChecks logoChecks = LogosAtOnce);
    ~TuMoXmlImport() override;

    // Parses the bytes in place of the file (the same checks as for a file).
    void readBytes(const QByteArray &bytes);
    // For the bytes read next; the file given to the constructor is read with the defaults.
    void setTextLimits(const XmlTextLimits &limits)
    {
        m_document.setTextLimits(limits);
        m_converter.setTextLimits(limits);
    }

    bool importClubs() override;
    bool importAthletes() override;
    bool importTeams() override;
    bool readCompetitionHeader(Competition &competition, Club &club) override;
    bool uidReplaced() const override { return m_converter.uidReplaced(); }
    unsigned masterDataMask() override;
    bool readCompetition(TuMoCompetition &competition) override;

    // The checks of the logos, each once, in turn on one thread while nothing else uses
    // the reader (see TuMoXmlConverter::checkLogoAt); none when the file was refused
    // already.
    int logoCount() const { return m_converter.logos().size(); }
    bool checkLogoAt(int index, PictureBudget *budget) { return m_converter.checkLogoAt(index, budget); }
    void finishLogoChecks() { m_converter.finishLogoChecks(); }
    // Takes the checks made (see TuMoXmlConverter::takeLogoChecks). False when a logo
    // refuses the file, or the checks took too long or were cancelled: the file is then
    // dropped, and m_message says why (empty when cancelled).
    bool takeLogoChecks(const PictureBudget &budget);

    // The warning about a damaged file, for the user; empty when the file parsed.
    const QString &syntaxWarning() const { return m_syntaxWarning; }

    // Reads the whole competition of a file into `competition` (which must have its
    // database); false with the reason in `message`, rich text like m_message.
    static bool readCompetitionFile(const QString &fileName, TuMoCompetition &competition, QString *message);

private:
    void checkParsed(bool parsed);
    void refuse(const QString &why);

    XmlDocument m_document;
    TuMoXmlConverter m_converter;
    QString m_syntaxWarning;
    LogoChecks m_logoChecks;
};

#endif // TUMOXMLIMPORT_H
