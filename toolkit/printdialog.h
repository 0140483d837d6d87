#ifndef PRINTDIALOG_H
#define PRINTDIALOG_H

#include <QDialog>
#include <QList>

class DocCreator;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QPushButton;

// Offers several documents in one window: the user picks one with a radio button, sets
// its options in the widget beside it and starts an output; only the outputs the chosen
// document supports are enabled. A creator added without a parent is deleted with the
// dialog.
class PrintDialog : public QDialog
{
    Q_OBJECT

public:
    PrintDialog(QWidget *parent, int param);
    ~PrintDialog() override;

    void addCreator(DocCreator *creator);
    // Hands the value to every creator, and to those added later.
    void setParam(int value);

    QList<DocCreator *> creatorList() const { return creators; }
    QButtonGroup *choiceGroup() const { return choice; }
    QPushButton *printOutput() const { return printButton; }
    QPushButton *previewOutput() const { return previewButton; }
    QPushButton *officeOutput() const { return officeButton; }
    QPushButton *pdfOutput() const { return pdfButton; }
    QPushButton *excelOutput() const { return excelButton; }

public slots:
    void auswahlChanged(int id);
    void printAll();
    void previewAll();
    void Pdf();
    void Html();
    void Xls();

private:
    DocCreator *chosen() const;

    QButtonGroup *choice;
    QPushButton *printButton;
    QPushButton *previewButton;
    QPushButton *officeButton;
    QPushButton *pdfButton;
    QPushButton *excelButton;
    QGridLayout *choiceGrid;
    QGroupBox *choiceBox;
    int param;
    QList<DocCreator *> creators;
};

#endif // PRINTDIALOG_H
