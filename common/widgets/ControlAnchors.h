#pragma once

#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

// How a control follows its resized dialog; without any, it keeps its place
// and size from the dialog's top left corner.
enum ControlAnchor : unsigned {
    GrowRight = 1u << 0, // its right edge keeps its distance from the dialog's
    GrowDown = 1u << 1,  // its bottom edge likewise
    MoveRight = 1u << 2, // it keeps its size and its distance from the right edge
    MoveDown = 1u << 3,  // likewise from the bottom edge
};

struct AnchoredControl
{
    QWidget *widget;
    unsigned anchors;
};

// Lays a dialog built at a fixed size out again whenever it is resized: each
// control named is moved or stretched as its anchors say, from the place it
// had when this was made. The dialog may not become smaller than that.
class ControlAnchors : public QObject
{
public:
    ControlAnchors(QWidget *dialog, const QList<AnchoredControl> &controls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed
    {
        QWidget *widget;
        unsigned anchors;
        QRect built;
    };

    QWidget *m_dialog;
    QSize m_built;
    QList<Placed> m_controls;
};
