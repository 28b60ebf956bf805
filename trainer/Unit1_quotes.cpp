// The two quote commands of the menu.

#include "Unit1.h"

void TForm1::N7Click() {}

void TForm1::N8Click() {}
