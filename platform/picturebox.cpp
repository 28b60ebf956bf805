/*
 * Keeps the picture as a QImage and builds the screen pixmap, with its transparency mask, lazily
 * at the next paint. Every change to the picture or its transparency goes through pictureChanged,
 * which drops the pixmap and marks it stale. targetRect places the picture both for painting and
 * for shownColor, so a point maps back to the pixel drawn there. The mouse handlers forward events
 * as signals, and clicked is emitted only for a release inside after a press.
 */
#include "picturebox.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    pictureChanged();
}

void PictureBox::copyPictureFrom(const PictureBox &other)
{
    m_picture = other.m_picture;
    m_transparent = other.m_transparent;
    m_shown = other.m_shown;
    // The stale flag travels with the pixmap: if the other control never painted, this one builds
    // its own pixmap at its first paint.
    m_shownStale = other.m_shownStale;
    if (m_autoSize && !m_picture.isNull())
        resize(m_picture.size());
    update();
}

void PictureBox::setTransparent(bool on)
{
    if (m_transparent == on)
        return;
    m_transparent = on;
    pictureChanged();
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on && !m_picture.isNull())
        resize(m_picture.size());
}

void PictureBox::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void PictureBox::setCenter(bool on)
{
    m_center = on;
    update();
}

void PictureBox::setProportional(bool on)
{
    m_proportional = on;
    update();
}

void PictureBox::pictureChanged()
{
    // The screen copy is made when the control is first painted: many pictures (the piece
    // templates, hidden windows) are never shown, or not before the user opens them.
    m_shown = QPixmap();
    // A null picture is never marked stale, so shownPixmap returns an empty pixmap and paintEvent
    // draws nothing.
    m_shownStale = !m_picture.isNull();
    if (m_autoSize && !m_picture.isNull())
        resize(m_picture.size());
    update();
}

const QPixmap &PictureBox::shownPixmap()
{
    if (m_shownStale) {
        m_shown = QPixmap::fromImage(m_picture);
        if (m_transparent) {
            // Every pixel of exactly the bottom-left pixel's colour becomes see-through.
            const QColor key = m_picture.pixelColor(0, m_picture.height() - 1);
            m_shown.setMask(m_shown.createMaskFromColor(key, Qt::MaskInColor));
        }
        m_shownStale = false;
    }
    return m_shown;
}

QRect PictureBox::targetRect() const
{
    if (m_picture.isNull())
        return {};
    QSize size = m_picture.size();
    if (m_stretch) {
        size = this->size();
    }
    // Proportional scaling applies only when stretching or when the picture overflows the control.
    // For example, a 200x100 picture in a 100x100 control becomes 100x50; when centred, it sits at
    // (0,25).
    if (m_proportional && (m_stretch || size.width() > width() || size.height() > height()))
        size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    QPoint topLeft(0, 0);
    if (m_center)
        topLeft = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    return QRect(topLeft, size);
}

QColor PictureBox::shownColor(int x, int y) const
{
    const QRect target = targetRect();
    if (!target.contains(x, y))
        return {};
    // Maps a control point back to a picture pixel. For example, a 100x50 picture stretched to
    // 200x100 reads point (150,30) from pixel (75,15). Because contains passed, the target's width
    // and height are not zero here.
    const int px = (x - target.left()) * m_picture.width() / target.width();
    const int py = (y - target.top()) * m_picture.height() / target.height();
    const QColor c = m_picture.pixelColor(px, py);
    if (m_transparent && c == m_picture.pixelColor(0, m_picture.height() - 1))
        return {};
    return c;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const QPixmap &shown = shownPixmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(targetRect(), shown);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressedInside = true;
    const QPoint p = event->position().toPoint();
    emit mousePressed(this, event->button(), event->modifiers(), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMoved(this, event->modifiers(), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // clicked needs both the press and the release on this control; a drag that ends outside gives
    // only mouseReleased.
    const bool wasInside = m_pressedInside && rect().contains(p);
    m_pressedInside = false;
    // A receiver may delete this control later (deleteLater); nothing here touches it after the signals.
    emit mouseReleased(this, event->button(), event->modifiers(), p.x(), p.y());
    if (wasInside)
        emit clicked();
}
