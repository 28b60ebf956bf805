/*
 * Builds the About dialog from labels at fixed positions, a raised box behind the credit rows and
 * one clickable mail label. A click on that label passes through runHandler to Label16Click, which
 * hands the maintainer address to ShellOpen.
 */
#include "about.h"

#include "addresses.h"
#include "application.h"
#include "clicklabel.h"
#include "formparts.h"
#include "messages.h"
#include "shell.h"

#include <QFrame>
#include <QLabel>

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    // The global is set first, so the main window's menu can show this one instance.
    Form4 = this;
    setWindowTitle(QStringLiteral(u"О программе"));
    setDefaultFrame(this);
    setFont(defaultDesignFont());
    // The outer 460 by 255 becomes a client area of 452 by 228.
    placeWindow(this, 396, 198, 460, 255);

    Label3 = makeLabel(this, QStringLiteral(u"Программу шахматных тестов "), 16, 16);
    const QFont bold = boldFont(this);
    Label4 = makeLabel(this, QStringLiteral(u"Velistra "), 176, 16, &bold);
    Label5 = makeLabel(this, QStringLiteral(u"составил  :"), 238, 16);
    Label1 = makeLabel(this, QStringLiteral(u"Илья Верестов"), 298, 16);
    Label8 = makeLabel(this, QStringLiteral(u"Благодарность за помощь в создании программы :"), 16, 40);

    // Made before the credit lines so that it lies beneath them.
    Bevel1 = new QFrame(this);
    // The box spans y 62 to 158, enclosing the four credit rows placed at y 68 to 135.
    Bevel1->setGeometry(16, 62, 393, 97);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);

    Label6 = makeLabel(this, QStringLiteral(u"Варлопу"), 23, 69);
    Label9 = makeLabel(this, QStringLiteral(u"за идею и вдохновение "), 128, 68);
    Label7 = makeLabel(this, QStringLiteral(u"Кречетову Н."), 23, 91);
    Label10 = makeLabel(this, QStringLiteral(u"за подбор шахматной базы"), 128, 90);
    Label2 = makeLabel(this, QStringLiteral(u"Милованову С."), 23, 113);
    Label11 = makeLabel(this, QStringLiteral(u"за подсказки в программировании"), 128, 112);
    Label13 = makeLabel(this, QStringLiteral(u"Ждановичу Р."), 24, 135);
    Label14 = makeLabel(this, QStringLiteral(u"за книгу о стратегических приемах"), 130, 134);

    Label15 = makeLabel(this, QStringLiteral(u"Все претензии и пожелания отправляйте на ящик "), 27, 166);
    // The label shows the same text that the click later opens, because both come from
    // maintainerMailAddress.
    Label16 = makeLabel<ClickLabel>(this, maintainerMailAddress(), 291, 167);
    QPalette navy = Label16->palette();
    // QLabel paints its text in the WindowText role, so only this label turns navy.
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    Label16->setPalette(navy);
    connect(Label16, &ClickLabel::clicked, this, [this] { runHandler([this] { Label16Click(); }); });

    // The version line gets its own font rather than the dialog's default.
    const QFont versionFont = designFont(QStringLiteral(u"MS Sans Serif"), 13);
    Label12 = makeLabel(this, QStringLiteral(u"Velistra Версия 1.4"), 296, 192, &versionFont);
}

void TForm4::Label16Click()
{
    // The address holds '@' and no "://", so ShellOpen prefixes "mailto:".
    ShellOpen(maintainerMailAddress());
}
