// The task-base chooser: which collection the next task comes from, or the commented games.

#include "baza.h"

#include "Comment_partii.h"
#include "Unit1.h"
#include "inifile.h"
#include "messages.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent) : DesignDialog(346, 117, 329, 166, parent)
{
    Form5 = this;
    setWindowTitle(QStringLiteral(u"Velistra"));

    GroupBox1 = new QGroupBox(QStringLiteral(u"База заданий"), this);
    GroupBox1->setGeometry(16, 8, 197, 113);
    // The three share the group box, so exactly one is marked at any time.
    RadioButton1 = new QRadioButton(QStringLiteral(u"Тактика"), GroupBox1);
    RadioButton1->setGeometry(32, 24, 113, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral(u"Стратегия"), GroupBox1);
    RadioButton2->setGeometry(32, 48, 113, 17);
    RadioButton3 = new QRadioButton(QStringLiteral(u"Комментарии"), GroupBox1);
    RadioButton3->setGeometry(32, 75, 164, 17);

    Button1 = new QPushButton(QStringLiteral(u"Ok"), this);
    Button1->setGeometry(224, 16, 75, 25);
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { runHandler([this] { Button1Click(); }); });

    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, RadioButton3);
    setTabOrder(RadioButton3, Button1);

    FormCreate();
}

void TForm5::FormCreate()
{
    try {
        const TIniFile ini(settingsFileName());
        TaskBase = ini.ReadInteger(QStringLiteral(u"BAZA1"), QStringLiteral(u"baza1"), 1);
        // Any other value leaves the design mark on tactics, the collection it loads from.
        if (TaskBase == 1)
            RadioButton1->setChecked(true);
        if (TaskBase == 2)
            RadioButton2->setChecked(true);
    } catch (const std::exception &) {
        ShowErrorBox(QStringLiteral(u"Ошибка считывания данных!"));
    }
}

void TForm5::Button1Click()
{
    const TIniFile ini(settingsFileName());
    if (RadioButton1->isChecked()) {
        TaskBase = 1;
        Form1->setWindowTitle(QStringLiteral(u"Velistra Тактика"));
    }
    if (RadioButton2->isChecked()) {
        TaskBase = 2;
        Form1->setWindowTitle(QStringLiteral(u"Velistra Стратегия"));
    }
    if (RadioButton3->isChecked()) {
        // The games open beside the trainer; tasks keep coming from the collection chosen before.
        Form1->setWindowTitle(QStringLiteral(u"Velistra Комментированные партии"));
        Form8->show();
        Form8->raise();
        Form8->activateWindow();
    }
    ini.WriteInteger(QStringLiteral(u"BAZA1"), QStringLiteral(u"baza1"), TaskBase);
    accept();
}
