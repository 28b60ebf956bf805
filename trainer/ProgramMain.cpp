/*
 * Runs the program: creates every window, shows the first one created, runs Qt's event loop and,
 * once it returns, deletes the windows and passes on the loop's exit code. Afterwards the windows
 * are reached through global pointers such as Form1, which TForm1's constructor sets, so the list
 * createWindows returns goes unused here.
 */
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

QList<QWidget *> createWindows()
{
    QList<QWidget *> windows;
    windows << new TForm6;
    windows << new TForm1;
    windows << new TForm3;
    windows << new TForm4;
    windows << new TForm5;
    windows << new TForm7;
    windows << new TForm8;
    windows << new TForm9;
    return windows;
}

void destroyWindows()
{
    // Deletes in the reverse of creation order. The nulling below leaves no global pointing at a
    // deleted window.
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
