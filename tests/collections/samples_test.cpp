// The sample tasks stand in the collections exactly as printed: every field of
// each record is pinned here, so a rebuild of the data cannot change one silently.

#include "Unit2.h"
#include "Unitstrategy.h"

#include <gtest/gtest.h>

namespace {

// Pins every field of a handful of sample tasks from the two task collections against literal
// expectations. Each Sample row gives a task number and whether it belongs to the strategy
// collection. EveryFieldAsPrinted fills a TPartstr through FillPartstr or a TPart through FillPart
// to match, checks the shared fields with the expectFields template, and checks the two commentary
// fields for strategy rows. A separate test pins the commentary lengths of two strategy tasks.
struct Sample
{
    // Task number passed to the fill function; it also labels failures through SCOPED_TRACE.
    int n;
    // True sends the row to FillPartstr and the commentary checks, false to FillPart.
    bool strategy;
    // UTF-16 literals, converted with QString::fromUtf16 only when compared; a header holds three
    // tag lines separated by CRLF.
    const char16_t *header;
    const char16_t *position;
    const char16_t *side;
    const char16_t *solution;
    const char16_t *prompt;
    const char16_t *hint;
    const char16_t *explanation; // strategy only
    const char16_t *tail;        // strategy only
};

// Header shared by tactics samples 2, 9, 70 and 75: CRLF between the three tags and none after the
// last.
constexpr const char16_t *NN = u"[White \"NN\"]\r\n[Black \"NN\"]\r\n[EventDate \"0000\"]";
// Standard tactics prompts; task 75 uses neither and instead appends a draw request to the Black
// form.
constexpr const char16_t *White = u"Ход белых. Найдите оптимальный вариант.";
constexpr const char16_t *Black = u"Ход черных. Найдите оптимальный вариант.";

// Tactics rows pass nullptr for the two strategy-only fields, which are never read for them.
// Strategy rows use u"" wherever a field must be empty, such as the tails of 47 and 180. Task 70's
// solution keeps its trailing space.
const Sample samples[] = {
    {2, false, NN, u"3r2k1/2q1bp2/R5p1/2n1P3/2p1Q3/2P2N2/2B2PP1/6K1", u"w",
     u"a6:g6 f7:g6 e4:g6 g8-f8 g6-h6 f8-e8 c2-g6 e8-d7 g6-f5 d7-e8 h6-h5 e8-f8 h5-h8", White,
     u"Король черных прикрыт лишь пешечной цепью. На него нацелены две батареи белых:(слон и ферзь),(ладья и "
     u"ферзь).Сметите эту цепь используя жертву.",
     nullptr, nullptr},
    {9, false, NN, u"2r2rk1/pp1bqpp1/2nppn1p/2p3N1/1bP5/1PN3P1/PBQPPPBP/3R1RK1", u"w", u"c3-d5 e6:d5 b2:f6", White,
     u"Воспользуйтесь угрозой мата.", nullptr, nullptr},
    {70, false, NN, u"r3n1k1/2rR1p1p/p1p1q1p1/2B1p3/R3P3/1P5P/P2Q1PP1/6K1", u"w", u"d2-h6 ", White,
     u"Сделайте промежуточный ход с угрозой.", nullptr, nullptr},
    {75, false, NN, u"2Q5/8/p3R3/P5pP/3p2P1/3k4/3q4/6K1", u"b", u"d2-c1",
     u"Ход черных. Найдите оптимальный вариант. Сделайте ничью.", u"Сделайте ничью патом.", nullptr, nullptr},
    {255, false, u"[White \"N.N.\"]\r\n[Black \"N.N.\"]\r\n[EventDate \"1949\"]", u"8/pQRq2pk/4p2p/3r1p2/3P4/4P3/PP3PPP/6K1",
     u"b", u"d5-c5", Black, u"Воспользуйтесь слабостью первой горизонтали.", nullptr, nullptr},
    {492, false, u"[White \"example\"]\r\n[Black \"example.\"]\r\n[EventDate \"0000\"]",
     u"3r2k1/1q3ppp/p1b2n2/8/1P6/PQ3P1B/6PP/R1B4K", u"b", u"c6-a4 b3:a4 b7-b5", Black, u"Слабость первой горизонтали.",
     nullptr, nullptr},
    {498, false, u"[White \"example\"]\r\n[Black \"example.\"]\r\n[EventDate \"0000\"]",
     u"5rk1/5ppp/8/8/8/4PQ2/r1q2PPP/RR4K1", u"b", u"c2-b2", Black, u"Слабость первой горизонтали.", nullptr, nullptr},
    {47, true, u"[White \"example.\"]\r\n[Black \"example.\"]\r\n[EventDate \"1978\"]",
     u"r2qkbnr/1ppnpppp/p5N1/8/2pP2P1/4P2P/PP3P2/RNBQKB1R", u"b", u"h7:g6",
     u"Ход черных. Найдите оптимальное стратегическое решение.",
     u"Правило: При размене на g6(g3) следует брать пешкой h чтобы сохранить компактную пешечную массу.",
     u"При размене на g6(g3) брать нужно пешкой h: пешечная масса остается компактной, а по линии h идет игра ладьей.",
     u""},
    {180, true, u"[White \"NN\"]\r\n[Black \"NN\"]\r\n[EventDate \"1994\"]",
     u"3rk2r/pbq1bp2/4p1pp/3nP3/1p6/3B2N1/PP1B1PPP/R2QR1K1", u"b", u"e8-f8 a1-c1 c7-b6 d1-e2 f8-g7",
     u"Ход черных. Найдите оптимальное стратегическое решение.", u"Искусственная рокировка.",
     u"Искусственная рокировка.", u""},
    {234, true, u"[White \"NN\"]\r\n[Black \"NN\"]\r\n[EventDate \"1971\"]", u"r4k2/r2b1ppp/p4n2/2NpR3/1P6/3B1P2/P5PP/R5K1",
     u"w", u"c5:d7 a7:d7 a1-c1", u"Ход белых. Найдите оптимальное стратегическое решение.", u"Размен фигур.",
     u"Белые меняют коня на слона d7 и оставляют черным коня против своего дальнобойного слона; черные пешки a6 и d5 "
     u"стоят на белых полях и превращаются в его мишени.",
     u"Затем ладья a1 уходит на открытую линию c. Черным приходится одновременно защищать пешку d5 и бороться за поля "
     u"c7 и c8, и активность белых ладей дает им устойчивый перевес."},
};

// Works for both record types because it reads only the fields they share; Filled must be 1 after
// any successful fill.
template <typename Record>
void expectFields(const Record &r, const Sample &s)
{
    EXPECT_EQ(r.Header, QString::fromUtf16(s.header));
    EXPECT_EQ(r.Position, QString::fromUtf16(s.position));
    EXPECT_EQ(r.SideToMove, QString::fromUtf16(s.side));
    EXPECT_EQ(r.Solution, QString::fromUtf16(s.solution));
    EXPECT_EQ(r.Prompt, QString::fromUtf16(s.prompt));
    EXPECT_EQ(r.Hint, QString::fromUtf16(s.hint));
    EXPECT_EQ(r.Filled, 1);
}

TEST(SampleTasks, EveryFieldAsPrinted)
{
    for (const Sample &s : samples) {
        SCOPED_TRACE(s.n);
        // For strategy rows a u"" tail checks that ExplanationTail is empty; for task 180 the
        // explanation equals its hint.
        if (s.strategy) {
            TPartstr r;
            FillPartstr(r, s.n);
            expectFields(r, s);
            EXPECT_EQ(r.Explanation, QString::fromUtf16(s.explanation));
            EXPECT_EQ(r.ExplanationTail, QString::fromUtf16(s.tail));
        } else {
            TPart r;
            FillPart(r, s.n);
            expectFields(r, s);
        }
    }
}

// The lengths the strategy commentaries are printed with: 110, 159 and 172
// characters (task 2's lengths are pinned with the task records).
TEST(SampleTasks, PrintedCommentaryLengths)
{
    TPartstr rule;
    FillPartstr(rule, 47);
    EXPECT_EQ(rule.Explanation.size(), 110);
    // Task 234 is the one sample with both commentary parts filled.
    TPartstr exchange;
    FillPartstr(exchange, 234);
    EXPECT_EQ(exchange.Explanation.size(), 159);
    EXPECT_EQ(exchange.ExplanationTail.size(), 172);
}

} // namespace
