#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// A picture control: shows a picture at its top-left corner (or stretched, centred,
// proportional), optionally transparent with the colour of the picture's bottom-left pixel,
// and reports the mouse events it gets with coordinates relative to itself.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    // Shares the other control's picture and its transparency mask (no pixel copy).
    void copyPictureFrom(const PictureBox &other);
    const QImage &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

    // Draws on the picture; the control repaints when the painter is done.
    template<typename Draw> void drawOnPicture(Draw &&draw)
    {
        // A picture with a colour table is kept as it was loaded until something draws on it.
        if (m_picture.format() == QImage::Format_Indexed8 || m_picture.format() == QImage::Format_Mono
            || m_picture.format() == QImage::Format_MonoLSB)
            m_picture = m_picture.convertToFormat(QImage::Format_RGB32);
        draw(m_picture);
        pictureChanged();
    }

    void setTransparent(bool on);
    bool transparent() const { return m_transparent; }
    void setAutoSize(bool on);
    void setStretch(bool on);
    void setCenter(bool on);
    void setProportional(bool on);

    // The colour drawn on screen at a point of the control, transparency applied
    // (an invalid colour where the control shows nothing of its own).
    QColor shownColor(int x, int y) const;

signals:
    void mousePressed(PictureBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMoved(PictureBox *sender, Qt::KeyboardModifiers shift, int x, int y);
    void mouseReleased(PictureBox *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pictureChanged();
    const QPixmap &shownPixmap();
    QRect targetRect() const;

    QImage m_picture;
    QPixmap m_shown;
    bool m_shownStale = false;
    bool m_transparent = false;
    bool m_autoSize = false;
    bool m_stretch = false;
    bool m_center = false;
    bool m_proportional = false;
    bool m_pressedInside = false;
};
