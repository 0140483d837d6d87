// Shows the document print dialog ("dialog") or the print preview of a sample document
// ("preview"), so that they can be looked at.
#include "doccreator.h"
#include "printdialog.h"
#include "printpreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QPrinter>

namespace {

// A document with fixed content; capabilities() returns the bits given at construction unchanged.
class SampleDocument : public DocCreator
{
public:
    SampleDocument(const QString &name, int bits) : name(name), bits(bits) {}

    QString title() override { return name; }
    int capabilities() override { return bits; }
    // Only a document with capabilities 31 gets the extra check box, and only while options is
    // unset; the base class's optionsWidget then supplies the widget that is shown.
    QWidget *optionsWidget(QWidget *parent) override
    {
        if (!options && bits == 31)
            options = new QCheckBox(QStringLiteral("mit Ergebnissen"), parent);
        return DocCreator::optionsWidget(parent);
    }
    void build() override
    {
        header.setHtml(QStringLiteral("<p align=\"center\"><H2>%1</H2><big>Kreisliga 2er Radball</big></p>").arg(name));
        QString html;
        // Three pages of twelve table rows each, separated by the base class's pageBreak; the
        // header carries the document's name.
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                html += pageBreak;
            html += QStringLiteral("<p>Spieltag %1</p><table border=\"1\" cellpadding=\"3\">").arg(page);
            for (int row = 1; row <= 12; ++row)
                html += QStringLiteral("<tr><td>%1</td><td>RV Musterstadt %1</td><td>RC Beispielhausen</td><td>3 : 2</td></tr>")
                            .arg(row);
            html += QStringLiteral("</table>");
        }
        body.setHtml(html);
    }

private:
    QString name;
    int bits;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // No argument, or any first argument other than preview, shows the print dialog.
    const bool preview = argc > 1 && qstrcmp(argv[1], "preview") == 0;
    if (preview) {
        SampleDocument document(QStringLiteral("Spielplan"), 31);
        PrintPreview window(nullptr);
        // QOverload picks the print overload that takes a QPrinter pointer, the one paintRequested
        // can call.
        QObject::connect(&window, &PrintPreview::paintRequested, &document,
                         QOverload<QPrinter *>::of(&DocCreator::print));
        // Header and body are filled before the window shows, so the first paint already has
        // content.
        document.build();
        window.move(20, 20);
        window.show();
        return app.exec();
    }
    PrintDialog dialog(nullptr, 0);
    // Four creators with different capability values show how the dialog treats each of them.
    dialog.addCreator(new SampleDocument(QStringLiteral("Übersicht"), 31));
    dialog.addCreator(new SampleDocument(QStringLiteral("Lizenzkontrolle"), 7));
    dialog.addCreator(new SampleDocument(QStringLiteral("Spielplan"), 31));
    dialog.addCreator(new SampleDocument(QStringLiteral("Startgeld"), 3));
    dialog.move(40, 40);
    dialog.show();
    return app.exec();
}
