#ifndef NORESOURCEDOCUMENT_H
#define NORESOURCEDOCUMENT_H

#include <QTextDocument>

// The rich-text document in which pages from outside are parsed. It loads no resource
// that a page names (a style sheet, an import, an image), neither from the web nor from a
// local path, so that a page can make the program read, or wait for, nothing beyond its
// own text.
class NoResourceDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit NoResourceDocument(QObject *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

#endif // NORESOURCEDOCUMENT_H
