// The options dialog: reads six settings at start-up, stores them on "Ok".

#include "option.h"

#include "Unit1.h"
#include "inifile.h"
#include "messages.h"
#include "strtoint.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

// The constructor points this at the dialog it builds, so other code reaches the one dialog
// through it. It stays null until then.
TForm3 *Form3 = nullptr;

namespace {

// The three helpers below each create a child of parent at a fixed position and size. The parent
// owns the child and deletes it along with itself.
QLabel *makeLabel(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, w, h);
    return label;
}

QLineEdit *makeEdit(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setGeometry(x, y, w, h);
    return edit;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    auto *box = new QCheckBox(text, parent);
    box->setGeometry(x, y, w, h);
    return box;
}

// A time limit or move interval of 0 or less would stop its timer for good. The user is told;
// a negative value becomes its absolute value, and 0 (or a value whose absolute value does not
// fit) takes the default. The edit box shows what was taken.
void makePositive(qint32 &setting, qint32 defaultValue, QLineEdit *edit)
{
    if (setting > 0)
        return;
    ShowErrorBox(QStringLiteral(u"Значение должно быть больше 0!"));
    // Negation happens in 64 bits so that the lowest 32-bit value cannot overflow. For example, -5
    // gives 5, while -2147483648 gives 2147483648, which exceeds the 32-bit maximum and so falls
    // back to the default.
    const qint64 absolute = -static_cast<qint64>(setting);
    setting = absolute > 0 && absolute <= std::numeric_limits<qint32>::max() ? static_cast<qint32>(absolute) : defaultValue;
    edit->setText(QString::number(setting));
}

} // namespace

// The edits start with 180, 1 and 1. FormCreate then overwrites each field it manages to read, so
// these texts remain only for fields that come after a read failure.
TForm3::TForm3(QWidget *parent) : DesignDialog(273, 168, 307, 231, parent)
{
    Form3 = this;
    setWindowTitle(QStringLiteral(u"Velistra Опции"));

    Label1 = makeLabel(this, QStringLiteral(u"Количество времени на вариант (сек)"), 16, 16, 192, 13);
    Edit1 = makeEdit(this, QStringLiteral(u"180"), 216, 13, 31, 21);
    Label2 = makeLabel(this, QStringLiteral(u"Интервал между ходами (сек)"), 16, 43, 152, 13);
    Edit2 = makeEdit(this, QStringLiteral(u"1"), 216, 38, 30, 21);
    CheckBox3 = makeCheckBox(this, QStringLiteral(u"Поседовательность подачи заданий"), 16, 76, 205, 17);
    Label3 = makeLabel(this, QStringLiteral(u"Начинать с позиции № (max 550)"), 36, 104, 173, 13);
    Edit3 = makeEdit(this, QStringLiteral(u"1"), 216, 99, 31, 21);
    CheckBox1 = makeCheckBox(this, QStringLiteral(u"Отображение хода линией"), 16, 127, 162, 22);
    CheckBox2 = makeCheckBox(this, QStringLiteral(u"Отображение подсказки"), 16, 153, 161, 22);
    BitBtn1 = new QPushButton(QStringLiteral(u"Ok"), this);
    BitBtn1->setGeometry(216, 154, 75, 29);
    // Enter must not press "Ok": only a click stores anything.
    BitBtn1->setAutoDefault(false);
    BitBtn1->setDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runHandler([this] { BitBtn1Click(); }); });

    // The tab order does not follow the screen layout: it runs Edit1, Ok, Edit2, move line, hint,
    // sequential order, Edit3.
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, Edit2);
    setTabOrder(Edit2, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
    setTabOrder(CheckBox3, Edit3);

    // This runs last because it writes into every control created above.
    FormCreate();
}

void TForm3::FormCreate()
{
    try {
        const TIniFile ini(settingsFileName());
        TimeLimitSec = readTimeLimit(ini);
        Edit1->setText(QString::number(TimeLimitSec));
        MoveIntervalSec = readMoveInterval(ini);
        Edit2->setText(QString::number(MoveIntervalSec));
        NextPosition = ini.ReadInteger(QStringLiteral(u"posledovat"), QStringLiteral(u"posledovat"), 1);
        Edit3->setText(QString::number(NextPosition));
        ShowMoveLine = ini.ReadInteger(QStringLiteral(u"otobragenie_hoda"), QStringLiteral(u"otobragenie_hoda"), 0);
        // Only a stored 1 checks the box. A stored 2 leaves it unchecked while the field keeps 2,
        // until the next Ok replaces it with 0 or 1.
        CheckBox1->setChecked(ShowMoveLine == 1);
        ShowTaskHint = ini.ReadInteger(QStringLiteral(u"otobragenie_podskazki"), QStringLiteral(u"otobragenie_podskazki"), 0);
        CheckBox2->setChecked(ShowTaskHint == 1);
        SequentialOrder = ini.ReadInteger(QStringLiteral(u"inc1"), QStringLiteral(u"inc1"), 0);
        CheckBox3->setChecked(SequentialOrder == 1);
        Form1->writeClockLabels(TimeLimitSec);
    } catch (const std::exception &) {
        // What was read before the failure stays; the rest keeps the main window's values.
        ShowErrorBox(QStringLiteral(u"Ошибка при чтении данных!"));
    }
}

void TForm3::BitBtn1Click()
{
    try {
        const TIniFile ini(settingsFileName());
        // Each value reaches memory as soon as it converts; a later failure leaves it there.
        TimeLimitSec = StrToInt(Edit1->text());
        MoveIntervalSec = StrToInt(Edit2->text());
        NextPosition = StrToInt(Edit3->text());
        // Each checkbox becomes exactly 0 or 1, the values FormCreate tests with == 1.
        SequentialOrder = CheckBox3->isChecked() ? 1 : 0;
        ShowMoveLine = CheckBox1->isChecked() ? 1 : 0;
        ShowTaskHint = CheckBox2->isChecked() ? 1 : 0;
        // This check runs after all three conversions and before any write, so the file never
        // receives a time limit or interval below 1. For example, if Edit1 holds -30, the code
        // stores 30 and the edit then shows 30.
        makePositive(TimeLimitSec, DefaultTimeLimitSec, Edit1);
        makePositive(MoveIntervalSec, DefaultMoveIntervalSec, Edit2);
        // The clock captions follow the corrected limit, not the raw text.
        Form1->writeClockLabels(TimeLimitSec);
        // Time and interval use upper-case section names with lower-case keys, while the other
        // four entries use the same name for section and key, matching the pairs FormCreate reads.
        ini.WriteInteger(QStringLiteral(u"VREMYA"), QStringLiteral(u"vremya"), TimeLimitSec);
        ini.WriteInteger(QStringLiteral(u"SECNAHOD"), QStringLiteral(u"secnahod"), MoveIntervalSec);
        ini.WriteInteger(QStringLiteral(u"otobragenie_hoda"), QStringLiteral(u"otobragenie_hoda"), ShowMoveLine);
        ini.WriteInteger(QStringLiteral(u"otobragenie_podskazki"), QStringLiteral(u"otobragenie_podskazki"), ShowTaskHint);
        ini.WriteInteger(QStringLiteral(u"posledovat"), QStringLiteral(u"posledovat"), NextPosition);
        ini.WriteInteger(QStringLiteral(u"inc1"), QStringLiteral(u"inc1"), SequentialOrder);
    } catch (const std::exception &) {
        ShowErrorBox(QStringLiteral(u"Ошибка при записи данных!"));
    }
    // This runs after the catch as well, so the dialog closes whether or not storing succeeded.
    accept();
}
