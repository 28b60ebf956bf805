#include "about.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    Form4 = this;
    setWindowTitle(QStringLiteral(u"О программе"));
}
