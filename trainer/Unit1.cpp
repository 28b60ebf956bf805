// The main window: controls, menu, creation, closing and destruction.

#include "Unit1.h"

#include "about.h"
#include "application.h"
#include "baza.h"
#include "errors.h"
#include "inifile.h"
#include "jpeg.h"
#include "links.h"
#include "messages.h"
#include "option.h"
#include "picturebox.h"
#include "textedit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

// The settings start at 0. FormCreate fills TimeLimitSec, TaskBase, SequentialOrder and
// NextPosition from the settings file.
qint32 TimeLimitSec = 0;
qint32 MoveIntervalSec = 0;
qint32 SequentialOrder = 0;
qint32 NextPosition = 0;
qint32 ShowMoveLine = 0;
qint32 ShowTaskHint = 0;
qint32 TaskBase = 0;

TForm1 *Form1 = nullptr;

namespace {

// Places a caption at (x, y) and sizes it to its text; with no font given, it keeps the parent's.
QLabel *makeLabel(QWidget *parent, const QString &text, int x, int y, const QFont *font = nullptr)
{
    auto *label = new QLabel(text, parent);
    if (font)
        label->setFont(*font);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// The client area of the main window. One child, the board's box, is aligned to its left edge:
// it keeps its width and always spans the full client height, whatever size the window takes.
class ClientArea : public QWidget
{
public:
    using QWidget::QWidget;
    // The child that resizeEvent re-fits; while it is null, resizing moves nothing.
    QWidget *leftAligned = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (leftAligned)
            leftAligned->setGeometry(0, 0, leftAligned->width(), height());
    }
};

// Builds a hidden picture that is sized to its resource image and drawn with a transparent
// background.
PictureBox *makeTemplate(QWidget *parent, const QString &resource)
{
    auto *picture = new PictureBox(parent);
    picture->setAutoSize(true);
    picture->setPicture(loadPicture(resource));
    picture->setTransparent(true);
    picture->hide();
    return picture;
}

} // namespace

// A missing key also yields the default, because ReadInteger is passed it. For example, a stored 0
// gives 180, while a stored 300 is kept.
qint32 readTimeLimit(const TIniFile &ini)
{
    const qint32 value = ini.ReadInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), DefaultTimeLimitSec);
    return value > 0 ? value : DefaultTimeLimitSec;
}

qint32 readMoveInterval(const TIniFile &ini)
{
    const qint32 value = ini.ReadInteger(QStringLiteral(u"SECNAHOD"), QStringLiteral(u"secnahod"), DefaultMoveIntervalSec);
    return value > 0 ? value : DefaultMoveIntervalSec;
}

// Controls come before the menu, and both come before resize, because the height adds the menu
// bar's. FormCreate runs last because it writes to Label1, Label5 and Image14.
TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    Form1 = this;
    setWindowTitle(QStringLiteral(u"Velistra"));
    setFont(defaultDesignFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    buildControls();
    buildMenu();
    move(266, 139);
    // Adds the menu bar's height so that the client area itself gets the 454 pixels the controls
    // are laid out in.
    resize(672, 454 + MainMenu1->sizeHint().height());
    FormCreate();
}

// FormDestroy frees the pieces. Form1 is cleared only if it still names this window, so a newer
// window registered there stays reachable.
TForm1::~TForm1()
{
    FormDestroy();
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildControls()
{
    auto *client = new ClientArea(this);
    client->resize(672, 454);
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    ScrollBox1 = new QWidget(client);
    // Only the width of 457 is kept; ClientArea::resizeEvent replaces the height with the
    // client's.
    ScrollBox1->setGeometry(0, 0, 457, 454);
    client->leftAligned = ScrollBox1;
    ScrollBox1->setAutoFillBackground(true);
    // A child takes its parent's background role unless it sets its own, and the client's is the
    // button face: the box names its role so that its white shows.
    ScrollBox1->setBackgroundRole(QPalette::Window);
    QPalette white = ScrollBox1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ScrollBox1->setPalette(white);

    Image1 = new PictureBox(ScrollBox1);
    Image1->setGeometry(32, 32, 385, 385);
    Image1->setAutoSize(true);
    Image1->setCenter(true);
    Image1->setProportional(true);
    Image1->setPicture(loadPicture(QStringLiteral(u":/pictures/board.bmp")));

    Image2 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/bk.bmp"));
    Image3 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/wk.bmp"));
    Image4 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/wp.bmp"));
    Image5 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/bp.bmp"));
    Image6 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/wb.bmp"));
    Image7 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/bb.bmp"));
    Image8 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/bq.bmp"));
    Image9 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/wq.bmp"));
    Image10 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/wr.bmp"));
    Image11 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/br.bmp"));
    Image12 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/bn.bmp"));
    Image13 = makeTemplate(ScrollBox1, QStringLiteral(u":/pictures/wn.bmp"));

    // Left empty here; FormCreate copies the board picture into it before any piece is placed.
    Image14 = new PictureBox(client);
    Image14->setGeometry(488, 304, 17, 25);
    Image14->hide();

    RichEdit1 = new TextEdit(client);
    RichEdit1->setGeometry(463, 0, 201, 289);
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setPlainText(QStringLiteral(u"Velistra Версия 1.4"));

    QFont underlined = client->font();
    underlined.setUnderline(true);
    Label2 = makeLabel(client, QStringLiteral(u"Время на ход"), 520, 300, &underlined);

    Bevel1 = new QFrame(client);
    Bevel1->setGeometry(488, 318, 162, 24);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    Label3 = makeLabel(client, QStringLiteral(u"мин"), 499, 324);
    const QFont clockFont = designFont(QStringLiteral(u"Courier"), 24, true);
    // The captions "2" and "60" are placeholders until FormCreate writes the stored time limit.
    Label1 = makeLabel(client, QStringLiteral(u"2"), 531, 320, &clockFont);
    Label4 = makeLabel(client, QStringLiteral(u"сек"), 572, 324);
    Label5 = makeLabel(client, QStringLiteral(u"60"), 603, 321, &clockFont);

    Button2 = new QPushButton(QStringLiteral(u"Задание"), client);
    Button2->setGeometry(466, 351, 196, 25);
    Button3 = new QPushButton(QStringLiteral(u"Попробовать еще раз"), client);
    Button3->setGeometry(466, 384, 196, 25);
    Button1 = new QPushButton(QStringLiteral(u"Разыграть вариант"), client);
    Button1->setGeometry(466, 422, 196, 25);
    // Each button, timer and menu handler runs wrapped in runHandler rather than being connected
    // directly.
    connect(Button2, &QPushButton::clicked, this, [this] { runHandler([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { runHandler([this] { Button3Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { runHandler([this] { Button1Click(); }); });

    // StrongFocus lets the board's box take focus by Tab or click; the tab chain then runs box,
    // Button1, Button2, Button3, text panel.
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(ScrollBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, RichEdit1);

    // Neither timer is started here. Timer1 fires every 2 s and Timer2 every second.
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, [this] { runHandler([this] { Timer1Timer(); }); });
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { runHandler([this] { Timer2Timer(); }); });
}

void TForm1::buildMenu()
{
    MainMenu1 = menuBar();
    // Connects an action to a member handler through a member pointer, routed through runHandler
    // like the buttons.
    const auto bind = [this](QAction *action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { runHandler([this, handler] { (this->*handler)(); }); });
    };
    N1 = MainMenu1->addMenu(QStringLiteral(u"Опции"));
    N9 = N1->addAction(QStringLiteral(u"Опции"));
    bind(N9, &TForm1::N9Click);
    N10 = N1->addAction(QStringLiteral(u"База"));
    bind(N10, &TForm1::N10Click);
    // A plain action on the bar itself, so it triggers on click without opening a submenu.
    N5 = MainMenu1->addAction(QStringLiteral(u"Результаты"));
    bind(N5, &TForm1::N5Click);
    N6 = MainMenu1->addMenu(QStringLiteral(u"Интересное"));
    N7 = N6->addAction(QStringLiteral(u"Шахматные цитаты"));
    bind(N7, &TForm1::N7Click);
    N8 = N6->addAction(QStringLiteral(u"Шахматная цитата от Варлопа"));
    bind(N8, &TForm1::N8Click);
    N11 = N6->addAction(QStringLiteral(u"Шахматные ссылки"));
    bind(N11, &TForm1::N11Click);
    N2 = MainMenu1->addMenu(QStringLiteral(u"Выход"));
    N3 = N2->addAction(QStringLiteral(u"О программе"));
    bind(N3, &TForm1::N3Click);
    N4 = N2->addAction(QStringLiteral(u"Выход"));
    bind(N4, &TForm1::N4Click);
}

void TForm1::FormCreate()
{
    TaskFinished = false;
    // If any read throws, an error box shows and the rest of start-up below still runs, so the
    // piece list and board copy exist either way; settings not yet read keep their earlier values.
    try {
        const TIniFile ini(settingsFileName());
        TimeLimitSec = readTimeLimit(ini);
        TaskBase = ini.ReadInteger(QStringLiteral(u"BAZA1"), QStringLiteral(u"baza1"), 1);
        SequentialOrder = ini.ReadInteger(QStringLiteral(u"inc1"), QStringLiteral(u"inc1"), 0);
        // NextPosition is read only in sequential mode; otherwise it keeps its current value.
        if (SequentialOrder == 1)
            NextPosition = ini.ReadInteger(QStringLiteral(u"posledovat"), QStringLiteral(u"posledovat"), 1);
        // 1 means tactics and 2 strategy; any other value leaves the title "Velistra".
        if (TaskBase == 1)
            setWindowTitle(QStringLiteral(u"Velistra Тактика"));
        else if (TaskBase == 2)
            setWindowTitle(QStringLiteral(u"Velistra Стратегия"));
        writeClockLabels(TimeLimitSec);
    } catch (const std::exception &) {
        ShowErrorBox(QStringLiteral(u"Ошибка при чтении данных!"));
    }
    SolvedCount = 0;
    Figures = new QList<TFigure *>;
    UsedTasks.clear();
    // The board is copied before any piece is placed, so Image14 holds the bare board.
    Image14->copyPictureFrom(*Image1);
    // Marks that no task is loaded yet.
    TaskNumber = NoTaskNumber;
}

void TForm1::writeClockLabels(qint32 seconds)
{
    // C++ division truncates toward zero and the remainder keeps the dividend's sign.
    showClock(seconds / 60, seconds % 60);
}

void TForm1::showClock(qint32 minutes, qint32 seconds)
{
    // The captions grow to the right with their digits, so a limit of 100 minutes or more shows whole.
    Label1->setText(QString::number(minutes));
    Label1->adjustSize();
    Label5->setText(QString::number(seconds));
    Label5->adjustSize();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // FormClose only asks the application to quit. ProgramMain turned off
    // quit-on-last-window-closed, so closing the main window ends the program through this call
    // alone.
    runHandler([this] { FormClose(); });
    // The platform hides the window; the application ends through the quit request.
    event->accept();
}

void TForm1::FormClose()
{
    // Once the event loop returns, ProgramMain deletes the windows, which runs FormDestroy through
    // the destructor.
    QApplication::quit();
}

void TForm1::N4Click()
{
    QApplication::quit();
}

void TForm1::FormDestroy()
{
    // Figures is nulled below, so a second call returns here instead of freeing the list twice.
    if (!Figures)
        return;
    for (TFigure *figure : *Figures) {
        // Each entry owns its picture, so the picture goes first, then the entry, then the list.
        delete figure->Image;
        delete figure;
    }
    delete Figures;
    Figures = nullptr;
}

void TForm1::N9Click()
{
    // Opens the options window modally; the main window waits here until it closes. The base,
    // About and links items below work the same way with their own windows.
    Form3->exec();
}

void TForm1::N10Click()
{
    Form5->exec();
}

void TForm1::N3Click()
{
    Form4->exec();
}

void TForm1::N11Click()
{
    Form7->exec();
}
