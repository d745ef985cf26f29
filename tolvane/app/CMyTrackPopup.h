#pragma once

#include <QWidget>

// The pop-up slider of a numeric edit: opens under the mouse with the current
// position under the cursor, follows the mouse and closes (deleting itself)
// on the first release after the mouse moved; a plain click on the drop
// button leaves it open until the next click, Escape or a click elsewhere.
class CMyTrackPopup : public QWidget
{
    Q_OBJECT

public:
    // Opens the slider over minimum ... maximum at position, at the cursor's
    // x, 4 pixels under the drop button.
    static CMyTrackPopup *open(QWidget *owner, int minimum, int maximum, int position, const QPoint &cursor,
                               const QRect &dropButton);

    int position() const { return m_pos; }
    double scale() const { return m_scale; }
    int trackWidth() const; // client width less the thumb

    static constexpr int kWidth = 200;
    static constexpr int kThumbWidth = 6;
    static constexpr int kFrame = 2;

Q_SIGNALS:
    void moved(int position); // NEM_SETPOS
    void closed();            // NEM_POPUPSTATECHANGE 1

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    CMyTrackPopup(QWidget *owner, int minimum, int maximum, int position);
    int thumbOffset() const;

    int m_min;
    int m_max;
    int m_pos;
    double m_scale;
    bool m_moved = false;
    bool m_closed = false;
};
