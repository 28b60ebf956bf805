#pragma once

#include <QApplication>
#include <QFont>

// The application object: an exception that escapes an event handler is shown in the default
// error report and the program goes on.
class VelistraApplication : public QApplication
{
public:
    VelistraApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Fonts named by the window designs, with substitutes for systems that lack them.
void installFontSubstitutions();

// A font by family, pixel height and weight.
QFont designFont(const QString &family, int pixelSize, bool bold = false);

// The windows' default font: "MS Sans Serif", 11 pixels.
QFont defaultDesignFont();
