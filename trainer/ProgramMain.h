#pragma once

// Creates every window once, in start-up order: splash, main window, options, About box,
// chooser, links, commented games, training method. Each window's creation handler runs then.
void createWindows();

// Destroys the windows made by createWindows(), the main window's pieces with it.
void destroyWindows();

// The program: title, windows, message loop; returns the process's exit code.
int ProgramMain(int argc, char **argv);
