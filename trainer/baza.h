#pragma once

#include <QDialog>

// The task-base chooser: tactics, strategy or the commented games.
class TForm5 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm5(QWidget *parent = nullptr);
};

extern TForm5 *Form5;
