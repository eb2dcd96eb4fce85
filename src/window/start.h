#pragma once

#include <memory>

#include "main.h"
#include "text/language.h"

// The language the desktop asks the window to speak: the user's messages
// locale, as LANGUAGE, LC_ALL, LC_MESSAGES and LANG name it.
velkaro::Language LanguageOfEnvironment();

// Has Qt's own dialogs and buttons (the save dialog's "Save", "Cancel" …)
// speak `language`, by Qt's translations as installed with Qt; called again,
// replaces the translation it loaded before. Where none is installed, they
// stay as Qt writes them.
void SpeakQtIn(velkaro::Language language);

// What the program does on start once its application object exists: names
// the program as the desktop's menu entry knows it, sets its icon, has Qt
// speak `language`, and opens Form1 in it. The program's entry and the
// start-up benchmark both begin so.
std::unique_ptr<TForm1> StartProgram(velkaro::Language language);

// The program's entry: reads its command line (answering --help and the
// like, or refusing what it does not take, without a window), starts the
// program in the language asked for, else the desktop's, hands the window
// to `started` (the start-up benchmark ends after its first paint), and
// runs the event loop.
int RunProgram(int argc, char** argv, void (*started)(QWidget& window) = nullptr);
