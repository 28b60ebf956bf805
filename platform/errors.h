#pragma once

#include <QString>
#include <exception>
#include <string>

// Base of every failure the program reports in a box; carries the text shown to the user.
class PlatformError : public std::exception
{
public:
    explicit PlatformError(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// A text that the integer conversion refuses.
class ConvertError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

// A write to the settings file that the system refused.
class IniWriteError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};
