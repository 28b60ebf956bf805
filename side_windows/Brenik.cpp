#include "Brenik.h"

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : QDialog(parent)
{
    Form9 = this;
    setWindowTitle(QStringLiteral(u"Метод Бреника"));
}
