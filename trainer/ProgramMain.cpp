#include "ProgramMain.h"

#include "Brenik.h"
#include "Comment_partii.h"
#include "Unit1.h"
#include "about.h"
#include "application.h"
#include "baza.h"
#include "links.h"
#include "messages.h"
#include "option.h"
#include "zastavka.h"

void createWindows()
{
    new TForm6;
    new TForm1;
    new TForm3;
    new TForm4;
    new TForm5;
    new TForm7;
    new TForm8;
    new TForm9;
}

void destroyWindows()
{
    delete Form9;
    delete Form8;
    delete Form7;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form1;
    delete Form6;
    Form9 = nullptr;
    Form8 = nullptr;
    Form7 = nullptr;
    Form5 = nullptr;
    Form4 = nullptr;
    Form3 = nullptr;
    Form1 = nullptr;
    Form6 = nullptr;
}

int ProgramMain(int argc, char **argv)
{
    VelistraApplication app(argc, argv);
    setApplicationTitle(QStringLiteral(u"Velistra"));
    // Windows are only hidden when closed; the program ends when the splash or the trainer asks it to.
    QApplication::setQuitOnLastWindowClosed(false);
    createWindows();
    Form6->show();
    const int code = QApplication::exec();
    destroyWindows();
    return code;
}
