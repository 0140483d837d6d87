// The internet connection overview of IfManager.
#include "ifmanager.h"

#include "httpengine.h"
#include "invalidreply.h"
#include "webaddresses.h"
#include "webwait.h"

#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {

// The route command lives in function statics, so setRouteCommand() changes it for every later
// readDefaultRoute() call in the program.
QString &routeProgram()
{
    static QString program = QStringLiteral("ip");
    return program;
}

QStringList &routeArguments()
{
    static QStringList arguments = {QStringLiteral("route"), QStringLiteral("show"), QStringLiteral("to"),
                                    QStringLiteral("0.0.0.0/0")};
    return arguments;
}

QString yes()
{
    return QStringLiteral("<font color=\"green\"><b>") + IfManager::tr("JA") + QStringLiteral("</b></font>");
}

QString no()
{
    return QStringLiteral("<font color=\"red\"><b>") + IfManager::tr("NEIN") + QStringLiteral("</b></font>");
}

// Opens a TCP connection and closes it again; true when it opened within the time.
bool reaches(const QString &host, quint16 port, int timeoutMs)
{
    // AnyIPProtocol lets the host resolve to IPv4 or IPv6. waitForConnected blocks the calling
    // thread for up to timeoutMs.
    QTcpSocket socket;
    socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    const bool opened = socket.waitForConnected(timeoutMs);
    if (opened)
        socket.disconnectFromHost();
    socket.close();
    return opened;
}

} // namespace

void IfManager::setRouteCommand(const QString &program, const QStringList &arguments)
{
    routeProgram() = program;
    routeArguments() = arguments;
}

bool IfManager::internetOverview(QString &html, int timeoutMs)
{
    quint16 webPort = 80;
    const QString webHost = WebAddresses::host(WebAddresses::MakerWebHost, &webPort, 80);
    quint16 dnsPort = 53;
    const QString dnsHost = WebAddresses::host(WebAddresses::PublicDns, &dnsPort, 53);

    html = QStringLiteral("<html><b>") + tr("Internet Verbindungsübersicht") + QStringLiteral("</b><br><br>");
    // Switched off means no connection at all, tests included.
    if (HttpEngine::webAccessOff()) {
        html += InvalidReply::accessOffText();
        return false;
    }
    // Bit 1 marks a resolved name, bit 2 a reachable DNS server and bit 4 a reachable web host.
    int flags = 0;

    // Clears the id of any earlier answer so that it cannot pass for this look-up's result.
    m_hostInfo.setLookupId(-1);
    QPointer<IfManager> self(this);
    WebWait wait(this);
    m_lookupWait = &wait;
    const int id = QHostInfo::lookupHost(webHost, this, SLOT(lookedUp(QHostInfo)));
    m_lookupId = id;
    // lookedUp() compares against m_lookupId, which is set only after lookupHost() returns. An
    // answer delivered before then did not release the wait, so it is checked for here.
    if (m_hostInfo.lookupId() == id)
        wait.answer();
    const WebWait::Outcome outcome = wait.wait(timeoutMs);
    // The wait may run events during which the manager is deleted, so the pointer to the stack
    // wait is cleared only if the manager still exists.
    if (self)
        m_lookupWait = nullptr;
    // A look-up not answered in time is aborted so that its result is not delivered later.
    if (outcome != WebWait::Answered)
        QHostInfo::abortHostLookup(id);
    if (outcome == WebWait::Cancelled)
        return false;
    html += tr("Namensauflösung: ");
    // An id still at -1 means no answer arrived, even though its error reads NoError.
    if (m_hostInfo.error() == QHostInfo::NoError && m_hostInfo.lookupId() != -1) {
        html += yes();
        flags = 1;
    } else {
        html += no();
    }

    html += QStringLiteral("<br>") + tr("Internet erreichbar: ");
    if (reaches(dnsHost, dnsPort, timeoutMs)) {
        html += yes();
        flags |= 2;
    } else {
        html += no();
    }

    html += QStringLiteral("<br>") + tr("voll funktionsfähig: ");
    // The web host is tried only after the DNS server was reached.
    if ((flags & 2) && reaches(webHost, webPort, timeoutMs)) {
        html += yes();
        flags |= 4;
    } else {
        html += no();
    }

    html += QStringLiteral("<br><br>") + tr("Verbindungsdetails:") + QStringLiteral("<br>");
    readDefaultRoute(html);

    // For example, a resolved name with an unreachable DNS server gives flags 1 and the firewall
    // hint. A reached server with an unresolved name gives 2 and the DNS hint. Both passing
    // without the web host gives 3 and no hint.
    if (flags == 1)
        html += QStringLiteral("<br><br>")
                + tr("Es scheint, der Internetzugang ist durch <b>firewall und proxy</b> geschützt.");
    else if (flags == 2)
        html += QStringLiteral("<br><br>")
                + tr("Es scheint, der <b>Nameserver (DNS)</b> ist nicht oder falsch konfiguriert.");
    // True only when bit 4 is set, since the other two bits sum to 3.
    return flags > 3;
}

void IfManager::readDefaultRoute(QString &html)
{
    QProcess process;
    process.start(routeProgram(), routeArguments(), QIODevice::ReadOnly);
    QString line;
    // Only the first line of output is read, and at most 1024 bytes of it.
    if (process.waitForFinished(5000)) {
        line = QString::fromLocal8Bit(process.readLine(1024));
    } else {
        // A command still running after 5000 ms is killed and given up to 1000 ms to end. The line
        // then stays empty.
        process.kill();
        process.waitForFinished(1000);
    }
    if (line.isEmpty()) {
        html += tr("Die Verbindungstabelle wurde nicht gefunden!");
        return;
    }
    // For output such as "default via G dev N ...", the split gives G at index 2 and N at index 4,
    // so at least five fields are needed.
    const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")));
    if (parts.size() <= 4) {
        html += tr("Es wurde kein 'default' Eintrag gefunden!");
        return;
    }
    // The route's texts come from the system; they are escaped before they go into HTML.
    html += tr("router: ") + parts.at(2).toHtmlEscaped() + QStringLiteral("<br>");
    // Reset on every call. The interface is found by name among the records, so rescan() must have
    // filled them first, or it reads as unknown.
    m_defaultInterface = nullptr;
    for (ExtendedNetworkInterface *record : qAsConst(m_interfaces)) {
        if (record->name() == parts.at(4)) {
            m_defaultInterface = record;
            break;
        }
    }
    html += tr("interface: ")
            + (m_defaultInterface ? m_defaultInterface->humanReadableName().toHtmlEscaped() : tr("unbekannt"))
            + QStringLiteral("<br>");
}
