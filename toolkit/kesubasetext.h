#ifndef KESUBASETEXT_H
#define KESUBASETEXT_H

#include <QString>

// The numbered labels of the common buttons. Windows ask for them by number, so the same
// operation has the same word everywhere and a language change re-labels it in one place.
// Most rows borrow a text of Qt's own classes, so that Qt's translation files cover them.
enum KesuBaseTextId {
    KesuTextSave = 0,
    KesuTextOpen = 1,
    KesuTextClose = 2,
    KesuTextDelete = 3,
    KesuTextCancel = 4,
    KesuTextCopy = 5,
    KesuTextCut = 6,
    KesuTextPaste = 7,
    KesuTextDiscard = 8,
    KesuTextOk = 9,
    KesuTextDuplicate = 10,
    KesuTextEdit = 11,
    KesuTextHelp = 12,
    KesuTextPrint = 13,
    KesuTextPrinter = 14,
    KesuTextPrintPreview = 15,
    KesuTextReglement = 16,
    KesuTextBrowse = 17,
    KesuTextCheck = 18,
    KesuTextAbort = 19,
    KesuTextSwap = 20,
    KesuTextFileExists = 21,    // "%1" is the file name
    KesuTextDeleteEntry = 22,   // "%1" is the entry
    KesuTextLanguageCode = 23,  // the code of the language in use, "DE" in the source
    KesuBaseTextCount = 24
};

// The standard text, translated now; "????" for a number outside the table.
QString kesuBaseText(int id);

#endif // KESUBASETEXT_H
