#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class PictureBox;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTextEdit;
class QTimer;
class QWidget;

// The seven shared settings, read from and written to opt.ini.
extern qint32 TimeLimitSec;
extern qint32 MoveIntervalSec;
extern qint32 SequentialOrder;
extern qint32 NextPosition;
extern qint32 ShowMoveLine;
extern qint32 ShowTaskHint;
extern qint32 TaskBase;

// Draw ranges of the two collections.
constexpr qint32 TacticsTaskLimit = 650;
constexpr qint32 StrategyTaskLimit = 550;
// The task number that means "no task loaded yet".
constexpr qint32 NoTaskNumber = 10000;

// Defaults of settings whose stored value the program cannot use.
constexpr qint32 DefaultTimeLimitSec = 180;
constexpr qint32 DefaultMoveIntervalSec = 1;

// The name of the settings file.
inline QString settingsFileName() { return QStringLiteral(u"opt.ini"); }

class TIniFile;
// The time limit and the move interval as stored; a value of 0 or less would stop the clock or
// the play-out timer for good, so it counts as missing and gives the default.
qint32 readTimeLimit(const TIniFile &ini);
qint32 readMoveInterval(const TIniFile &ini);

// One piece on the board: its picture and its two-letter code ("wk", "bp", ...).
// The main window's list owns the entry, and the entry owns its picture.
class TFigure
{
public:
    PictureBox *Image = nullptr;
    QString Code;
};

// The trainer: board, pieces, move rules, judging, task cycle and clock.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Controls
    QWidget *ScrollBox1 = nullptr;
    PictureBox *Image1 = nullptr;  // the board
    PictureBox *Image2 = nullptr;  // bk
    PictureBox *Image3 = nullptr;  // wk
    PictureBox *Image4 = nullptr;  // wp
    PictureBox *Image5 = nullptr;  // bp
    PictureBox *Image6 = nullptr;  // wb
    PictureBox *Image7 = nullptr;  // bb
    PictureBox *Image8 = nullptr;  // bq
    PictureBox *Image9 = nullptr;  // wq
    PictureBox *Image10 = nullptr; // wr
    PictureBox *Image11 = nullptr; // br
    PictureBox *Image12 = nullptr; // bn
    PictureBox *Image13 = nullptr; // wn
    PictureBox *Image14 = nullptr; // clean copy of the board
    QTextEdit *RichEdit1 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label1 = nullptr; // clock minutes
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr; // clock seconds
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button1 = nullptr;
    QTimer *Timer1 = nullptr; // play-out
    QTimer *Timer2 = nullptr; // clock
    QMenuBar *MainMenu1 = nullptr;
    QMenu *N1 = nullptr;
    QAction *N9 = nullptr;
    QAction *N10 = nullptr;
    QAction *N5 = nullptr;
    QMenu *N6 = nullptr;
    QAction *N7 = nullptr;
    QAction *N8 = nullptr;
    QAction *N11 = nullptr;
    QMenu *N2 = nullptr;
    QAction *N3 = nullptr;
    QAction *N4 = nullptr;

    // Own fields
    bool Dragging = false;
    bool MoveGuessed = false;
    bool TaskFinished = false;
    qint32 DragX = 0;
    qint32 DragY = 0;
    qint32 FromRow = 0;
    qint32 FromCol = 0;
    qint32 LinePos = 0;
    qint32 MinutesLeft = 0;
    qint32 SecondsLeft = 0;
    qint32 TaskNumber = 0;
    qint32 AttemptCount = 0;
    qint32 SolvedCount = 0;
    QString TaskPosition;
    QString TaskSolution;
    QString LastMove;
    bool WhiteToMove = false;
    QList<TFigure *> *Figures = nullptr;
    QVector<qint32> UsedTasks;

    // Start-up and menu
    void FormCreate();
    void FormDestroy();
    void N3Click();
    void N4Click();
    void N5Click();
    void N7Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void N11Click();

    // Board and pieces
    void AddFigure(PictureBox *Template, qint32 Row, qint32 Col, const QString &Code);
    void FigureMouseDown(PictureBox *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X, qint32 Y);
    void FigureMouseMove(PictureBox *Sender, Qt::KeyboardModifiers Shift, qint32 X, qint32 Y);
    QString FigureCode(PictureBox *Control) const;
    PictureBox *FigureAt(qint32 Col, qint32 Row) const;
    QString ColorAt(PictureBox *Control, qint32 Row, qint32 Col) const;
    QString CheckSquareFree(PictureBox *Control, qint32 Row, qint32 Col) const;
    void MoveFigure(PictureBox *Control, qint32 ToRow, qint32 ToCol, qint32 FromRow, qint32 FromCol);
    void DrawMoveLine(qint32 FromCol, qint32 FromRow, qint32 ToCol, qint32 ToRow);
    void ClearFigures();
    void PlaceFigures(const QString &Placement);
    void RestoreBoard();

    // Move rules
    void FigureMouseUp(PictureBox *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X, qint32 Y);
    QString CheckKingMove(PictureBox *Piece, qint32 Row, qint32 Col) const;
    QString CheckBishopMove(PictureBox *Piece, qint32 Row, qint32 Col) const;
    QString CheckRookMove(PictureBox *Piece, qint32 Row, qint32 Col) const;
    QString CheckQueenMove(PictureBox *Piece, qint32 Row, qint32 Col) const;
    QString CheckKnightMove(PictureBox *Piece, qint32 Row, qint32 Col) const;
    QString CheckPawnMove(PictureBox *Piece, qint32 Row, qint32 Col, qint32 PawnKind) const;
    QString CheckOnBoard(qint32 Row, qint32 Col) const;
    bool OccupySquare(PictureBox *Piece, const QString &Colour, qint32 Row, qint32 Col);

    // Solution line, judging and play-out
    qint32 FileNumber(const QString &Letter) const;
    QString SquareKey(const QString &Token);
    void JudgeMove();
    void PlayMove(const QString &Token);
    void StartPlayOut();
    void Timer1Timer();

    // Task cycle, clock and results
    void Button2Click();
    void Button3Click();
    void Button1Click();
    bool TickClock();
    void Timer2Timer();

    // Writes the clock captions from a time limit in seconds: minutes and the remainder.
    void writeClockLabels(qint32 seconds);
    // Shows minutes and seconds in the clock captions, each sized to its digits.
    void showClock(qint32 minutes, qint32 seconds);
    // The text panel's lines, as the user reads them.
    QStringList panelLines() const;
    // Square of a piece picture by the read-back rule (row, column).
    void readBack(const PictureBox *piece, qint32 *row, qint32 *col) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void FormClose();
    void placeOnSquare(PictureBox *piece, qint32 row, qint32 col);
    void putBackHeldPiece();
    void removeFigure(qsizetype index);
    qint32 squareStepW() const;
    qint32 squareStepH() const;
    QString checkSlide(PictureBox *piece, qint32 row, qint32 col) const;
    void readToken(const QString &token, qint32 *fromCol, qint32 *fromRow, qint32 *toCol, qint32 *toRow) const;
    enum class LoadKind { NewTask, Retry, PlayOut };
    void loadTask(LoadKind kind);
    void chooseTaskNumber(qint32 limit);
    void addPanelEntry(const QString &text);
    void clearPanel();

    bool m_panelHasLines = true;
    // The piece and the button whose press began the current hold. A press of another button on
    // top of it, and that button's release, are no part of the drag.
    QPointer<PictureBox> m_heldPiece;
    Qt::MouseButton m_heldButton = Qt::NoButton;
};

extern TForm1 *Form1;
