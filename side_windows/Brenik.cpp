/*
 * Builds the training-method dialog at fixed pixel positions: a picture, two bold captions and a
 * wrapping text field filled from a bundled resource.
 */
#include "Brenik.h"

#include "application.h"
#include "formparts.h"
#include "jpeg.h"
#include "picturebox.h"
#include "textedit.h"

#include <QFile>
#include <QPlainTextEdit>

TForm9 *Form9 = nullptr;

namespace {

QString methodText()
{
    QFile file(QStringLiteral(u":/method/method.txt"));
    // A resource that cannot be opened leaves the text field empty; construction goes on.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The file's closing line break is not a line of the text.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

TForm9::TForm9(QWidget *parent) : QDialog(parent)
{
    // The global is set first, so other windows can exec this dialog; a second construction would
    // replace the pointer.
    Form9 = this;
    setWindowTitle(QStringLiteral(u"Метод Бреника"));
    setDefaultFrame(this);
    setFont(defaultDesignFont());
    // The outer 810 by 451 becomes a client area of 802 by 424.
    placeWindow(this, 232, 108, 810, 451);

    Image1 = new PictureBox(this);
    Image1->setGeometry(24, 16, 202, 264);
    Image1->setPicture(loadPicture(QStringLiteral(u":/pictures/brenik.jpg")));

    const QFont bold = boldFont(this);
    Label2 = makeLabel(this, QStringLiteral(u"Выдающийся Советский Гроссмейстер"), 13, 328, &bold);
    // A bold copy of the dialog font at 13 pixels, larger than the caption above it.
    const QFont nameFont = boldFont(this, 13);
    Label1 = makeLabel(this, QStringLiteral(u"Николай Бреник"), 69, 350, &nameFont);

    Memo1 = new PlainTextEdit(this);
    Memo1->setGeometry(254, 2, 547, 415);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // methodText() is read on each construction; nothing writes the edited text back.
    Memo1->setPlainText(methodText());
}
