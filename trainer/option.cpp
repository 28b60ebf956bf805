#include "option.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    Form3 = this;
    setWindowTitle(QStringLiteral(u"Velistra Опции"));
}
