#pragma once

#include <QFont>
#include <QLabel>
#include <QWidget>

// Small pieces shared by the side windows' constructors.

// Places a window by its outer size, as the window designs give it: the frame around the client
// area is taken as 4 pixels at each side and a 23-pixel caption bar, the allowance the splash
// window makes too.
inline void placeWindow(QWidget *window, int left, int top, int outerWidth, int outerHeight)
{
    window->move(left, top);
    window->resize(outerWidth - 8, outerHeight - 27);
}

// The default frame of the side windows: sizeable, system menu, minimise and maximise buttons.
inline void setDefaultFrame(QWidget *window)
{
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

// A label sized to its text, its top-left corner at x, y of the parent.
template<typename Label = QLabel>
Label *makeLabel(QWidget *parent, const QString &text, int x, int y, const QFont *font = nullptr)
{
    auto *label = new Label(text, parent);
    if (font)
        label->setFont(*font);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// The parent's font in bold, at another pixel height when one is given.
inline QFont boldFont(const QWidget *parent, int pixelSize = 0)
{
    QFont font = parent->font();
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}
