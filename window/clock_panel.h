// The panel of StatusBar1 that shows the clock: a QFrame, so its sunken bevel is Qt's own frame,
// set in the layout, that draws its text as a QLabel of the same font and alignment draws it, two
// pixels in from the side it is aligned to.
//
// A QLabel measures its text anew at every change and asks the status bar to lay itself out
// again, and the clock changes every tick: the panel only repaints its text.
#pragma once

#include <QFrame>
#include <QString>

class ClockPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)

public:
    using QFrame::QFrame;

    QString text() const { return m_text; }
    void setText(const QString &text);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;

    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
