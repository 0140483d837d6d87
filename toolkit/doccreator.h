#ifndef DOCCREATOR_H
#define DOCCREATOR_H

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextDocument>

class Competition;
class QFileDialog;
class QPainter;
class QPrinter;
class QWidget;

// A printable document and its five outputs: printer, print preview, PDF, spreadsheet
// (XLSX, XLS, CSV) and word processor (RTF, ODT, HTML). A subclass fills the body (and,
// as it likes, the page header, footer, sheet names or a ready HTML text) in build();
// each output asks for its target first, then builds once and hands the result to the
// matching writer. A file is put in place only when it was written completely, and is
// then opened in the desktop's program for it; a file that could not be written is
// reported instead.
class DocCreator : public QObject
{
    Q_OBJECT

public:
    // What a creator offers; the print dialog enables its buttons by these bits.
    enum Capability { CanPrint = 1, CanPreview = 2, CanPdf = 4, CanSpreadsheet = 8, CanWordProcessor = 16 };

    explicit DocCreator(int param = 0);
    ~DocCreator() override;

    // A4 in points.
    static const QSizeF defaultPageSize;
    // Put between the pages of a body made from HTML.
    static const QString pageBreak;

    // Fills the page header from the header settings of the open database (layout,
    // texts, logos) for the competition; the logos in use are written beside the database
    // as logo_left.png, logo_right.png and logo_banner.png, which the header refers to.
    void createHeader(const Competition &competition);

    // Runs a save dialog prepared with caption and name filters: the start folder is the
    // last one used, the suffix of the chosen filter is added where the name has none of
    // the dialog's, a read-only folder is refused and an existing file needs the user's
    // consent. Empty when nothing is to be written.
    QString askSaveFileName(QFileDialog *dialog);

    // The writers; true when the file was written completely.
    bool writeRtf(const QString &fileName);
    bool writeOdt(const QString &fileName);
    bool writeSpreadsheet(const QString &fileName);
    bool writeCsv(const QString &fileName);
    bool writeHtml(const QString &fileName);

    QTextDocument *bodyDocument() { return &body; }
    QTextDocument *headerDocument() { return &header; }
    int parameter() const { return param; }
    int pageOrientation() const { return orientation; }

public slots:
    virtual void setParam(int value);
    virtual QString title();
    virtual QWidget *optionsWidget(QWidget *parent);
    virtual int capabilities();
    // The name the save dialogs propose.
    virtual QString fileName();
    // The heading of the page header, plain text.
    virtual QString heading();
    virtual void build();
    // Draws the document itself when build() left the body empty.
    virtual int paint(QPainter *painter);

    void print();
    void preview();
    void pdf();
    void excel();
    void word();
    // Renders the built document onto a printer, a preview or a PDF file; false when the
    // printer could not be started.
    bool print(QPrinter *printer);

protected:
    QTextDocument body;
    QTextDocument header;
    QString footer;
    int orientation;
    QStringList sheetNames;
    QString html;
    int param;
    // Owned by the widget it was made for; cleared when that goes.
    QPointer<QWidget> options;

private:
    // build(), waiting for every logo the document shows however long the picture worker
    // takes: a view may have shown some of them as none for now.
    void buildWhole();
    // A save dialog of the document outputs: no parent, caption, name filters.
    QString chooseFile(const QString &caption, const QStringList &filters);
    void finishWrite(const QString &fileName, bool written);
    void setWordPageSize();
};

#endif // DOCCREATOR_H
