// The web calendars' pages and answers: each reader's page parser and the day answer of
// the results service, with the merge of its lines and the date forms the pages use.

#include "fuzzsupport.h"
#include "httphongkongreader.h"
#include "httpmurteskreader.h"
#include "httppankracreader.h"
#include "httpswissreader.h"
#include "httptolmerreader.h"
#include "pagescraping.h"

#include <QGuiApplication>
#include <QUrl>

namespace {

// Rich-text documents need fonts, and so a GUI application (offscreen).
void guiSetUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace

// The font configuration library keeps its caches until the process ends; that is no
// leak of ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    guiSetUp();
    const QByteArray bytes = fuzzBytes(data, size);
    bool recognised = false;
    HttpHongKongReader::parsePage(bytes, QUrl(QStringLiteral("http://hk.example/eng/main.html")), &recognised);
    HttpSwissReader::parsePage(bytes, QStringLiteral("https://swiss.example"), &recognised);
    HttpTolmerReader::parsePage(bytes, QStringLiteral("https://tolmer.example"), &recognised);
    // Each year's column layout, chosen by the input so that every one is reached.
    static const int years[] = {2016, 2019, 2020};
    HttpPankracReader::parsePage(bytes, years[size % 3], QStringLiteral("http://cz.example"), &recognised);

    const QList<HttpCompetition> lines =
        HttpMurteskReader::parseAnswer(bytes, QDate(2016, 3, 12), QStringLiteral("http://m.example/"), &recognised);
    QList<HttpCompetition> cache;
    for (const HttpCompetition &line : lines)
        HttpMurteskReader::merge(cache, line);

    const QString text = fuzzText(data, size);
    dateFromText(text, -1);
    dateFromText(text, 2016);
    return 0;
}
