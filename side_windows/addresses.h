#pragma once

#include <QString>

// The addresses the side windows show and hand to the desktop, each exactly as its label shows
// it: bare host names without a scheme, the mail address without "mailto:".
inline QString maintainerMailAddress()
{
    return QStringLiteral(u"velistra@example.net");
}

// The grandmaster's chess project.
inline QString grandmasterSiteAddress()
{
    return QStringLiteral(u"varlop.example.org");
}

// The Lemvora chess school.
inline QString schoolSiteAddress()
{
    return QStringLiteral(u"lemvora.example.com");
}
