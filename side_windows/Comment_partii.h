#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QPushButton;
class WebBrowser;

// The commented-games viewer: a list of 200 games, a button that loads the one the list's text
// names into the page view, and a toggle that narrows the view to the moves column and widens it
// again. Created once, shown modeless beside the trainer; closing it only hides it, so it keeps
// its page, width and toggle until the program ends.
class TForm8 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm8(QWidget *parent = nullptr);

    QFrame *Panel1 = nullptr;
    QPushButton *Button3 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    WebBrowser *WebBrowser1 = nullptr;

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

extern TForm8 *Form8;
