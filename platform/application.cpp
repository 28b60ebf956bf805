#include "application.h"

#include "errors.h"
#include "messages.h"

VelistraApplication::VelistraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    installFontSubstitutions();
}

bool VelistraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const PlatformError &e) {
        ShowException(e.message());
    } catch (const std::exception &e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void installFontSubstitutions()
{
    // Metric-compatible faces first, so that captions fit the designed label widths.
    QFont::insertSubstitutions(QStringLiteral(u"MS Sans Serif"),
                               {QStringLiteral(u"Microsoft Sans Serif"), QStringLiteral(u"Arial"),
                                QStringLiteral(u"Liberation Sans"), QStringLiteral(u"Nimbus Sans"),
                                QStringLiteral(u"DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral(u"Courier"),
                               {QStringLiteral(u"Courier New"), QStringLiteral(u"Liberation Mono"),
                                QStringLiteral(u"Nimbus Mono PS"), QStringLiteral(u"DejaVu Sans Mono")});
}

QFont designFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // The stand-in faces set some captions a fraction of a pixel wider than the designed face,
    // which the fixed-width labels were measured on ("Количество времени на вариант (сек)" takes
    // 192.3 of its 192 pixels); one per cent less spacing keeps every caption inside its label.
    font.setLetterSpacing(QFont::PercentageSpacing, 99);
    return font;
}

QFont defaultDesignFont()
{
    return designFont(QStringLiteral(u"MS Sans Serif"), 11);
}
