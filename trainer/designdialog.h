#pragma once

#include <QDialog>

// A modal window of the trainer as designed: sizeable frame with the system menu and the minimize
// and maximize buttons, button-face background, the default design font, a fixed place on the
// screen. It has no cancel button, so Escape does not close it; only its close box does.
class DesignDialog : public QDialog
{
    Q_OBJECT

public:
    // left, top: the frame's corner on the screen; outerWidth, outerHeight: the size with the frame.
    DesignDialog(int left, int top, int outerWidth, int outerHeight, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
