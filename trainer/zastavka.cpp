/*
 * Builds the splash window: three raised panels, a picture and surname caption for each of the
 * fifteen champions laid out from a table, and a large entry button. Pressing the button shows the
 * main trainer form and hides the splash, which keeps the program running. Closing the splash with
 * its close box ends the program. The constructor also sets the global pointer to itself.
 */
#include "zastavka.h"

#include "Unit1.h"
#include "application.h"
#include "jpeg.h"
#include "messages.h"
#include "picturebox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

TForm6 *Form6 = nullptr;

namespace {

// Describes one portrait: where the picture goes, the stretch and center flags passed to its
// picture box, and the caption's top. The caption shares the picture's left edge.
struct Portrait
{
    QRect geometry;
    bool stretch;
    bool center;
    int labelTop;
    const char16_t *surname;
};

// The fifteen world champions, first to fifteenth, three rows as on the window.
const Portrait portraits[15] = {
    {{40, 20, 80, 101}, false, false, 125, u"Стейниц"},
    {{152, 20, 95, 101}, false, false, 125, u"Ласкер"},
    {{280, 20, 84, 101}, false, false, 126, u"Капабланка"},
    {{402, 20, 65, 101}, false, false, 126, u"Алехин"},
    {{512, 21, 100, 100}, false, false, 127, u"Эйве"},
    {{632, 19, 83, 102}, false, false, 127, u"Ботвинник"},
    {{40, 167, 77, 101}, false, false, 272, u"Смыслов"},
    {{160, 168, 79, 101}, false, false, 272, u"Таль"},
    {{280, 169, 97, 100}, false, false, 272, u"Петросян"},
    {{400, 168, 74, 102}, false, false, 273, u"Спасский"},
    {{496, 168, 100, 102}, true, true, 273, u"Фишер"},
    {{616, 173, 88, 99}, false, false, 273, u"Карпов"},
    {{40, 312, 73, 101}, false, false, 416, u"Каспаров"},
    {{156, 310, 81, 104}, true, false, 418, u"Крамник"},
    {{267, 312, 80, 100}, false, false, 419, u"Ананд"},
};

QFrame *makeBevel(QWidget *parent, int x, int y, int w, int h)
{
    auto *bevel = new QFrame(parent);
    bevel->setGeometry(x, y, w, h);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return bevel;
}

} // namespace

TForm6::TForm6(QWidget *parent) : QWidget(parent)
{
    Form6 = this;
    setWindowTitle(QStringLiteral(u"Velistra"));
    setFont(defaultDesignFont());
    move(241, 125);
    resize(750, 473);

    Bevel1 = makeBevel(this, 16, 8, 713, 138);
    Bevel2 = makeBevel(this, 16, 160, 713, 132);
    Bevel3 = makeBevel(this, 16, 304, 387, 135);

    for (int i = 0; i < 15; ++i) {
        const Portrait &p = portraits[i];
        // The first thirteen files are GIFs with two-digit numbers, and the last two are JPEGs
        // without padding. For example, i = 0 gives p01.gif, i = 12 gives p13.gif, and i = 13
        // gives p14.jpg.
        const QString file = i < 13 ? QStringLiteral(u":/pictures/splash/p%1.gif").arg(i + 1, 2, 10, QLatin1Char('0'))
                                    : QStringLiteral(u":/pictures/splash/p%1.jpg").arg(i + 1);
        auto *image = new PictureBox(this);
        image->setGeometry(p.geometry);
        image->setStretch(p.stretch);
        image->setCenter(p.center);
        image->setPicture(loadPicture(file));
        Images[i] = image;

        auto *label = new QLabel(QString::fromUtf16(p.surname), this);
        label->move(p.geometry.x(), p.labelTop);
        // Only a position is given, so the label sizes itself to fit the surname.
        label->adjustSize();
        Labels[i] = label;
    }

    Button1 = new QPushButton(QStringLiteral(u"Вход"), this);
    Button1->setGeometry(416, 352, 289, 49);
    Button1->setFont(designFont(QStringLiteral(u"MS Sans Serif"), 19));
    connect(Button1, &QPushButton::clicked, this, [this] { runHandler([this] { Button1Click(); }); });
}

void TForm6::Button1Click()
{
    Form1->show();
    // Hiding sends no close event, so closeEvent does not run and the program keeps going.
    hide();
}

void TForm6::closeEvent(QCloseEvent *event)
{
    // Closing the application's main window ends the program.
    event->accept();
    QApplication::quit();
}
