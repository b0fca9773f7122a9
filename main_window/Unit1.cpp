#include "Unit1.h"

TForm1* Form1 = nullptr;

void TForm1::FormCreate(TObject* /*Sender*/) {}
