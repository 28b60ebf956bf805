#pragma once

#include "ProgramMain.h"
#include "shell.h"
#include "test_support.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Every window created as the program creates them, with a private settings folder, message
// boxes recorded and the desktop shell replaced by a list of the addresses handed to it.
class SideWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setShellHook([this](const QString &address) { shellCalls << address; });
        createWindows();
        messages.clear();
    }

    void TearDown() override
    {
        destroyWindows();
        setShellHook({});
    }

    // Runs an action that opens a modal window, and closes that window as soon as it is up;
    // returns the window that was modal.
    static QWidget *runModal(const std::function<void()> &open)
    {
        QWidget *modal = nullptr;
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                modal = w;
                w->close();
            }
        });
        closer.start();
        open();
        return modal;
    }

    TempSettings settings;
    MessageRecorder messages;
    QStringList shellCalls;
};
