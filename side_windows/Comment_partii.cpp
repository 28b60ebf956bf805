#include "Comment_partii.h"

#include "Brenik.h"
#include "application.h"
#include "formparts.h"
#include "messages.h"
#include "strtoint.h"
#include "webbrowser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QPushButton>

TForm8 *Form8 = nullptr;

namespace {

// The two widths of the page view: the moves column alone, and moves with commentary.
constexpr int NarrowWidth = 315;
constexpr int WideWidth = 769;

QPushButton *makeButton(QWidget *parent, const QString &caption, int x, int y)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(x, y, 130, 25);
    return button;
}

// The entries of the games list, in order, each exactly as the list shows it.
QStringList gamesListEntries()
{
    QFile file(QStringLiteral(u":/games/list.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList entries = QString::fromUtf8(file.readAll()).split(u'\n');
    // The file ends with a line break; its blanks at line ends belong to the entries.
    if (!entries.isEmpty() && entries.back().isEmpty())
        entries.removeLast();
    for (QString &entry : entries) {
        if (entry.endsWith(u'\r'))
            entry.chop(1);
    }
    return entries;
}

} // namespace

TForm8::TForm8(QWidget *parent) : QWidget(parent)
{
    Form8 = this;
    setWindowTitle(QStringLiteral(u"Комментированные партии"));
    setDefaultFrame(this);
    setFont(defaultDesignFont());
    placeWindow(this, 192, 114, 785, 495);

    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 0, width(), 34);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Button3 = makeButton(Panel1, QStringLiteral(u"Метод Бреника"), 643, 4);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    // Typed text only names a game to load; it never becomes an entry of the list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(gamesListEntries());
    ComboBox1->setGeometry(12, 5, 353, ComboBox1->sizeHint().height());
    ComboBox1->setCurrentIndex(0);

    Button1 = makeButton(this, QStringLiteral(u"Загрузить партию"), 371, 4);
    Button2 = makeButton(this, QStringLiteral(u"Спрятать комментарий"), 507, 4);
    Button2->setEnabled(false);

    WebBrowser1 = new WebBrowser(this);
    WebBrowser1->setGeometry(0, 35, 777, 426);

    connect(Button1, &QPushButton::clicked, this, [this] { runHandler([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { runHandler([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { runHandler([this] { Button3Click(); }); });
}

void TForm8::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The strip runs across the whole window.
    Panel1->resize(width(), Panel1->height());
}

void TForm8::Button1Click()
{
    const QString text = ComboBox1->currentText();
    // Only the number before the first full stop counts; text without one names no number.
    const qsizetype stop = text.indexOf(u'.');
    const int number = StrToInt(stop < 0 ? QString() : text.left(stop));
    // The number is written anew, so the path can only name a page inside res/chess.
    WebBrowser1->navigate(QCoreApplication::applicationDirPath() + QStringLiteral(u"/res/chess/")
                          + QString::number(number) + QStringLiteral(u".htm"));
    Button2->setEnabled(true);
}

void TForm8::Button2Click()
{
    // The caption is the toggle's state.
    if (Button2->text() == QStringLiteral(u"Показать комментарий")) {
        WebBrowser1->resize(WideWidth, WebBrowser1->height());
        Button2->setText(QStringLiteral(u"Спрятать комментарий"));
    } else {
        WebBrowser1->resize(NarrowWidth, WebBrowser1->height());
        Button2->setText(QStringLiteral(u"Показать комментарий"));
    }
}

void TForm8::Button3Click()
{
    Form9->exec();
}
