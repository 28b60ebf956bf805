#include "Comment_partii.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8(QWidget *parent) : QWidget(parent)
{
    Form8 = this;
    setWindowTitle(QStringLiteral(u"Комментированные партии"));
}
