#include "links.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent) : QDialog(parent)
{
    Form7 = this;
    setWindowTitle(QStringLiteral(u"Шахматные ссылки"));
}
