#pragma once

// The options dialog's and the chooser's common ground: the windows made as the program makes
// them, inside a settings folder of the test's own and with every box recorded.

#include "ProgramMain.h"
#include "inifile.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class DialogFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_started)
            destroyWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Creates the windows with the given settings file in place (none for nullptr).
    void start(const char *content = nullptr)
    {
        startIn(settings, content);
        m_started = true;
    }

    // Creates the windows for one row of a table, in a settings folder of the row's own
    // (content: the settings file, none for nullptr). The row destroys them with destroyWindows().
    static void startIn(const TempSettings &own, const char *content)
    {
        if (content)
            own.write(QByteArray(content));
        createWindows();
    }

    // The settings file as it was written for a row (empty for none).
    static QByteArray fileOf(const char *content) { return content ? QByteArray(content) : QByteArray(); }

    // Makes every later write of opt.ini fail: a folder stands where the file would be.
    void refuseWrites() const
    {
        QDir().mkpath(settings.path());
    }

    // Runs action once the modal window is open, then runs the window's loop (show) until it ends;
    // a window still open after five seconds is closed, so a fault cannot hang the run.
    static void whileModal(const std::function<void()> &show, const std::function<void()> &action)
    {
        QTimer::singleShot(0, action);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        guard.start(5000);
        show();
    }

    TempSettings settings;
    MessageRecorder messages;

private:
    bool m_started = false;
};
