#pragma once

#include <QWidget>

// The commented-games viewer, shown modeless beside the trainer.
class TForm8 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm8(QWidget *parent = nullptr);
};

extern TForm8 *Form8;
