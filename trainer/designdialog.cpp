#include "designdialog.h"

#include "application.h"

#include <QKeyEvent>

DesignDialog::DesignDialog(int left, int top, int outerWidth, int outerHeight, QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setFont(defaultDesignFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The frame is taken as 4 pixels at each side and a 23-pixel caption bar, as for the splash window.
    move(left, top);
    resize(outerWidth - 8, outerHeight - 27);
}

void DesignDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
