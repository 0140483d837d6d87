#ifndef PRINTPREVIEW_H
#define PRINTPREVIEW_H

#include <QDialog>
#include <QDoubleValidator>

class PrinterDialog;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;

// Accepts zoom factors as the zoom box shows them, "125%" as well as "125", and refuses
// while typing what could never become a factor of 1 to 1000 per cent.
class ZoomFactorValidator : public QDoubleValidator
{
public:
    ZoomFactorValidator(double bottom, double top, int decimals, QObject *parent)
        : QDoubleValidator(bottom, top, decimals, parent)
    {
    }

    State validate(QString &input, int &pos) const override;
};

// The print preview of the program's documents: the pages as the connected routine
// draws them onto a printer, with a tool bar for printing, PDF export, page navigation,
// zoom and fitting. Whoever opens it connects paintRequested() to the drawing routine
// and runs it modally.
class PrintPreview : public QDialog
{
    Q_OBJECT

public:
    // Shows the caller's printer, which stays the caller's.
    PrintPreview(QPrinter *printer, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    // Draws on a printer of its own.
    explicit PrintPreview(QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PrintPreview() override;

    QPrinter *previewPrinter() const { return printer; }
    QPrintPreviewWidget *view() const { return previewWidget; }
    QLineEdit *pageField() const { return pageNumEdit; }
    QLabel *pageCountLabel() const { return pageNumLabel; }
    QComboBox *zoomBox() const { return zoomFactor; }
    QAction *nextAction() const { return nextPageAction; }
    QAction *previousAction() const { return prevPageAction; }
    QAction *fitWidthButton() const { return fitWidthAction; }
    QAction *fitPageButton() const { return fitPageAction; }
    QAction *zoomInButton() const { return zoomInAction; }
    QAction *zoomOutButton() const { return zoomOutAction; }
    QAction *printButton() const { return printAction; }
    QAction *pdfButton() const { return pdfAction; }

signals:
    void paintRequested(QPrinter *printer);

public slots:
    void previewChanged();
    void pageNumEdited();
    void navigate(QAction *action);
    void fit(QAction *action);
    void zoomIn();
    void zoomOut();
    void zoomFactorChanged();
    void selectPrinter();
    void pdf();
    // Draws the document once more onto the printer; false when the printer produced
    // nothing (for example a PDF file that could not be written).
    bool print();
    void picture();

private:
    void setup();
    void updateNavigation();
    void updatePageCount();
    void updateZoomText();

    bool ownsPrinter;
    QPrinter *printer;
    QPrintPreviewWidget *previewWidget = nullptr;
    PrinterDialog *printerDialog = nullptr;
    QLineEdit *pageNumEdit = nullptr;
    QLabel *pageNumLabel = nullptr;
    QComboBox *zoomFactor = nullptr;
    QActionGroup *navGroup = nullptr;
    QAction *nextPageAction = nullptr;
    QAction *prevPageAction = nullptr;
    QActionGroup *fitGroup = nullptr;
    QAction *fitWidthAction = nullptr;
    QAction *fitPageAction = nullptr;
    QActionGroup *zoomGroup = nullptr;
    QAction *zoomInAction = nullptr;
    QAction *zoomOutAction = nullptr;
    QAction *printAction = nullptr;
    QAction *pdfAction = nullptr;
};

#endif // PRINTPREVIEW_H
