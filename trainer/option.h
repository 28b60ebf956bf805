#pragma once

#include "designdialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The options dialog: time limit, move interval, order of tasks, move line and hints.
// Created once at start-up; closing it only hides it, and only "Ok" stores anything.
class TForm3 : public DesignDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

    // Controls
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // time limit, seconds
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr; // move interval, seconds
    QCheckBox *CheckBox3 = nullptr; // sequential order
    QLabel *Label3 = nullptr;
    QLineEdit *Edit3 = nullptr; // start number
    QCheckBox *CheckBox1 = nullptr; // move line
    QCheckBox *CheckBox2 = nullptr; // hint
    QPushButton *BitBtn1 = nullptr;

    // Reads the six settings into memory and into the controls, and sets the clock captions.
    void FormCreate();
    // Takes the controls into the settings, stores them in opt.ini and closes the dialog.
    void BitBtn1Click();
};

extern TForm3 *Form3;
