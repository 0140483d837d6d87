#ifndef KESUDIALOG_H
#define KESUDIALOG_H

#include <QDialog>

class AddressDB;
class QCloseEvent;
class QLayout;
class QPainter;
class QPrinter;

// The base of every record editor: a free-standing, non-modal window that deletes itself
// when closed, with the standard button row, the question about unsaved changes on
// closing, the undo question, help at the editor's own chapter, printing and preview,
// Enter moving to the next field. The record and its saved copy belong to the subclass
// (most editors take them from RecordEditor); the base only asks it through currentID()
// and isModified().
class KesuDialog : public QDialog
{
    Q_OBJECT

public:
    // Bits of buttonRow().
    enum Buttons {
        PrintButton = 1,
        CheckButton = 2,
        UndoButton = 4,
        SaveButton = 8,
        PreviewButton = 16,
        HelpButton = 32
    };

    // `db` is not owned and must outlive the editor. `mode` is kept for the subclass.
    KesuDialog(QWidget *parent, AddressDB *db, int mode);
    ~KesuDialog() override;

    // The database ID of the edited record; findOpen() compares against it.
    virtual int currentID();
    // Whether the editor holds changes that are not saved yet.
    virtual bool isModified();

    // Builds the button row (bits of Buttons; the close button comes with any of them) in
    // a widget added to `layout`, or on the dialog itself without a layout, and always the
    // hidden default button that turns Enter into a step to the next field.
    void buttonRow(QLayout *layout, int buttons);

    // The open editor of exactly that class (no base class name matches) editing `id`.
    static KesuDialog *findOpen(const char *className, int id);

    // Shows the window, raises it and gives it the keyboard focus.
    void activate();
    // True when the editor may close: nothing to save, saved, or the user gave the
    // changes up. Asks the user when there are unsaved changes.
    bool askForSave();

public slots:
    virtual void undoAll();
    virtual void test();
    virtual void print();
    void preview();
    virtual bool save();
    void help();
    // Escape takes the same road as the close button: through the unsaved-changes question.
    void reject() override;
    void mapEnterToTab();
    void askForUndo();
    virtual void printPreview(QPrinter *printer);

protected:
    // Paints the content; `page` counts the pages printed so far.
    virtual void printContents(QPainter *painter, int *page, bool preview);

    void closeEvent(QCloseEvent *event) override;

    AddressDB *db;
    int mode;
};

#endif // KESUDIALOG_H
