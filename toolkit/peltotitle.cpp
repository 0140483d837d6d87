/*
 * A QLabel shown as a title bar: both constructors fill the background with titleColor() and
 * centre the text, and setText() wraps each text in HTML for large white bold type.
 */
#include "peltotitle.h"

#include <QPalette>

PeltoTitle::PeltoTitle(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    applyStyle();
}

PeltoTitle::PeltoTitle(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    applyStyle();
    setText(text);
}

void PeltoTitle::applyStyle()
{
    QPalette palette;
    palette.setBrush(backgroundRole(), QBrush(titleColor(), Qt::SolidPattern));
    setPalette(palette);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void PeltoTitle::setText(const QString &text)
{
    QLabel::setText(QStringLiteral("<HTML><font size=\"+2\" color=\"#FFFFFF\"><b>") + text
                    + QStringLiteral("</b></font></html>"));
}
