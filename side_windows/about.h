#pragma once

#include <QDialog>

class ClickLabel;
class QFrame;
class QLabel;

// The About box: product line and author, credits, version and the maintainer's mail address.
// Created once and shown modally from the main window's menu; closing it only hides it.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label8 = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    ClickLabel *Label16 = nullptr;
    QLabel *Label12 = nullptr;

    void Label16Click();
};

extern TForm4 *Form4;
