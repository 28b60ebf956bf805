// The two quote commands of the menu.

#include "Unit1.h"

#include "UnitVarlop.h"
#include "Unitcitata.h"
#include "messages.h"
#include "randomgen.h"

void TForm1::N7Click()
{
    Randomize();
    const qint32 index = Random(128);
    Tcitata quote;
    Tcitata::SelectQuote(quote, index);
    // The blanks go in even when there is no continuation.
    ShowMessage(quote.Text + u' ' + quote.Continuation + u' ' + quote.Author);
}

void TForm1::N8Click()
{
    Randomize();
    const qint32 index = Random(51);
    TVarlop quote;
    TVarlop::SelectQuote(quote, index);
    ShowMessage(quote.Text + u' ' + quote.Continuation);
}
