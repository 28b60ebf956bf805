#pragma once

#include <QDialog>

class ClickLabel;

// The links window: two chess sites, each offered by its address and by a description; a click
// on either label of a row opens that row's site. Shown modally from the main window's menu.
class TForm7 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm7(QWidget *parent = nullptr);

    ClickLabel *Label1 = nullptr;
    ClickLabel *Label2 = nullptr;
    ClickLabel *Label3 = nullptr;
    ClickLabel *Label4 = nullptr;

    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
};

extern TForm7 *Form7;
