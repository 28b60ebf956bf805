// The eight windows as the user sees them at start-up: each window's title, place and size, and
// each control's text, place, size and font, with every text laid out in the program's own fonts
// and fitting the room its control gives it.

#include "Brenik.h"
#include "Comment_partii.h"
#include "ProgramMain.h"
#include "Unit1.h"
#include "about.h"
#include "baza.h"
#include "clicklabel.h"
#include "links.h"
#include "option.h"
#include "picturebox.h"
#include "test_support.h"
#include "webbrowser.h"
#include "zastavka.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

struct DesignFont
{
    const char16_t *family; // nullptr: the platform's own (menus)
    int pixels;
    bool bold;
};

constexpr DesignFont Default{u"MS Sans Serif", 11, false};
constexpr DesignFont Bold{u"MS Sans Serif", 11, true};
constexpr DesignFont System{nullptr, 0, false};

struct DesignRow
{
    const char *name;
    QObject *(*object)();
    // The text it shows at start-up without a settings file; nullptr where the text is data
    // rather than design (names, addresses, the method's text) or the control shows none.
    const char16_t *text;
    // Left and top in the parent, and width and height where the design fixes them (0: sized to
    // its content). A window: its place on the screen and its outer size.
    QRect place;
    // The x in the parent that the text must end before, where a neighbour on the same line or a
    // frame starts (0: only the control's own bounds).
    int room = 0;
    DesignFont font = Default;
    // A designed text the control shows later instead, which must fit as well.
    const char16_t *later = nullptr;
};

#define ROW(expr, ...) DesignRow{#expr, []() -> QObject * { return expr; }, __VA_ARGS__}

const DesignRow designRows[] = {
    // The splash window.
    ROW(Form6, u"Velistra", {241, 125, 758, 500}),
    ROW(Form6->Bevel1, nullptr, {16, 8, 713, 138}),
    ROW(Form6->Bevel2, nullptr, {16, 160, 713, 132}),
    ROW(Form6->Bevel3, nullptr, {16, 304, 387, 135}),
    ROW(Form6->Images[0], nullptr, {40, 20, 80, 101}),
    ROW(Form6->Images[1], nullptr, {152, 20, 95, 101}),
    ROW(Form6->Images[2], nullptr, {280, 20, 84, 101}),
    ROW(Form6->Images[3], nullptr, {402, 20, 65, 101}),
    ROW(Form6->Images[4], nullptr, {512, 21, 100, 100}),
    ROW(Form6->Images[5], nullptr, {632, 19, 83, 102}),
    ROW(Form6->Images[6], nullptr, {40, 167, 77, 101}),
    ROW(Form6->Images[7], nullptr, {160, 168, 79, 101}),
    ROW(Form6->Images[8], nullptr, {280, 169, 97, 100}),
    ROW(Form6->Images[9], nullptr, {400, 168, 74, 102}),
    ROW(Form6->Images[10], nullptr, {496, 168, 100, 102}),
    ROW(Form6->Images[11], nullptr, {616, 173, 88, 99}),
    ROW(Form6->Images[12], nullptr, {40, 312, 73, 101}),
    ROW(Form6->Images[13], nullptr, {156, 310, 81, 104}),
    ROW(Form6->Images[14], nullptr, {267, 312, 80, 100}),
    // Each surname under its portrait, clear of the next one in the row and inside its frame.
    ROW(Form6->Labels[0], nullptr, {40, 125, 0, 0}, 152),
    ROW(Form6->Labels[1], nullptr, {152, 125, 0, 0}, 280),
    ROW(Form6->Labels[2], nullptr, {280, 126, 0, 0}, 402),
    ROW(Form6->Labels[3], nullptr, {402, 126, 0, 0}, 512),
    ROW(Form6->Labels[4], nullptr, {512, 127, 0, 0}, 632),
    ROW(Form6->Labels[5], nullptr, {632, 127, 0, 0}, 729),
    ROW(Form6->Labels[6], nullptr, {40, 272, 0, 0}, 160),
    ROW(Form6->Labels[7], nullptr, {160, 272, 0, 0}, 280),
    ROW(Form6->Labels[8], nullptr, {280, 272, 0, 0}, 400),
    ROW(Form6->Labels[9], nullptr, {400, 273, 0, 0}, 496),
    ROW(Form6->Labels[10], nullptr, {496, 273, 0, 0}, 616),
    ROW(Form6->Labels[11], nullptr, {616, 273, 0, 0}, 729),
    ROW(Form6->Labels[12], nullptr, {40, 416, 0, 0}, 156),
    ROW(Form6->Labels[13], nullptr, {156, 418, 0, 0}, 267),
    ROW(Form6->Labels[14], nullptr, {267, 419, 0, 0}, 403),
    ROW(Form6->Button1, u"Вход", {416, 352, 289, 49}, 0, {u"MS Sans Serif", 19, false}),

    // The main window; its size is that of its client area.
    ROW(Form1, u"Velistra Тактика", {266, 139, 672, 454}),
    ROW(Form1->ScrollBox1, nullptr, {0, 0, 457, 454}),
    ROW(Form1->Image1, nullptr, {32, 32, 385, 385}),
    ROW(Form1->Image14, nullptr, {488, 304, 17, 25}),
    ROW(Form1->RichEdit1, u"Velistra Версия 1.4", {463, 0, 201, 289}),
    ROW(Form1->Label2, u"Время на ход", {520, 300, 0, 0}, 672),
    ROW(Form1->Bevel1, nullptr, {488, 318, 162, 24}),
    ROW(Form1->Label3, u"мин", {499, 324, 0, 0}, 531),
    ROW(Form1->Label1, u"3", {531, 320, 0, 0}, 572, {u"Courier", 24, true}),
    ROW(Form1->Label4, u"сек", {572, 324, 0, 0}, 603),
    ROW(Form1->Label5, u"0", {603, 321, 0, 0}, 650, {u"Courier", 24, true}),
    ROW(Form1->Button2, u"Задание", {466, 351, 196, 25}),
    ROW(Form1->Button3, u"Попробовать еще раз", {466, 384, 196, 25}),
    ROW(Form1->Button1, u"Разыграть вариант", {466, 422, 196, 25}),
    ROW(Form1->N1, u"Опции", {}, 0, System),
    ROW(Form1->N9, u"Опции", {}, 0, System),
    ROW(Form1->N10, u"База", {}, 0, System),
    ROW(Form1->N5, u"Результаты", {}, 0, System),
    ROW(Form1->N6, u"Интересное", {}, 0, System),
    ROW(Form1->N7, u"Шахматные цитаты", {}, 0, System),
    ROW(Form1->N8, u"Шахматная цитата от Варлопа", {}, 0, System),
    ROW(Form1->N11, u"Шахматные ссылки", {}, 0, System),
    ROW(Form1->N2, u"Выход", {}, 0, System),
    ROW(Form1->N3, u"О программе", {}, 0, System),
    ROW(Form1->N4, u"Выход", {}, 0, System),

    // The options dialog.
    ROW(Form3, u"Velistra Опции", {273, 168, 307, 231}),
    ROW(Form3->Label1, u"Количество времени на вариант (сек)", {16, 16, 192, 13}),
    ROW(Form3->Edit1, u"180", {216, 13, 31, 21}),
    ROW(Form3->Label2, u"Интервал между ходами (сек)", {16, 43, 152, 13}),
    ROW(Form3->Edit2, u"1", {216, 38, 30, 21}),
    ROW(Form3->CheckBox3, u"Поседовательность подачи заданий", {16, 76, 205, 17}),
    ROW(Form3->Label3, u"Начинать с позиции № (max 550)", {36, 104, 173, 13}),
    ROW(Form3->Edit3, u"1", {216, 99, 31, 21}),
    ROW(Form3->CheckBox1, u"Отображение хода линией", {16, 127, 162, 22}),
    ROW(Form3->CheckBox2, u"Отображение подсказки", {16, 153, 161, 22}),
    ROW(Form3->BitBtn1, u"Ok", {216, 154, 75, 29}),

    // The About box.
    ROW(Form4, u"О программе", {396, 198, 460, 255}),
    ROW(Form4->Label3, u"Программу шахматных тестов ", {16, 16, 0, 0}, 176),
    ROW(Form4->Label4, u"Velistra ", {176, 16, 0, 0}, 238, Bold),
    ROW(Form4->Label5, u"составил  :", {238, 16, 0, 0}, 298),
    ROW(Form4->Label1, nullptr, {298, 16, 0, 0}, 452),
    ROW(Form4->Label8, u"Благодарность за помощь в создании программы :", {16, 40, 0, 0}, 452),
    ROW(Form4->Bevel1, nullptr, {16, 62, 393, 97}),
    ROW(Form4->Label6, nullptr, {23, 69, 0, 0}, 128),
    ROW(Form4->Label9, u"за идею и вдохновение ", {128, 68, 0, 0}, 409),
    ROW(Form4->Label7, nullptr, {23, 91, 0, 0}, 128),
    ROW(Form4->Label10, u"за подбор шахматной базы", {128, 90, 0, 0}, 409),
    ROW(Form4->Label2, nullptr, {23, 113, 0, 0}, 128),
    ROW(Form4->Label11, u"за подсказки в программировании", {128, 112, 0, 0}, 409),
    ROW(Form4->Label13, nullptr, {24, 135, 0, 0}, 130),
    ROW(Form4->Label14, u"за книгу о стратегических приемах", {130, 134, 0, 0}, 409),
    ROW(Form4->Label15, u"Все претензии и пожелания отправляйте на ящик ", {27, 166, 0, 0}, 291),
    ROW(Form4->Label16, nullptr, {291, 167, 0, 0}, 452),
    ROW(Form4->Label12, u"Velistra Версия 1.4", {296, 192, 0, 0}, 452, {u"MS Sans Serif", 13, false}),

    // The task-base chooser; the radio buttons are placed in the group box.
    ROW(Form5, u"Velistra", {346, 117, 329, 166}),
    ROW(Form5->GroupBox1, u"База заданий", {16, 8, 197, 113}),
    ROW(Form5->RadioButton1, u"Тактика", {32, 24, 113, 17}),
    ROW(Form5->RadioButton2, u"Стратегия", {32, 48, 113, 17}),
    ROW(Form5->RadioButton3, u"Комментарии", {32, 75, 164, 17}),
    ROW(Form5->Button1, u"Ok", {224, 16, 75, 25}),

    // The links window.
    ROW(Form7, u"Шахматные ссылки", {488, 213, 429, 118}),
    ROW(Form7->Label1, nullptr, {16, 16, 0, 0}, 216, {u"MS Sans Serif", 16, true}),
    ROW(Form7->Label2, nullptr, {216, 20, 0, 0}, 421),
    ROW(Form7->Label3, nullptr, {16, 48, 0, 0}, 216, {u"MS Sans Serif", 16, true}),
    ROW(Form7->Label4, u"Школа шахмат Lemvora", {216, 52, 0, 0}, 421),

    // The commented-games window; the strip runs across the whole window.
    ROW(Form8, u"Комментированные партии", {192, 114, 785, 495}),
    ROW(Form8->Panel1, nullptr, {0, 0, 777, 34}),
    ROW(Form8->Button3, u"Метод Бреника", {643, 4, 130, 25}),
    ROW(Form8->ComboBox1, nullptr, {12, 5, 353, 0}),
    ROW(Form8->Button1, u"Загрузить партию", {371, 4, 130, 25}),
    ROW(Form8->Button2, u"Спрятать комментарий", {507, 4, 130, 25}, 0, Default, u"Показать комментарий"),
    ROW(Form8->WebBrowser1, nullptr, {0, 35, 777, 426}),

    // The training-method window; its text fits the box, which has no scroll bars.
    ROW(Form9, u"Метод Бреника", {232, 108, 810, 451}),
    ROW(Form9->Image1, nullptr, {24, 16, 202, 264}),
    ROW(Form9->Label2, u"Выдающийся Советский Гроссмейстер", {13, 328, 0, 0}, 254, Bold),
    ROW(Form9->Label1, nullptr, {69, 350, 0, 0}, 254, {u"MS Sans Serif", 13, true}),
    ROW(Form9->Memo1, nullptr, {254, 2, 547, 415}),
};

#undef ROW

// The text a control shows; a null string for a control without text.
QString shownText(const QObject *object)
{
    if (const auto *w = qobject_cast<const QWidget *>(object); w && w->isWindow() && !qobject_cast<const QMenu *>(w))
        return w->windowTitle();
    if (const auto *label = qobject_cast<const QLabel *>(object))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(object))
        return button->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(object))
        return box->title();
    if (const auto *edit = qobject_cast<const QLineEdit *>(object))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(object))
        return combo->currentText();
    if (const auto *edit = qobject_cast<const QTextEdit *>(object))
        return edit->toPlainText();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(object))
        return edit->toPlainText();
    if (const auto *menu = qobject_cast<const QMenu *>(object))
        return menu->title();
    if (const auto *action = qobject_cast<const QAction *>(object))
        return action->text();
    return {};
}

// Where a control draws its text, in its own coordinates: what is left of it once the style has
// taken its frame, indicator, spacing and margins.
QRectF textArea(const QWidget *w)
{
    QStyle *style = w->style();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(w);
        option.text = shownText(w);
        const auto element = qobject_cast<const QCheckBox *>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        return style->subElementRect(element, &option, w);
    }
    if (qobject_cast<const QPushButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(w);
        option.text = shownText(w);
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, w);
    }
    if (const auto *box = qobject_cast<const QGroupBox *>(w)) {
        QStyleOptionGroupBox option;
        option.initFrom(w);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = box->alignment();
        // The title may run from where the style starts it to the box's right edge.
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, w);
        return QRectF(label.left(), label.top(), w->width() - label.left(), label.height());
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
        QStyleOptionFrame option;
        option.initFrom(w);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w);
        const QMargins margins = edit->textMargins();
        // The line edit keeps 2 pixels free left and right and 1 above and below its text.
        return style->subElementRect(QStyle::SE_LineEditContents, &option, w)
            .adjusted(margins.left() + 2, margins.top() + 1, -margins.right() - 2, -margins.bottom() - 1);
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(w); combo && combo->lineEdit())
        return textArea(combo->lineEdit()).translated(combo->lineEdit()->pos());
    if (const auto *box = qobject_cast<const QAbstractScrollArea *>(w))
        return box->viewport()->geometry();
    return w->rect();
}

// The height a plain text box's content takes at the box's width: the top margin and every line
// as laid out (the last block's rectangle carries the bottom margin).
qreal contentHeight(const QPlainTextEdit *edit)
{
    const QTextDocument *document = edit->document();
    qreal height = document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        height += document->documentLayout()->blockBoundingRect(block).height();
    return height;
}

// The room a shown text needs: a line of text is as wide as its advance; a text box needs the
// height of all its lines at its own width.
QSizeF textNeed(const QWidget *w, const QString &text)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(w))
        return {0, edit->document()->size().height()};
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(w))
        return {0, contentHeight(edit)};
    const QFontMetricsF metrics(w->font());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// A window's place and size as designed: the main window by its client area, every other window
// by its outer size, with the frame the program allows for (4 pixels a side, a 23-pixel caption).
QRect designedPlace(const QWidget *window)
{
    if (const auto *main = qobject_cast<const QMainWindow *>(window))
        return {window->pos(), main->centralWidget()->size()};
    return {window->pos(), window->size() + QSize(8, 27)};
}

class WindowDesignsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shown, so that every window is polished and laid out as on the screen.
        for (QWidget *window : createWindows())
            window->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        destroyWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempSettings settings;
    MessageRecorder messages;
};

TEST_F(WindowDesignsTest, EveryWindowShowsItsDesignInTheProgramsFonts)
{
    for (const DesignRow &row : designRows) {
        SCOPED_TRACE(row.name);
        QObject *object = row.object();
        ASSERT_NE(object, nullptr);
        const QString text = shownText(object);
        if (row.text) {
            EXPECT_EQ(text, QString::fromUtf16(row.text));
        }

        auto *w = qobject_cast<QWidget *>(object);
        if (!w || qobject_cast<QMenu *>(w))
            continue;

        const QRect place = w->isWindow() ? designedPlace(w) : w->geometry();
        EXPECT_EQ(place.topLeft(), row.place.topLeft());
        if (row.place.width() > 0) {
            EXPECT_EQ(place.width(), row.place.width());
        }
        if (row.place.height() > 0) {
            EXPECT_EQ(place.height(), row.place.height());
        }
        if (text.isEmpty() || w->isWindow())
            continue;

        const QFont font = w->font();
        EXPECT_EQ(font.family(), QString::fromUtf16(row.font.family));
        EXPECT_EQ(font.pixelSize(), row.font.pixels);
        EXPECT_EQ(font.bold(), row.font.bold);
        // The face drawn is one the program names for the design's family, not a stray fallback.
        const QString face = QFontInfo(font).family();
        EXPECT_TRUE(QFont::substitutes(font.family()).contains(face, Qt::CaseInsensitive)) << face.toStdString();

        const QRectF area = textArea(w);
        for (const QString &shown : {text, QString::fromUtf16(row.later)}) {
            if (shown.isEmpty())
                continue;
            const QSizeF need = textNeed(w, shown);
            EXPECT_LE(need.width(), area.width()) << shown.toStdString();
            EXPECT_LE(need.height(), area.height()) << shown.toStdString();
            if (row.room > 0) {
                EXPECT_LE(w->x() + area.left() + need.width(), row.room) << shown.toStdString();
            }
        }
    }
    EXPECT_TRUE(messages.records.isEmpty());
}

} // namespace
