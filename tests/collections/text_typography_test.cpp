// One typographic rule for every text the collections put on the screen: a dash between words
// is the long dash (a hyphen with blanks round it slips in from plain keyboards), and the letter
// "ё" is written "е".

#include "Unit2.h"
#include "UnitVarlop.h"
#include "Unitcitata.h"
#include "Unitstrategy.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr qint32 QuoteCount = 128;
constexpr qint32 RemarkCount = 51;

void expectTypography(const QStringList &texts, const std::string &where)
{
    static const QRegularExpression spacedHyphen(QStringLiteral(u"\\s-\\s"));
    static const QRegularExpression yo(QStringLiteral(u"[ёЁ]"));
    for (const QString &t : texts) {
        EXPECT_FALSE(spacedHyphen.match(t).hasMatch()) << where << ": " << t.toStdString();
        EXPECT_FALSE(yo.match(t).hasMatch()) << where << ": " << t.toStdString();
    }
}

} // namespace

TEST(TextTypography, TaskTextsUseTheLongDashAndNoYo)
{
    for (qint32 n = 1; n <= TacticsTaskCount; ++n) {
        TPart task;
        FillPart(task, n);
        expectTypography({task.Prompt, task.Hint}, "tactics " + std::to_string(n));
    }
    for (qint32 n = 1; n <= StrategyTaskCount; ++n) {
        TPartstr task;
        FillPartstr(task, n);
        expectTypography({task.Prompt, task.Hint, task.Explanation, task.ExplanationTail}, "strategy " + std::to_string(n));
    }
}

TEST(TextTypography, QuotesAndRemarksUseTheLongDashAndNoYo)
{
    for (qint32 i = 0; i < QuoteCount; ++i) {
        Tcitata quote;
        Tcitata::SelectQuote(quote, i);
        expectTypography({quote.Author, quote.Text, quote.Continuation}, "quote " + std::to_string(i));
    }
    for (qint32 i = 0; i < RemarkCount; ++i) {
        TVarlop remark;
        TVarlop::SelectQuote(remark, i);
        expectTypography({remark.Text, remark.Continuation}, "remark " + std::to_string(i));
    }
}
