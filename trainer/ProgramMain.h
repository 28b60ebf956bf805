#pragma once

#include <QList>

class QWidget;

// Creates every window once, in start-up order: splash, main window, options, About box,
// chooser, links, commented games, training method. Each window's creation handler runs then.
// Returns the windows in the order they were created.
QList<QWidget *> createWindows();

// Destroys the windows made by createWindows(), the main window's pieces with it.
void destroyWindows();

// The program: title, windows, message loop; returns the process's exit code.
int ProgramMain(int argc, char **argv);
