/*
 * Builds the links dialog from two rows of clickable labels. Each row has an address in a bold
 * 16-pixel font and a description in the window font, and both labels of a row open the same site.
 */
#include "links.h"

#include "addresses.h"
#include "application.h"
#include "clicklabel.h"
#include "formparts.h"
#include "messages.h"
#include "shell.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent) : QDialog(parent)
{
    Form7 = this;
    setWindowTitle(QStringLiteral(u"Шахматные ссылки"));
    setDefaultFrame(this);
    setFont(defaultDesignFont());
    // The outer 429 by 118 becomes a client area of 421 by 91.
    placeWindow(this, 488, 213, 429, 118);

    const QFont address = boldFont(this, 16);
    Label1 = makeLabel<ClickLabel>(this, grandmasterSiteAddress(), 16, 16, &address);
    Label2 = makeLabel<ClickLabel>(this, QStringLiteral(u"Шахматный проект Варлопа"), 216, 20);
    Label3 = makeLabel<ClickLabel>(this, schoolSiteAddress(), 16, 48, &address);
    Label4 = makeLabel<ClickLabel>(this, QStringLiteral(u"Школа шахмат Lemvora"), 216, 52);

    // Captures the member pointer by value, so each connection keeps calling its own handler after
    // bind returns.
    const auto bind = [this](ClickLabel *label, void (TForm7::*handler)()) {
        connect(label, &ClickLabel::clicked, this, [this, handler] { runHandler([this, handler] { (this->*handler)(); }); });
    };
    bind(Label1, &TForm7::Label1Click);
    bind(Label2, &TForm7::Label2Click);
    bind(Label3, &TForm7::Label3Click);
    bind(Label4, &TForm7::Label4Click);
}

void TForm7::Label1Click()
{
    ShellOpen(grandmasterSiteAddress());
}

void TForm7::Label2Click()
{
    // The description label opens the same site as the address beside it.
    ShellOpen(grandmasterSiteAddress());
}

void TForm7::Label3Click()
{
    ShellOpen(schoolSiteAddress());
}

void TForm7::Label4Click()
{
    ShellOpen(schoolSiteAddress());
}
