#pragma once

#include <QDialog>

class PictureBox;
class QLabel;
class QPlainTextEdit;

// The training-method window: the author's picture and name and the text of the method.
// Shown modally from the commented-games window; it only shows, and what the user types into the
// text stays until the program ends and is never saved.
class TForm9 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm9(QWidget *parent = nullptr);

    PictureBox *Image1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
};

extern TForm9 *Form9;
