#pragma once

#include <QDialog>

// The options dialog: time limit, move interval, order of tasks, move line and hints.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
};

extern TForm3 *Form3;
