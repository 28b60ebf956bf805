#pragma once

#include "designdialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

// The task-base chooser: tactics, strategy or the commented games.
// Created once at start-up; closing it only hides it, and only "Ok" changes anything.
class TForm5 : public DesignDialog
{
    Q_OBJECT

public:
    explicit TForm5(QWidget *parent = nullptr);

    // Controls
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr; // tactics
    QRadioButton *RadioButton2 = nullptr; // strategy
    QRadioButton *RadioButton3 = nullptr; // commented games
    QPushButton *Button1 = nullptr;

    // Reads the task base and marks its radio button.
    void FormCreate();
    // Takes the marked choice, renames the main window, stores the task base and closes.
    // A refused write is not caught: it reaches the default error report and the chooser stays open.
    void Button1Click();
};

extern TForm5 *Form5;
