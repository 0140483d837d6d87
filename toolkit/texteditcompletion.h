#ifndef TEXTEDITCOMPLETION_H
#define TEXTEDITCOMPLETION_H

#include <QTextEdit>

class QCompleter;

// A text editor that proposes completions for the word being typed from a word list
// (a QCompleter shared by several editors; the one with the focus owns it).
class TextEditCompletion : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextEditCompletion(QWidget *parent = nullptr);

    void setCompleter(QCompleter *completer);
    QCompleter *completer() const { return wordCompleter; }
    // Completion starts once a word has this many letters; 0 or less switches it off.
    void setMinChars(int n);
    int minChars() const { return minimumLength; }

public slots:
    void insertCompletion(const QString &completion);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void updatePlaceholder();
    QString wordUnderCursor() const;

    QCompleter *wordCompleter = nullptr;
    int minimumLength = 2;
};

#endif // TEXTEDITCOMPLETION_H
