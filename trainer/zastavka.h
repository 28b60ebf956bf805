#pragma once

#include <QWidget>

class PictureBox;
class QFrame;
class QLabel;
class QPushButton;

// The splash window with the portraits of the world champions; the application's main window.
class TForm6 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm6(QWidget *parent = nullptr);

    QFrame *Bevel1 = nullptr;
    QFrame *Bevel2 = nullptr;
    QFrame *Bevel3 = nullptr;
    PictureBox *Images[15] = {};   // Image1 to Image15
    QLabel *Labels[15] = {};       // Label1 to Label15
    QPushButton *Button1 = nullptr;

    void Button1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TForm6 *Form6;
