#pragma once

#include <QString>
#include <functional>

// Hands an address to the desktop, as the shell's "open" does: a bare mail address opens the
// mail program, a bare host name the web browser. Reports nothing when it fails.
void ShellOpen(const QString &address);

// Replaces the desktop for tests: the hook receives the address exactly as handed over.
void setShellHook(std::function<void(const QString &)> hook);
